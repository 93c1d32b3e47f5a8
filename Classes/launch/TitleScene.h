#pragma once

#include <optional>

#include "Classes/Engine.h"
#include "Classes/net/ApiStatus.h"
#include "platform/render/TextureCache.h"

/// Where every return to the start leads. Making one throws the loaded data away. It plays the opening, waits for a
/// tap, and then starts a new game or checks the stored account and goes on to the loading sequence.
class TitleScene final : public Layer {
public:
    static constexpr int kHandOverButtonTag = 10;

    static Scene* createScene();
    /// The files that the title shows beside its sheets, in the order in which it needs them, for loading ahead.
    static std::vector<std::string> pictures();
    static std::vector<std::string> sheets();

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

private:
    enum class TapState { Animating, Awaited, Tapped };

    void addCredits();
    void startTitle();
    void addFlyingPiece(const std::string& picture, int z, Vec2 start, double delay, double fadeSeconds);
    void addScenery();
    void addFigure();
    void addLogo();
    void enableTap();
    void addHandOverButton();
    void onTap();
    void onUpdate();
    void onAccountChecked(ApiStatus status);
    void startNewGame();
    static void onHttpError();

    TapState tapState = TapState::Animating;
    bool bgmSwitched = false;
    Sprite* tapSprite = nullptr;
    Label* messageLabel = nullptr;
    /// From the making of the scene until its sheets are added, through the purges of the change.
    std::optional<PreparedTextures> prepared;
};
