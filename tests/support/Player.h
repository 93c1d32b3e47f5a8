#pragma once

#include <string>
#include <vector>

#include "tests/support/TestServer.h"
#include "tools/driver/Driver.h"

class MainScene;

/// The real game on one device, with a test's finger on it. See Journey.
class Player final : public Driver {
public:
    /// The entries of the hub's menu bar.
    enum class Menu { Home, Creatures, Skills, Gacha, Shop, Other };
    static constexpr engine::Vec2 kMiddle{375, 667};
    /// Where a point of the design lies in the scene: beside the margin of a window wider than the design.
    static engine::Vec2 onBand(engine::Vec2 designPoint);

    Player(engine::Application& game, const Options& options, TestServer& server, std::string shotPrefix);

    /// Leaves an account's code on the device, as a registration would have.
    void storeAccount(const TestServer::Account& account);
    /// Waits for the title and taps it.
    void passTitle();
    /// From the splash or the title to the hub, past any login bonus and the event page, with the account on the
    /// device.
    void logIn();
    void logIn(const TestServer::Account& account);
    /// The part of `logIn` after the title's tap.
    void enterHub();

    /// Null outside the hub.
    MainScene* hub() const;
    void openMenu(Menu entry);
    /// Taps the screen's back button.
    void goBack();
    /// Waits for an alert that holds the text, and presses that button of it.
    void answer(const std::string& text, const std::string& button = "とじる");

    /// Lets the screen settle and takes the next numbered screenshot; `screenshot` takes one at once.
    void shot(const std::string& name);
    /// Takes numbered screenshots of an animation, at those seconds from now.
    void film(const std::string& name, const std::vector<double>& moments);
    /// The server's clock moves too.
    void skipTime(double seconds) override;

    /// The numbers of the sound effects played since the last call, in order.
    std::vector<int> takeSounds();
    /// Whether the device's log of analytics events holds the text.
    bool hasLogged(const std::string& event) const;

    /// A warning that holds this text no longer fails the journey.
    void allowWarning(const std::string& text);
    /// Ends the process on the spot, as the system would, once what was saved is on the disk: a kill between saves. The
    /// journey goes on after `play`.
    [[noreturn]] void kill();
    /// Fails the test for each warning logged so far that was not allowed.
    static void checkWarnings();
    static void watchWarnings();
    /// The listener hears every line of the log, on the thread that wrote it, and must not log itself.
    static void overhearLog(std::function<void(const std::string&)> listener);

protected:
    bool isBusy() const override;

private:
    TestServer& server_;
    std::string shotPrefix_;
    int shots_ = 0;
};
