#pragma once

#include "Classes/ui/MainScene.h"
#include "Classes/ui/MenuScreen.h"
#include "tests/support/Player.h"

/// A screen whose content a test supplies, so that the hub can be tried apart from the game's own screens.
class SampleScreen final : public MenuScreen {
public:
    using Build = std::function<void(SampleScreen&)>;

    static SampleScreen* create(const std::string& title, Build build = {}, bool kept = true) {
        auto* screen = createNode<SampleScreen>();
        screen->title_ = title;
        screen->build_ = std::move(build);
        screen->keepInHistory = kept;
        return screen;
    }

    /// Logs in, closes the event page, and switches to a sample screen.
    static SampleScreen* reach(Player& player, const TestServer::Account& account, const std::string& title,
                               Build build = {}) {
        player.logIn(account);
        player.wait(1);
        if (player.sees("とじる")) player.tap("とじる");
        player.wait(1);
        SampleScreen* screen = create(title, std::move(build), false);
        player.hub()->changeLayer(screen);
        player.settle();
        return screen;
    }

    void onEnterTrasition(Callback done) override {
        ++entries;
        if (!title_.empty()) addTitle(title_);
        if (build_) build_(*this);
        MainLayers::onEnterTrasition(std::move(done), 0.24f);
    }

    using MenuScreen::addCornerButton;
    using MenuScreen::addHistoryBackButton;
    using MenuScreen::addMenu;
    using MenuScreen::addRowButton;
    using MenuScreen::addScrollView;
    using MenuScreen::ask;
    using MenuScreen::History;
    using MenuScreen::refuse;
    using MenuScreen::resetRows;
    using MenuScreen::underLoading;

    int entries = 0;

private:
    std::string title_;
    Build build_;
};
