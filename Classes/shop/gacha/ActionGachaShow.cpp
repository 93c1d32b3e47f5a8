// The draw cut-scene from its opening to the last capsule. Each step starts the next.

#include "Classes/model/ContentFolders.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqSound.h"
#include "Classes/shop/gacha/ActionGachaLayer.h"

using namespace act;

namespace {

constexpr int kPartTag = 1;
constexpr double kOpeningSeconds = 1;
constexpr double kChargeSeconds = 0.4;
constexpr double kCapsuleInterval = 0.6;

// The number is copied into the step, as the sound plays only when the sequence reaches it.
Action sound(int number) {
    return [number] { ZqSound::playSE(number); };
}

Action glide(double seconds, Vec2 distance) {
    return easeOut(act::moveBy(seconds, distance));
}

Action zoomTo(double seconds, float scale) {
    return easeOut(scaleTo(seconds, scale));
}

// Jumping over no distance brings the node back to where it was; a negative height makes it dip
// instead of hop. The target is named, so a sequence running on another node can contain the
// shake.
Action shake(Node* node, double seconds, float height, int times) {
    return on(node, jumpBy(seconds, {}, height, times));
}

/// A picture that is yet to fade in.
Sprite* addUnseen(Node* parent, const std::string& picture, const Place& place, float scale = 1) {
    Sprite* sprite = addSprite(parent, picture, place.tag(kPartTag));
    sprite->setOpacity(0);
    sprite->setScale(scale);
    return sprite;
}

}  // namespace

void ActionGachaLayer::onEnterTrasitionModal(float /*delay*/) {
    // The scene is built behind full white: 0.35 seconds to cover the screen, then the building,
    // then 1.8 seconds to clear. The pieces' sudden appearance stays hidden.
    addChild(LayerColor::create({255, 255, 255, 0}), 200)
        ->runAction(seq(
            fadeIn(0.35), [this] { buildScene(); }, act::wait(0.1), fadeOut(1.8), removeSelf()));
    MainLayers::onEnterTrasitionModal(0.1f);
}

void ActionGachaLayer::buildScene() {
    addChild(LayerColor::create({255, 255, 255, 255}), 0, kAutoFadeTag);
    addCentreGroup();
    addSidePieces();
    addFlyingPiece();
    addPromptAndHint();
}

void ActionGachaLayer::addCentreGroup() {
    // The group has the layer's size and a central anchor, so scaling it zooms around the middle
    // of the screen.
    centreGroup_ = addNode(this, Node::create(), at::centre().z(1).tag(kPartTag).anchor(0.5f, 0.5f));
    centreGroup_->setContentSize(getContentSize());
    centreGroup_->setCascadeOpacityEnabled(true);
    centreGroup_->setScale(0.77f);
    centreGroup_->runAction(seq(zoomTo(kOpeningSeconds, 0.97f), sound(Se::Reward)));

    addHalves("700.000.png", -150, 1);
    const Place pivot = at::centre(0, 315).tag(kPartTag).anchor(0.5f, 0.09f);
    hourHand_ = addSprite(centreGroup_, "700.010.png", pivot.z(3));
    // The start angles fit the three charge steps of 30 and 10 degrees: -90 + 3 * 30 = 0 and -30 +
    // 3 * 10 = 0, so both hands end upright at twelve.
    hourHand_->setRotation(-90);
    minuteHand_ = addSprite(centreGroup_, "700.009.png", pivot.z(4));
    minuteHand_->setRotation(-30);

    keyArt_ = Sprite::tryCreate(gacha_->getKeyImagePath());
    // The seal is later added to the key art and shaken with it, so a picture is needed even when
    // the gacha's own cannot be loaded.
    if (!keyArt_) keyArt_ = Sprite::create(Folder::picture(Folder::Gachas, "0k"));
    addNode(centreGroup_, keyArt_, at::centre(0, 10).z(5).tag(kPartTag));
}

ActionGachaLayer::Pair ActionGachaLayer::addHalves(const std::string& picture, float y, int zOrder) {
    // Anchor 1 puts the left half's right edge on the seam and anchor 0 the right half's left
    // edge, so the halves meet there without a gap.
    const Place seam = at::centre(0, y).z(zOrder).tag(kPartTag);
    const Pair halves{addSprite(centreGroup_, picture, seam.anchor(1, 0.5f)),
                      addSprite(centreGroup_, picture, seam.anchor(0, 0.5f))};
    halves.right->setFlippedX(true);
    return halves;
}

void ActionGachaLayer::addSidePieces() {
    middle_ = addSidePair("700.003.png", Place::From::Centre, {-40, 50}, 0.5f, 3, 0.8f);
    lower_ = addSidePair("700.005.png", Place::From::Bottom, {-80, -65}, 0, 2, 0.8f);
    upper_ = addSidePair("700.004.png", Place::From::Top, {0, 0}, 1, 2, 0.9f);
    // All three pairs must be set by now, because moveSides takes the sprites at the time of the
    // call.
    runAction(moveSides(kOpeningSeconds, {-80, 0}, {0, -90}, {-100, 50}));
    for (Sprite* piece : {middle_.left, middle_.right}) piece->runAction(zoomTo(kOpeningSeconds, 0.9f));
    for (Sprite* piece : {upper_.left, upper_.right}) piece->runAction(zoomTo(kOpeningSeconds, 1));
}

