#pragma once

#include <functional>
#include <string>

#include "tests/support/Player.h"

/// How a player comes to send one operation, and what they must see when it fails.
struct LinkFaultCase {
    using Steps = std::function<void(Player&)>;
    /// Where each attempt begins. The title, for one, needs no way round by home.
    enum class From { Home, WhereItEnded };

    std::string path;
    /// The touches, up to the one that sends the request.
    Steps send;
    /// What shows when all alerts are closed.
    Query endsOn;
    /// The screen's own alert, if it has one for a failure. It follows the link's alert.
    std::string notice{};
    /// From `endsOn` to where the menu bar can be reached, if it cannot from there.
    Steps leave{};
    From from = From::Home;
    /// The alert for a refusal, where that is another than `notice`.
    std::string refusal{};
    /// For a request that the game repeats by itself: how many go through before the one that is spoilt.
    int repeats = 0;
};

/// Spoils an operation in every way, on one running game and one account.
class LinkFaultRun final {
public:
    LinkFaultRun(Player& player, TestServer& server, std::string accountId);

    /// Begins where the case does, and ends at the title.
    void spoil(const LinkFaultCase& operation);
    /// From the title to home, where the device must hold what the server does.
    void logInAndCompare();

private:
    struct Mishap;

    void send(const LinkFaultCase& operation, const Mishap& mishap);
    void expectFailureShown(const LinkFaultCase& operation, const Mishap& mishap);
    void returnHome();

    Player& player_;
    TestServer& server_;
    std::string accountId_;
};
