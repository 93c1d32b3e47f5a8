/*
 * Shows a text plate over the battle scene that fades in, rests and removes itself; the two public
 * functions differ in place, text and style.
 */
#include "Classes/battle/stage/Captions.h"

#include "Classes/battle/BattleLayout.h"

namespace {

void showCaption(Node* scene, const Place& place, const std::string& text, const TextStyle& style, float startX) {
    Sprite* plate = addSprite(scene, "800.012.png", place.z(BattleZ::Caption));
    plate->setOpacity(0);
    plate->runAction(act::seq(act::fadeIn(0.2), act::wait(1), act::fadeOut(0.3), act::removeSelf()));

    // A child of the plate, so it goes when the plate does; its 1.3 seconds end within the plate's
    // 1.5. The drift runs twice: a start at 50 rests at 20 and leaves at -10.
    Label* label = addLabel(plate, text, style, at::centre(startX, 0).z(1));
    const Action drift = act::moveBy(0.2, {-30, 0});
    label->setOpacity(0);
    label->runAction(act::seq(act::wait(0.1), act::spawn(act::easeOut(drift), act::fadeIn(0.2)), act::wait(0.8),
                              act::spawn(act::easeIn(drift), act::fadeOut(0.2))));
}

}  // namespace

void showSkillCaption(Node* scene, const std::string& skillName) {
    showCaption(scene, at::top(0, -80), skillName, {.size = 30, .outline = {{160, 150, 110, 150}, 3}}, 50);
}

void showPenaltyCaption(Node* scene) {
    showCaption(scene, at::centre(0, 200), "ターン超過！ヴァルノトの防御力が低下中！",
                {.size = 26, .color = {250, 110, 110}}, 30);
}