ActionGachaLayer::Pair ActionGachaLayer::addSidePair(const std::string& picture, Place::From from, Vec2 offset,
                                                     float anchorY, int zOrder, float scale) {
    // The edge, 0 or 1, picks the side of the screen and also the piece's own anchor. With an
    // offset of -40 the left piece starts 40 beyond the left edge, and the right one, given +40,
    // as far beyond the right.
    const auto addAtEdge = [&](float x, float edge) {
        const Place place = Place(from, x, offset.y, edge).z(zOrder).tag(kPartTag).anchor(edge, anchorY);
        Sprite* piece = addSprite(this, picture, place);
        piece->setScale(scale);
        return piece;
    };
    const Pair pair{addAtEdge(offset.x, 0), addAtEdge(-offset.x, 1)};
    pair.right->setFlippedX(true);
    return pair;
}

// Negative x opens the curtains and positive x closes them: {-80, 0} moves a left piece by -80 and
// its partner by +80.
Action ActionGachaLayer::moveSides(double seconds, Vec2 middle, Vec2 lower, Vec2 upper) const {
    const auto move = [seconds](const Pair& pair, Vec2 distance) {
        return spawn(on(pair.left, glide(seconds, distance)),
                     on(pair.right, glide(seconds, {-distance.x, distance.y})));
    };
    return spawn(move(middle_, middle), move(lower_, lower), move(upper_, upper));
}

void ActionGachaLayer::addFlyingPiece() {
    flyingPiece_ = addUnseen(this, "700.013.png", at::centre(0, 130).z(11), 0.6f);
    flyingPiece_->setRotation(45);
    const Action somersault = spawn(jumpBy(0.8, {}, 90, 1), easeInOut(rotateBy(0.8, 360)));
    // The dip and the somersault both end where they began, and the turn is a full 360 degrees, so
    // the endless loop does not drift.
    flyingPiece_->runAction(
        seq(act::wait(1.3), spawn(fadeIn(0.2), glide(0.5, {0, -50})), forever(seq(jumpBy(1, {}, -30, 1), somersault))));
}

void ActionGachaLayer::addPromptAndHint() {
    prompt_ = addUnseen(this, "700.006.png", at::centre(0, 350).z(11), 4);
    const auto awaitSwipe = [this] {
        state_ = State::AwaitingSwipe;
        busy = false;
    };
    // Swipes are accepted 1.8 + 0.5 + 0.1 = 2.4 seconds after the scene is built. The blinking
    // never ends, so it has to be the last step.
    prompt_->runAction(seq(act::wait(1.8), spawn(fadeIn(0.2), zoomTo(0.5, 1.2f)), act::wait(0.1), awaitSwipe,
                           forever(seq(fadeTo(0.7, 150), fadeTo(1, 255)))));

    hint_ = addUnseen(this, "700.007.png", at::centre(0, -260).z(12));
    const Action beckon = forever(seq(glide(0.8, {0, 25}), act::moveBy(0.1, {0, -25})));
    hint_->runAction(seq(act::wait(1.8), spawn(fadeIn(0.2), beckon)));
}

void ActionGachaLayer::startGacha() {
    // Or the blinking would fight the fade.
    prompt_->stopAllActions();
    prompt_->runAction(seq(spawn(act::moveBy(0.2, {0, 100}), fadeOut(0.2)), removeSelf()));
    hint_->runAction(seq(spawn(act::moveBy(0.2, {0, -100}), fadeOut(0.2)), removeSelf()));
    // The piece itself carries the chain on, so it may be removed only after it has started the
    // next step, 0.7 seconds after the throw.
    flyingPiece_->runAction(seq(
        sound(Se::Swipe), spawn(act::moveBy(0.4, {0, 750}), rotateBy(0.4, 900)), act::wait(0.3),
        [this] { startGacha_2(); }, removeSelf()));
    // The three sprites remove themselves when their sequences end, so the pointers are dropped
    // now.
    prompt_ = hint_ = flyingPiece_ = nullptr;

    runAction(moveSides(0.8, {25, 0}, {15, 15}, {15, -15}));
    centreGroup_->runAction(zoomTo(0.8, 0.88f));
}

