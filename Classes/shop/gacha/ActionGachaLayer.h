#pragma once

#include "Classes/model/master/ZqMstGacha.h"
#include "Classes/model/records/ZqObjMob.h"
#include "Classes/ui/MainLayers.h"

/// The draw cut-scene. Curtains part on the gacha's machine; the player throws the key with an upward swipe; it turns
/// in the lock, the great clock strikes twelve and the capsules roll out; then each tap uncovers one creature. In the
/// tutorial it ends with the question whether to keep the draw. Push it at z::CutScene.
///
/// ActionGachaShow.cpp has the show up to the capsules, and ActionGachaLayer.cpp the input and the result.
class ActionGachaLayer final : public MainLayers {
public:
    /// The cut-scene's sprite sheet.
    static constexpr const char* kSheet = "700/001.plist";

    /// The creatures are revealed in the order given.
    static ActionGachaLayer* create(RefVector<ZqObjMob> creatures, ZqMstGacha* gacha);

    bool init() override;
    void onEnter() override;
    void onEnterTrasitionModal(float delay) override;
    using MainLayers::onExitTrasition;
    void onExitTrasition();

private:
    enum class State { Playing, AwaitingSwipe, Revealing };
    /// A picture and its mirror image.
    struct Pair {
        Sprite* left = nullptr;
        Sprite* right = nullptr;
    };

    /// The z-order and the tag of the black layer of the charge, and later of the result.
    static constexpr int kShade = 50;
    /// The light that bursts from the clock as it strikes.
    static constexpr const char* kBurstPicture = "100/102.png";

    static Sprite* makeCover(const ZqObjMob& creature);
    /// Has what the reveal shows and plays decoded ahead.
    void prepareReveal() const;
    LayerColor* addShade();

    void buildScene();
    void addCentreGroup();
    Pair addHalves(const std::string& picture, float y, int zOrder);
    void addSidePieces();
    Pair addSidePair(const std::string& picture, Place::From from, Vec2 offset, float anchorY, int zOrder, float scale);
    void addFlyingPiece();
    void addPromptAndHint();
    /// The distances are those of the left pieces; the right ones mirror them.
    Action moveSides(double seconds, Vec2 middle, Vec2 lower, Vec2 upper) const;

    void startGacha();    ///< The throw.
    void startGacha_2();  ///< The seal.
    void startGacha_3();  ///< The charge.
    Action chargeStep(int darkness, float zoom) const;
    void startGacha_4();  ///< The burst.
    void startGacha_5();  ///< The capsules.
    Action rollOut() const;

    void onTouchEnded(const Touch& touch);
    void resultGacha();
    void openGacha();
    void finishReveal();
    void greetIfNew(ZqObjMob* creature);
    void askToKeep();
    void keepTrial();

    State state_ = State::Playing;
    int openIndex_ = 0;  ///< How many creatures are uncovered.
    RefVector<ZqObjMob> creatures_;
    RefPtr<ZqMstGacha> gacha_;
    Node* centreGroup_ = nullptr;  ///< The backdrop, the clock's hands and the key art, which zoom together.
    Sprite* hourHand_ = nullptr;
    Sprite* minuteHand_ = nullptr;
    Sprite* keyArt_ = nullptr;
    Pair middle_;
    Pair lower_;
    Pair upper_;
    Sprite* flyingPiece_ = nullptr;
    Sprite* hint_ = nullptr;
    Sprite* prompt_ = nullptr;
};
