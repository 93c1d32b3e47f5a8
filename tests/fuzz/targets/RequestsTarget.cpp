// The server's operations, past the signature. A step is a path and its request, or "wait" and a number of seconds.

#include "common/Growth.h"
#include "server/Json.h"
#include "server/game/Refusal.h"
#include "server/game/World.h"
#include "tests/fuzz/harness/Device.h"
#include "tests/fuzz/harness/FuzzTarget.h"
#include "tests/fuzz/harness/Operations.h"

namespace fuzz {
namespace {

using server::Account;

// In seconds, a little over 55 hours. It caps a single step, so several waits can still add up to
// more.
constexpr int kLongestWait = 200'000;

/// What no sequence of requests may break.
void expectSound(const Account& account) {
    for (const int balance : {account.money, account.premium, account.friendPoints, account.stamina}) {
        expect(balance >= 0 && balance <= Account::kMaxBalance, "a balance stays in range");
    }
    for (const server::Stacks* stacks : {&account.items, &account.skills}) {
        // A stack that is used up has to be removed, so a count of 0 breaks the rule just as a
        // negative one does.
        for (const auto& [id, count] : *stacks)
            expect(count > 0 && count <= Account::kMaxStack, "a stack stays in range");
    }
    std::set<int> owned;
    for (const server::Creature& creature : account.creatures) {
        // insert() reports whether the id was new: with 3, 5 and 3 the third creature fails.
        expect(owned.insert(creature.id).second, "no two creatures share an id");
        expect(creature.level >= 1 && creature.level <= common::kMaxLevel && creature.exp >= 0,
               "a level stays in range");
    }
    for (const std::vector<int>& unit : account.units) {
        const std::set<int> members(unit.begin(), unit.end());
        // A unit of 4 and 4 makes a set of one and fails on its size. includes() needs both sides
        // sorted, which the two sets are.
        expect(!unit.empty() && members.size() == unit.size() && std::ranges::includes(owned, members),
               "a unit holds different creatures of its owner's");
    }
}

class RequestsTarget final : public Target {
public:
    std::vector<std::string> seeds() override {
        std::vector<std::string> seeds;
        // The errands are recorded from play on a device, and each becomes one seed with its
        // requests in their order, so that later ones find what earlier ones set up.
        for (Operations::Errand& errand : Operations::record(device_)) {
            for (Step& step : errand.requests) {
                server::Json request = server::Json::parse(step.text);
                request.erase("xxm");
                request.erase("xxt");
                step.text = request.dump();
            }
            seeds.push_back(formatScript(errand.requests));
        }
        // The wait of 90000 seconds is 25 hours, so the login that follows falls on a later day.
        seeds.push_back(formatScript({{"wait", "90000"},
                                      {"/auth/start", R"({"token":"hero","ds":{"15":1,"90":5,"219":3}})"},
                                      {"/market/my", R"({"token":"other"})"}}));
        return seeds;
    }

    void run(std::string_view input) override {
        LocalWorld& world = device_.world;
        // Each input starts from the same world, since accounts changed by one would make the next
        // impossible to repeat.
        world.rewind();
        for (const Step& step : parseScript(input)) {
            if (step.label == "wait") {
                world.advanceTime(std::clamp(std::atoi(step.text.c_str()), 0, kLongestWait));
                continue;
            }
            // A reply that is not JSON is let through here. An object must carry "stat", because
            // at() throws without it.
            const server::Json reply = server::Json::parse(world.post(step.label, step.text), nullptr, false);
            expect(!reply.is_object() || reply.at("stat") != server::status::kServerError, "no operation throws");
        }
        // Checked once the whole input has run. Both accounts are looked at, because a request may
        // carry the token of either.
        for (const char* id : {kHeroId, kOtherId}) expectSound(world.world().accounts.get(id));
    }

private:
    Device device_;
};

}  // namespace

std::unique_ptr<Target> makeRequestsTarget() {
    return std::make_unique<RequestsTarget>();
}

}  // namespace fuzz
