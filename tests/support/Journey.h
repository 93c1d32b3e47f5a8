#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/Player.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/TestServer.h"

class CoopPlayer;

/// The real client against the real server, by touches:
///
///     TEST_F(Journey, Shop) {
///         const auto account = server.makeAccount({.grant = {.premium = 10}});
///         play([&](Player& player) {
///             player.logIn(account);
///             player.openMenu(Player::Menu::Shop);
///             player.shot("menu");
///             EXPECT_EQ(ZqData::getInstance()->user->premium, 10);
///         });
///     }
///
/// Each `play` is one launch of the game, in a process of its own, so it may read the game's state, but what it assigns
/// to the test's variables is lost: use `remember`. The script's end is the window's close: the platform must then shut
/// down within a minute and leave no thread behind. A logged warning fails the journey. Screenshots go to
/// build/shots/<test>/. With VARNOTH_LOG=debug in the environment the game's whole log is printed.
class Journey : public testing::Test {
public:
    /// What a program of journeys checks in every launch, in the launch's own process: `begin` before the game starts,
    /// and `end`, which adds a failure where it finds one, after the platform has shut down.
    struct LaunchCheck {
        std::function<void()> begin;
        std::function<void()> end;
    };
    static std::vector<LaunchCheck>& launchChecks();

protected:
    using Script = std::function<void(Player&)>;

    explicit Journey(TestServer::RelayRate relayRate = TestServer::RelayRate::SteppedClock);

    /// Launches the game on a device (a data directory that lasts through the test) and waits for the script's end.
    void play(const Script& script) { play("phone", script); }
    void play(const std::string& device, const Script& script) { finish(start(device, script)); }
    /// The two halves of `play`, for several devices at once. `start` returns the process id.
    int start(const std::string& device, const Script& script);
    void finish(int process);
    /// Launches a device for each account, and runs the script on all of them, from home and in lock-step.
    void playTogether(const std::vector<TestServer::Account>& accounts, const std::function<void(CoopPlayer&)>& script);

    std::filesystem::path dataDirectory(const std::string& device = "phone") const { return scratch / device; }

    /// Notes that every process of the test can read. `recall` waits, in real time, for one that is not there yet.
    void remember(const std::string& key, const std::string& value = {}) const;
    std::string recall(const std::string& key) const;
    bool isRemembered(const std::string& key) const;

    TempDirectory scratch;
    TestServer server;
    /// The window's size in pixels, for the launches that follow; the design's when empty.
    engine::Size windowSize;

private:
    void runGame(const std::string& device, const Script& script);

    std::filesystem::path shotDirectory_;
    int launches_ = 0;
};
