/*
 * Plays the evolution as parallel action sequences on one clock. startEvo ducks the music and
 * starts the phases together; each sequence opens with its own wait, so the order on screen comes
 * from those delays, and changing one means checking the others. onExitTrasition undoes the
 * ducking, silences the effects and opens the new form's detail screen.
 */
#include "Classes/growth/evolution/ActionEvoLayer.h"

#include "Classes/growth/detail/MobStatusLayer.h"
#include "Classes/model/ZqSound.h"
#include "Classes/model/records/ZqObjMob.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/Motions.h"
#include "Classes/ui/icon/MobIcon.h"

namespace {

constexpr float kDuckedMusicVolume = 0.3f;
/// Both forms sink from above onto the light.
constexpr float kLightHeight = 120;
// Forms start at 120 + 200 = 320 above the centre, and this same distance brings them down to the
// light at 120.
constexpr float kSinkDistance = 200;

Action sink(double seconds) {
    return act::easeOut(act::moveBy(seconds, {0, -kSinkDistance}));
}

}  // namespace

ActionEvoLayer* ActionEvoLayer::create(ZqObjMob* before, ZqObjMob* after) {
    auto* layer = createNode<ActionEvoLayer>();
    layer->before_ = before;
    layer->after_ = after;
    return layer;
}

void ActionEvoLayer::onEnterTrasitionModal(float /*delay*/) {
    fadeIn(addSprite(this, "100/013.png", at::centre().z(1).tag(kAutoFadeTag)));
    beginTimeline([this] { startEvo(); });
}

void ActionEvoLayer::startEvo() {
    ZqSound::changeVolumeBGM(kDuckedMusicVolume);
    // The finish sound falls at 0.3 + 5.5 = 5.8 s, just when the new form has fully faded in (4.3
    // + 1.5) and starts to sink and take on colour.
    runAction(act::seq(
        act::wait(0.3), sound(Se::EvolutionStart), [this] { busy = false; }, act::wait(5.5),
        sound(Se::EvolutionFinish)));
    showOldForm();
    gatherLight();
    revealNewForm();
    showHeadline();
}

Sprite* ActionEvoLayer::addForm(const ZqObjMob* creature) {
    return addUnseen(MobIcon::makeImage(creature),
                     at::centre(0, kLightHeight + kSinkDistance).z(21).anchor(0.5f, 0.5f));
}

void ActionEvoLayer::showOldForm() {
    // The fade-in lasts 1 s but the sinking 2.5 s, and a spawn ends with its longest part, so the
    // form begins to vanish at 2.8 s.
    addForm(before_)->runAction(act::seq(act::wait(0.3), act::spawn(act::fadeIn(1), sink(2.5)), act::fadeOut(0.5)));
}

void ActionEvoLayer::gatherLight() {
    const Place place = at::centre(0, kLightHeight).z(22);
    Sprite* ring = addRing(place, 10, 255);
    ring->runAction(act::seq(act::wait(0.8),
                             act::spawn(act::rotateBy(1.3, 360), act::easeOut(act::scaleBy(1.3, 0.06f))),
                             act::fadeOut(0.2), act::removeSelf()));

    Sprite* flash = addFlare(place, 1, 0);
    flash->runAction(
        act::seq(act::wait(2), act::fadeIn(0.5), act::scaleBy(1.5, 4), act::fadeOut(2), act::removeSelf()));
}

void ActionEvoLayer::revealNewForm() {
    Sprite* picture = addForm(after_);
    picture->setTag(kAutoFadeTag);
    // Black makes the form fade in as a silhouette; tintBy then adds 255 to each channel, which
    // from black gives the full colours.
    picture->setColor(kBlack);
    picture->runAction(act::seq(act::wait(4.3), act::fadeIn(1.5), act::spawn(act::tintBy(3, 255, 255, 255), sink(3))));

    addHalo(at::centre(0, kLightHeight).z(20).tag(kAutoFadeTag), 2)
        ->runAction(act::seq(act::wait(6.5), shine(1.4f, 255)));
}

void ActionEvoLayer::showHeadline() {
    const std::vector<Node*> stamps = {
        addStamp("101.150.png", at::top(-205, -120).z(102)),
        addStamp("101.151.png", at::top(-50, -120).z(101)),
        addStamp("101.152.png", at::top(105, -120).z(100)),
    };
    runAction(act::seq(act::wait(7), landStamps(stamps), act::wait(2), liftStamps(stamps)));
}

void ActionEvoLayer::onExitTrasition() {
    // No sound of the timeline may start while the layer fades.
    stopAllActions();
    // Stopping the actions keeps new sounds from starting, but those already playing would go on
    // without this call.
    ZqSound::stopAllSE();
    ZqSound::changeVolumeBGM(1);
    MobStatusLayer::showOnHub(after_);
    scene->backLayer(2);
    onExitTrasitionModal(0.1f);
}
