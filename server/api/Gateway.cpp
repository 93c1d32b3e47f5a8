/*
 * Routes each HTTP request to a page, a download or an operation, and runs the operations. An
 * operation's body passes through open(), which decodes it and checks its signature, and then
 * transact(), which signs the caller in, runs the operation and saves the account. Refusals become
 * a status inside an ordinary reply, whereas pages and downloads answer with HTTP codes. The
 * service status is added to every operation's reply, refused or not.
 */
#include "server/api/Gateway.h"

#include <spdlog/spdlog.h>

#include "common/Wire.h"
#include "server/Secrets.h"
#include "server/api/Call.h"
#include "server/storage/Documents.h"

namespace server {
namespace {

constexpr std::string_view kPagePath = "/resouce/html";
constexpr std::string_view kPageQuery = "page=";
constexpr std::string_view kDownloadPath = "/resouce/get_master";
// As the lower bound of a number it lets every int pass, negative ones included.
constexpr int kAnyTime = std::numeric_limits<int>::min();

void authenticate(Call& call, Operation::Proof proof) {
    std::optional<std::string> id;
    switch (proof) {
        // Nobody is signed in here, so the call's account stays empty unless the operation signs
        // one in itself.
        case Operation::Proof::None: return;
        case Operation::Proof::Token: id = call.world.credentials.accountOfToken(call.args.text("token")); break;
        case Operation::Proof::Code:
            if (const auto keys = call.world.credentials.findByCode(call.args.text("code"))) id = keys->account;
            break;
    }
    require(id.has_value(), "the credential is unknown");
    call.signIn(call.world.accounts.get(*id));
}

}  // namespace

Gateway::Gateway(World& world) : world_(world) {
    for (const auto family :
         {accountOperations, masterOperations, questOperations, creatureOperations, growthOperations, skillOperations,
          gachaOperations, shopOperations, marketOperations, friendOperations, rewardOperations}) {
        // emplace keeps the first entry, so of two operations with the same path the later one
        // would be ignored.
        for (const Operation& operation : family()) operations_.emplace(operation.path, operation);
    }
}

HttpResponse Gateway::answer(const HttpRequest& request, std::optional<int> refusal) {
    // Whatever is not a POST can reach only the pages. The refusal on demand applies to operations
    // alone.
    if (!request.isPost) return request.path == kPagePath ? page(request.query) : HttpResponse{http::kNotFound};
    if (request.path == kDownloadPath) return download(request.body);
    const auto found = operations_.find(request.path);
    if (found == operations_.end()) return {http::kNotFound};

    Json reply = operate(found->second, request.body, refusal);
    reply["ss"] = serviceStatus();
    return {http::kOk, common::encodeResponse(world_.settings, textOf(reply))};
}

HttpResponse Gateway::page(const std::string& query) const {
    // The rest of the query is the key exactly as it stands, with no percent-decoding, and a
    // further parameter would become part of it.
    const std::string* html =
        query.starts_with(kPageQuery) ? world_.pages.find(query.substr(kPageQuery.size())) : nullptr;
    if (!html) return {http::kNotFound};
    return {http::kOk, *html, "text/html; charset=utf-8"};
}

HttpResponse Gateway::download(const std::string& body) const {
    try {
        const Json request = open(body);
        const Arguments args(request);
        const std::string* path = world_.resources.pathOf(args.text("file"));
        if (!path) return {http::kNotFound};
        // The digest covers the path found in the resources and the number that the request sends
        // as "solt", so a key for one file does not fit another.
        const std::string key = common::resourceKeyDigest(world_.settings, *path, args.number("solt", kAnyTime));
        require(sameSecret(key, args.text("mkey")), "the download key is wrong");
        auto bytes = world_.resources.read(*path);
        if (!bytes) return {http::kNotFound};
        return {http::kOk, std::move(*bytes), "application/octet-stream"};
    } catch (const Refusal&) {
        // Everything refused above ends here, be it the body, its signature, a missing argument or
        // the key. An unknown file has already been answered with not found.
        return {http::kForbidden};
    }
}

Json Gateway::open(const std::string& body) const {
    // With exceptions turned off, a text that is not JSON parses to a discarded value, which is no
    // object and so fails the next check.
    Json request = Json::parse(common::decodeRequest(world_.settings, body), nullptr, false);
    require(request.is_object(), "the body cannot be decoded", status::kBadSignature);
    // The time need not be fresh: the client's clock starts again from 0 at every title screen.
    const Arguments args(request);
    const std::string signature =
        common::requestSignature(world_.settings, args.optionalText("token"), args.number("xxt", kAnyTime));
    require(sameSecret(signature, args.optionalText("xxm")), "the signature is wrong", status::kBadSignature);
    return request;
}

Json Gateway::operate(const Operation& operation, const std::string& body, std::optional<int> refusal) {
    try {
        // Checked before the body is decoded, so during maintenance even a malformed request gets
        // the maintenance status.
        if (world_.switches.get(Switches::kMaintenance) != 0) return {{"stat", status::kMaintenance}};
        return transact(operation, open(body), refusal);
    } catch (const Refusal& refused) {
        // Reached by refusals from open() and authenticate(). Those of the operation itself are
        // caught in transact().
        spdlog::info("{} refused: {}", operation.path, refused.what());
        return {{"stat", refused.status()}};
    } catch (const std::exception& error) {
        spdlog::error("{} failed: {}", operation.path, error.what());
        return {{"stat", status::kServerError}};
    }
}

Json Gateway::transact(const Operation& operation, const Json& request, std::optional<int> refusal) {
    // The outer transaction holds what outlasts a refusal, the account and its counters. The inner
    // one holds the operation's own changes to the database.
    Database::Transaction transaction(world_.database);
    Call call(world_, request, operation.time == Operation::Time::AfterLogin);
    // Stands outside the inner try: with an unknown credential there is no account to save, so the
    // refusal leaves without a commit.
    authenticate(call, operation.proof);
    try {
        // Apart from the whole, since a refusal still confirms the counters that it carried.
        Database::Transaction attempt(world_.database);
        // Thrown after sign-in, so a refusal on demand confirms carried counters just as a real
        // one does.
        if (refusal) throw Refusal("on demand", *refusal);
        operation.run(call);
        attempt.commit();
    } catch (const Refusal& refused) {
        spdlog::info("{} refused: {}", operation.path, refused.what());
        // The inner transaction covers only the database. The account and the reply live in memory
        // and are reset here.
        call.undo();
        call.status = refused.status();
    }
    // Must precede the save, which moves the account away, and it also writes the server's
    // counters that are to be stored.
    call.reportCounters();
    if (call.isSignedIn()) world_.accounts.save(std::move(call.account));
    transaction.commit();
    // Set last, because undo() empties the reply. An operation that sets call.status without
    // throwing keeps its changes and still reports a failure.
    call.reply["stat"] = call.status;
    // The reply is a member of a local object, which a plain return would copy.
    return std::move(call.reply);
}

Json Gateway::serviceStatus() {
    // "m", "r" and "t" are sent as texts, "b" and "a" as the switches hold them.
    return object({{"m", std::to_string(world_.switches.get(Switches::kMaintenance))},
                   {"r", std::to_string(world_.patches.version())},
                   {"b", world_.switches.get(Switches::kRebootVersion)},
                   {"a", world_.switches.get(Switches::kAppLevel)},
                   {"t", std::to_string(world_.now())}});
}

}  // namespace server
