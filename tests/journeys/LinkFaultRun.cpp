/*
 * Sends one operation again and again while the test server spoils its answer in different ways,
 * and checks what the player then sees and owns. For each way, spoil() has send() arm the fault
 * and play the touches, expectFailureShown() close the alerts, and returnHome() bring the game
 * back for the next attempt. It ends with a system error, which leads to the title, so a caller
 * that wants to go on from home must log in again. Holdings are compared between the device and
 * the server's account with the given id.
 */
#include "tests/journeys/LinkFaultRun.h"

#include <gtest/gtest.h>

#include "Classes/launch/TitleScene.h"
#include "Classes/launch/home/EventLayer.h"
#include "Classes/launch/home/HomeLayer.h"
#include "Classes/model/ZqData.h"
#include "Classes/net/ApiStatus.h"
#include "Classes/ui/AlertView.h"
#include "Classes/ui/LoadingView.h"
#include "tests/support/Holdings.h"

using Fault = TestServer::Fault;

struct LinkFaultRun::Mishap {
    const char* name;
    Fault fault;
    int status = 0;
};

LinkFaultRun::LinkFaultRun(Player& player, TestServer& server, std::string accountId)
    : player_(player), server_(server), accountId_(std::move(accountId)) {}

void LinkFaultRun::spoil(const LinkFaultCase& operation) {
    // The server acts only in the last of these, so that every attempt finds the same things to work with.
    for (const Mishap& mishap : {Mishap{"cut before the server acts", Fault::DropBefore},
                                 Mishap{"garbled", Fault::Garble}, Mishap{"refused", Fault::Refuse, ApiStatus::Refused},
                                 Mishap{"cut after the server acts", Fault::DropAfter}}) {
        SCOPED_TRACE(fmt::format("{}, {}", operation.path, mishap.name));
        send(operation, mishap);
        expectFailureShown(operation, mishap);
        // Such a case is repeated from the screen the failure left, so neither a way home nor a
        // comparison of holdings takes place.
        if (operation.from == LinkFaultCase::From::WhereItEnded) continue;
        if (operation.leave) operation.leave(player_);
        returnHome();
        // After DropAfter the server has acted and the device has not heard of it, so the two may
        // rightly differ until the next login.
        if (mishap.fault != Fault::DropAfter) expectSameHoldings(server_, accountId_);
    }
    SCOPED_TRACE(operation.path + ", system error");
    send(operation, {"system error", Fault::Refuse, ApiStatus::SystemError});
    player_.answer("コード：500");
    player_.waitFor<TitleScene>();
    player_.wait(1);
    EXPECT_FALSE(player_.find<AlertView>()) << player_.dump();
}

void LinkFaultRun::send(const LinkFaultCase& operation, const Mishap& mishap) {
    engine::log::debug("spoiling {}: {}", operation.path, mishap.name);
    const auto awaitRequests = [&](int count, double limit) {
        player_.waitUntil(
            fmt::format("{}, {}", operation.path, mishap.name),
            [&] {
                // Asking the server at every frame would take longer than the frames.
                player_.wait(0.25);
                return server_.requestCount(operation.path) >= count;
            },
            limit);
    };
    // Starts the count at zero, so that requests of an earlier attempt on the same path are not
    // taken for this one.
    server_.clearRequests();
    // A plain request is spoilt from the start, so the fault must be armed before the touches.
    if (operation.repeats == 0) server_.fail(operation.path, mishap.fault, mishap.status);
    operation.send(player_);
    if (operation.repeats == 0) return awaitRequests(1, 3);
    awaitRequests(operation.repeats, 3);
    // With repeats = 1, one request has passed unharmed by now, and the wait below ends when the
    // second is counted.
    server_.fail(operation.path, mishap.fault, mishap.status);
    // A repeat comes in its own time.
    awaitRequests(operation.repeats + 1, Driver::kPatience);
}

void LinkFaultRun::expectFailureShown(const LinkFaultCase& operation, const Mishap& mishap) {
    const bool refused = mishap.fault == Fault::Refuse;
    if (!refused) player_.answer("通信エラーが発生しました。");
    // A refusal text replaces the notice for refusals alone; when it is empty, they show the
    // notice like the other faults.
    const std::string& notice = refused && !operation.refusal.empty() ? operation.refusal : operation.notice;
    if (!notice.empty()) player_.answer(notice);
    // Gives a surplus alert time to appear before the checks below.
    player_.wait(1);
    player_.waitFor(operation.endsOn);
    EXPECT_FALSE(player_.find<AlertView>()) << player_.dump();
    EXPECT_FALSE(player_.find<LoadingView>());
}

void LinkFaultRun::returnHome() {
    if (!player_.hub()) return logInAndCompare();
    player_.settle();
    if (player_.find<EventLayer>()) player_.tap(Query("とじる").in(Query::of<EventLayer>()));
    player_.openMenu(Player::Menu::Home);
    player_.waitFor<HomeLayer>();
}

void LinkFaultRun::logInAndCompare() {
    player_.logIn();
    // Declining to resume lets the login end at home.
    if (player_.find<AlertView>()) player_.answer("再開しますか？", "いいえ");
    player_.waitFor<HomeLayer>();
    expectSameHoldings(server_, accountId_);
    EXPECT_NEAR(ZqData::getInstance()->user->stamina, server_.account(accountId_).stamina, 1) << "a point may be due";
}