void ActionGachaLayer::startGacha_2() {
    // These are the throw's distances with opposite signs, which brings the curtains back to where
    // the opening left them.
    runAction(moveSides(0.45, {-25, 0}, {-15, -15}, {-15, 15}));
    centreGroup_->runAction(zoomTo(0.4, 0.98f));

    const Action land = seq(spawn(fadeIn(0.15), zoomTo(0.4, 0.45f)), sound(Se::GachaSeal), shake(keyArt_, 0.25, 5, 3));
    const Action turn = seq(backIn(rotateBy(0.4, -90)), shake(keyArt_, 0.2, -5, 2));
    // As a child of the key art, the seal shares its shakes. Landing takes 0.65 seconds, the wait
    // 0.3, the turn 0.6 and the fade 0.5, so the charge starts after about 2.05 seconds.
    addUnseen(keyArt_, "700.008.png", at::centre(0, 29).z(11), 3.5f)
        ->runAction(seq(
            land, act::wait(0.3), turn, fadeOut(0.5), [this] { startGacha_3(); }, removeSelf()));
}

void ActionGachaLayer::startGacha_3() {
    const Action pause = act::wait(0.4);
    // The burst starts after three steps and three pauses of 0.4 seconds each, 2.4 in all, while
    // the shade is still at its darkest.
    addShade()->runAction(seq(
        chargeStep(50, 1.1f), sound(Se::GachaCharge), pause, chargeStep(100, 1.2f), pause, chargeStep(150, 1.3f), pause,
        [this] { startGacha_4(); }, fadeOut(0.2), removeSelf()));
}

Action ActionGachaLayer::chargeStep(int darkness, float zoom) const {
    // The plain fade acts on whichever node runs the step, so that must be the shade; all other
    // parts name their target.
    return spawn(fadeTo(kChargeSeconds, darkness), on(hourHand_, backOut(rotateBy(kChargeSeconds, 30))),
                 on(minuteHand_, bounceOut(rotateBy(kChargeSeconds, 10))),
                 moveSides(kChargeSeconds, {-30, 0}, {-40, -40}, {-40, 40}),
                 on(centreGroup_, spawn(zoomTo(kChargeSeconds, zoom), glide(kChargeSeconds, {0, -40}))));
}

void ActionGachaLayer::startGacha_4() {
    ZqSound::playSE(Se::GachaBurst);
    Sprite* burst = addUnseen(this, kBurstPicture, at::centre(0, 270).z(100), 0.5f);
    burst->setBlend(Zq::MakeBlendFunc());
    burst->runAction(seq(spawn(fadeIn(0.2), scaleTo(0.5, 5)), removeSelf()));

    // Order 2 puts the blaze over the backdrop at 1 and behind the clock's hands at 3 and 4.
    const Pair blaze = addHalves("700.001.png", 380, 2);
    for (Sprite* half : {blaze.left, blaze.right}) {
        half->setOpacity(0);
        half->runAction(fadeIn(0.2));
    }

    // Lifting by 120 undoes the three charge steps of -40. The zoom and the glide name no target,
    // so the centre group has to run them.
    const Action recoil = spawn(zoomTo(0.9, 0.87f), glide(0.9, {0, 120}), moveSides(0.9, {90, 0}, {90, 60}, {90, -90}));
    const Action descend =
        spawn(zoomTo(0.8, 1.1f), glide(0.8, {0, 200}), moveSides(0.8, {-60, 100}, {-90, 30}, {-90, 160}));
    centreGroup_->runAction(seq(recoil, descend, [this] { startGacha_5(); }));
}

void ActionGachaLayer::startGacha_5() {
    int count = 0;
    for (const ZqObjMob* creature : creatures_) {
        // The growing z-order draws each capsule over the one before it. A cover that cannot be
        // made still uses up its turn, so the timing holds.
        if (Sprite* cover = addNode(this, makeCover(*creature), at::centre(0, -160).z(20 + count))) {
            cover->setOpacity(0);
            cover->setScale(0.75f);
            cover->runAction(seq(act::wait(0.5 + kCapsuleInterval * count), rollOut(), removeSelf()));
        }
        ++count;
    }
    // A roll lasts 1.2 seconds and the last one starts at 0.5 + 0.6 * (count - 1), so it ends at
    // 0.6 * count + 1.1. With ten creatures the result appears after 7.1 seconds. Changing a
    // duration in rollOut means changing the 1.1 too.
    Zq::SetTimeOut(this, kCapsuleInterval * count + 1.1, [this] { resultGacha(); });
}

Action ActionGachaLayer::rollOut() const {
    // The capsule falls by 300, then by 70 and 100. The uneven scales flatten it on landing and
    // stretch it in the bounce, and the sound comes between the two.
    const Action drop = seq(spawn(jumpBy(0.4, {0, -300}, 10, 1), fadeIn(0.4)), scaleTo(0.1, 1.3f, 0.7f));
    const Action bounce =
        spawn(jumpBy(0.3, {0, -70}, 60, 1), seq(scaleTo(0.15, 0.97f, 1.05f), scaleTo(0.15, 1.03f, 0.95f)));
    const Action leave = spawn(jumpBy(0.2, {0, -100}, 50, 1), scaleTo(0.2, 1), fadeOut(0.2));
    return seq(shake(centreGroup_, 0.2, 3, 2), drop, sound(Se::GachaCapsule), bounce, leave);
}
