/*
 * Opens one transaction for the first request of a group, holds back the replies of those that
 * follow, and releases them all after a commit posted to the transport.
 */
#include "server/api/GroupCommit.h"

#include <spdlog/spdlog.h>

#include "server/transport/Transport.h"

namespace server {

GroupCommit::GroupCommit(Database& database, Transport& transport, HttpHandler handler)
    : database_(database), transport_(transport), handler_(std::move(handler)) {}

void GroupCommit::serve(const HttpRequest& request, const Respond& respond) {
    if (!group_) {
        group_.emplace(database_);
        transport_.post([this] { commit(); });
    }
    handler_(request, [this, respond](std::optional<HttpResponse> response) {
        // A handler that answers after its group was committed has nothing to wait for.
        if (!group_) return respond(std::move(response));
        replies_.emplace_back(respond, std::move(response));
    });
}

void GroupCommit::commit() {
    try {
        group_->commit();
    } catch (const DatabaseError& error) {
        spdlog::error("{} requests were undone: {}", replies_.size(), error.what());
        // The transaction was shared, so its failure turns successful replies into errors too.
        for (auto& [respond, response] : replies_) response = HttpResponse{http::kInternalError};
    }
    group_.reset();
    // The list is emptied first, so that a respond that leads to a new request starts with a fresh
    // group.
    for (auto& [respond, response] : std::exchange(replies_, {})) respond(std::move(response));
}

}  // namespace server
