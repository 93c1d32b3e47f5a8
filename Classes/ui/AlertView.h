#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/Engine.h"
#include "platform/scene/NineSlice.h"

class SpriteMenu;

/// The message box. It shows "はい" and "いいえ" when both callbacks are set, and else one "とじる" button, which
/// counts as OK. Set texts and callbacks before adding it. Screens use MainLayers' tell, refuse and ask.
class AlertView : public Node {
public:
    using Callback = std::function<void()>;

    static AlertView* create();
    static AlertView* create(const std::string& title, const std::string& message);

    /// Show an alert on the hub or any other full-screen node.
    static AlertView* tell(Node* parent, const std::string& title, const std::string& message, Callback then = {});
    static AlertView* ask(Node* parent, const std::string& title, const std::string& question, Callback yes,
                          Callback no = {});

    void onEnter() override;
    void onExit() override;
    void update(float seconds) override;

    void setTitle(const std::string& text) { title = text; }
    void setMessage(const std::string& text) { message = text; }
    const std::string& getTitle() const { return title; }
    const std::string& getMessage() const { return message; }

    /// The chosen one runs after the closing animation, before the alert is removed.
    Callback okCallback;
    Callback cancelCallback;

protected:
    NineSlice* window = nullptr;
    std::string title;
    std::string message;
    std::string okText;
    std::string cancelText;
    Size windowSize{600, 600};
    int messageFontSize = 33;

private:
    void fitToParent();
    void addButtons();
    Callback closer(int sound, Callback close);
    void _onExitOK();
    void _onExitCancel();
    void _onCloase(Callback then);

    bool inputLocked = true;
    std::vector<SpriteMenu*> buttons_;
    float parentWidth_ = 0;
};
