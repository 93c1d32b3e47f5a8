#pragma once

#include <functional>
#include <string>
#include <utility>

#include "Classes/model/Sounds.h"
#include "Classes/net/ApiStatus.h"
#include "Classes/ui/Widgets.h"

enum class HelpPopup;
class MainScene;
class WebDialog;

/// Which top screen a screen is. Menu bar entry n opens screen Home + n.
namespace ScreenId {
enum : int { Home = 10, Creatures, Skills, Gacha, Shop, OtherMenu, Friends, Market, Step = 90 };
}

/// The base of every screen of the hub, modal ones included. The hub never animates a screen: it calls the enter or
/// exit transition with a continuation. The screen builds or animates its content and then calls the form that takes a
/// delay, which does the common work and runs the continuation. See docs/screens.md.
class MainLayers : public Layer {
public:
    using Callback = std::function<void()>;

    bool init() override;

    virtual void onEnterTrasition(Callback done);
    virtual void onEnterTrasition(Callback done, float delay);
    /// Clears `busy` after the delay.
    virtual void onEnterTrasitionModal(float delay);
    virtual void onExitTrasition(Callback done);
    virtual void onExitTrasition(Callback done, float delay);
    /// A modal screen closes itself with this. It is `busy` from then on, and further calls do nothing.
    virtual void onExitTrasitionModal(float delay);

    /// Returns the hub's title plate, or null when there is none.
    Node* addTitle(const std::string& text);
    void removeTitle();
    void hideTitle();
    SpriteMenu* addBackMenu(const Tap& tap);
    void autoFadeOut();

    /// Shows this screen as a modal one on any full-screen node. In the hub, use MainScene::pushModalLayer.
    void showModalOn(Node* parent, int zOrder);

    int screenId = ScreenId::Step;
    MainScene* scene = nullptr;  ///< Null for a modal screen that is shown outside the hub.
    bool busy = false;
    bool keepInHistory = false;
    std::function<void(MainScene*, MainLayers*)> exitCallback;

protected:
    bool isClosing() const { return closing_; }

    /// A button handler that does nothing while the screen is busy, and else plays the sound and acts.
    SpriteMenu::Callback guarded(int sound, Callback act);
    SpriteMenu::Callback guarded(Callback act);

    /// The back button with its guard and its sound.
    SpriteMenu* addBackButton(Callback goBack);
    /// A back button that switches to a new `Screen`, which empties the history.
    template <class Screen>
    SpriteMenu* addBackButtonTo() {
        return addBackButton([this] { changeTo(Screen::create()); });
    }
    /// A back button that takes one step back. A dropped screen is made anew by the next step forward.
    enum class History { Keep, Drop };
    SpriteMenu* addHistoryBackButton(History history = History::Keep);

    /// The captioned button that fades in at the top right, with its guard and the select sound.
    SpriteMenu* addCornerButton(const std::string& picture, const std::string& caption, const TextStyle& style,
                                Callback act);

    /// Adds a creature, skill or item grid as the screen's content, sliding in from the right.
    void addGrid(Node* grid);
    void slideGridOut();

    /// Alerts. `refuse` is `tell` after the error sound. The callbacks run only while this screen lives.
    void tell(const std::string& title, const std::string& message, Callback then = {});
    void refuse(const std::string& title, const std::string& message, Callback then = {});
    void ask(const std::string& title, const std::string& question, Callback yes, Callback no = {});

    /// Shows a modal screen over this one, with or without a hub.
    void pushModal(MainLayers* modal, int zOrder);
    WebDialog* showWebPage(const std::string& pageId);
    /// Shows the page unless its bit of the stored help pop-ups is set, and sets it.
    void showHelpOnce(HelpPopup help, const std::string& pageId);

    /// Raises the loading overlay and wraps the callback of one server operation: `onReply` runs, for every status,
    /// only while this screen lives, and the overlay ends after it in any case.
    template <class OnReply>
    auto underLoading(OnReply onReply) {
        return wrapReply(std::move(onReply), 0);
    }
    /// The same for fetching a list: after a success the overlay stays while the first rows slide in.
    template <class OnReply>
    auto underListLoading(OnReply onReply) {
        return wrapReply(std::move(onReply), 0.12f);
    }

private:
    template <class OnReply>
    auto wrapReply(OnReply onReply, float lingerOnSuccess) {
        return [reply = whileAlive(this, std::move(onReply)), endLoading = beginLoading(), lingerOnSuccess](
                   ApiStatus status, auto&&... results) mutable -> void {
            reply(status, std::forward<decltype(results)>(results)...);
            endLoading(status.ok() ? lingerOnSuccess : 0);
        };
    }
    /// Returns the call that ends the overlay after a delay.
    std::function<void(float)> beginLoading();
    void changeTo(MainLayers* screen);
    void slideBackMenuOut();
    void runExitCallback();
    Node* findInHub(int tag) const;
    Node* overlayParent();
    Callback tiedToScreen(Callback callback);

    bool closing_ = false;
};
