/*
 * Works out how far a creature's experience plus a possible gain reaches towards its next level,
 * and shows that as a number and a bar.
 */
#include "Classes/growth/fusion/ExpGauge.h"

#include "Classes/model/records/ZqObjMob.h"
#include "Classes/ui/Widgets.h"
#include "platform/scene/ProgressBar.h"

void addExpGauge(Node* parent, const ZqObjMob& creature, int gain) {
    const int required = creature.getNextLevelExp();
    // With 150 gathered, a gain of 100 and 200 required, the sum is 250: the number stops at 0
    // rather than -50, and the 125 percent picks the red colour for the bar.
    const int gathered = creature.exp + gain;
    // At the level cap nothing is required, and the gauge is full.
    const float percent = required > 0 ? static_cast<float>(gathered) / static_cast<float>(required) * 100 : 100;

    constexpr Rgba kOutline{100, 100, 120, 255};
    addLabel(parent, "次のレベルまで", {.size = 23, .align = Align::Left, .outline = {kOutline, 2}},
             at::centre(-10, 305).z(50));
    addLabel(parent, std::to_string(std::max(required - gathered, 0)),
             {.size = 22, .align = Align::Right, .outline = {kOutline, 3}, .numerals = true},
             at::centre(-50, 287, 1).z(51));

    const Place place = at::centre(-200, 275, 1);
    addSprite(parent, "101.127.png", place.z(40));
    ProgressBar* gauge = addNode(parent, ProgressBar::create("101.128.png", ProgressBar::Type::Bar), place.z(41));
    gauge->setPercentage(percent);
    gauge->setColor(percent >= 100 ? Color{253, 19, 5} : Color{177, 242, 140});
}
