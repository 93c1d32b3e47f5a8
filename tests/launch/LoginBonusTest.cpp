#include <cmath>

#include "Classes/launch/LoginBonusLayer.h"
#include "Classes/model/Zq.h"
#include "Classes/ui/Layout.h"
#include "tests/support/Ink.h"
#include "tests/support/Screen.h"

namespace {

class LoginBonus : public Screen {
protected:
    LoginBonus() {
        for (const char* sheet : {"100/001.plist", "003/001.plist"}) SpriteFrameCache::addSpriteFrames(sheet);
    }
    ~LoginBonus() override { Zq::shutDown(); }

    /// Gold, a reward of a kind that has no icon, and gold again.
    Node* show(int today) {
        const auto json = Json::parse(
            fmt::format(R"({{"x":{},"b":[{{"t":20,"v":111}},{{"t":77,"v":1}},{{"t":20,"v":333}}]}})", today));
        LoginBonusLayer* layer = LoginBonusLayer::create();
        layer->setBonus(ZqObjBonus::make(json.get()));
        layer->doneCallback = [this] { ++calls; };
        return scene()->addChild(layer);
    }

    int calls = 0;
};

TEST_F(LoginBonus, TurnsToTodayAndWaitsForItsAnimation) {
    show(2);
    driver.wait(2);
    EXPECT_EQ(driver.waitFor("111")->getParent()->getColor(), kWhite);
    EXPECT_NE(driver.waitFor("333")->getParent()->getColor(), kWhite);
    EXPECT_NEAR(centreOf(*driver.waitFor("3日目")).x, 375, 1);
    driver.wait(3.4);
    driver.tapAt({5, 5});
    driver.wait(0.3);
    EXPECT_FALSE(driver.sees("ログイン 3日目"));
    driver.tapAt({5, 5});
    driver.waitFor("ログイン 3日目");
}

/// Where a label's letters stand on the icon that holds it, whose turn they share.
engine::Rect onIcon(const Label& label) {
    const engine::Rect ink = label.inkBox();
    const Node& icon = *label.getParent();
    const engine::Vec2 low = icon.convertToNodeSpace(label.convertToWorldSpace(ink.origin));
    const engine::Vec2 high = icon.convertToNodeSpace(label.convertToWorldSpace({ink.maxX(), ink.maxY()}));
    return {{std::min(low.x, high.x), std::min(low.y, high.y)}, {std::abs(high.x - low.x), std::abs(high.y - low.y)}};
}

/// A whole period of counted items, with creatures on the days that stand at three and nine o'clock once the wheel
/// has turned: the wheel is not scaled, every day, the letters of its label and its count stay on the screen, and no
/// label reaches over its count, not even a day of two digits.
TEST_F(LoginBonus, KeepsEveryDayOnTheScreen) {
    std::string rewards;
    for (int day = 0; day < 12; ++day) {
        const std::string reward = day == 3 || day == 9
                                       ? R"({"t":1,"k":1})"
                                       : fmt::format(R"({{"t":10,"k":{},"v":2}})", day % 2 ? 3002 : 4001);
        rewards += (day ? "," : "") + reward;
    }
    const auto json = Json::parse(fmt::format(R"({{"x":0,"b":[{}]}})", rewards));
    LoginBonusLayer* layer = LoginBonusLayer::create();
    layer->setBonus(ZqObjBonus::make(json.get()));
    scene()->addChild(layer);
    driver.wait(2);

    const Node* wheel = driver.waitFor("1日目")->getParent()->getParent();
    EXPECT_FLOAT_EQ(wheel->getScaleX(), 1);
    EXPECT_FLOAT_EQ(wheel->getScaleY(), 1);
    const float width = designSize().width;
    for (int day = 1; day <= 12; ++day) {
        const auto* label = static_cast<const Label*>(driver.waitFor(fmt::format("{}日目", day)));
        const Node* icon = label->getParent();
        EXPECT_FLOAT_EQ(icon->getScale(), 0.85f);
        EXPECT_NEAR(std::hypot(icon->getPosition().x, icon->getPosition().y), 290, 0.01);
        std::vector<const Node*> parts{icon, label};
        for (const Node* child : icon->getChildren()) {
            if (captionOf(*child) != "x2") continue;
            parts.push_back(child);
            EXPECT_FALSE(overlap(onIcon(*label), onIcon(static_cast<const Label&>(*child)))) << "day " << day;
        }
        EXPECT_EQ(parts.size(), day == 4 || day == 10 ? 2 : 3) << "day " << day;
        for (const Node* part : parts) {
            const engine::Rect box = part == label ? inkOf(*label) : boundsOf(*part);
            EXPECT_GE(box.origin.x, 0) << captionOf(*part) << " of day " << day;
            EXPECT_LE(box.maxX(), width) << captionOf(*part) << " of day " << day;
        }
    }
    driver.screenshot("login-bonus-items");
}

TEST_F(LoginBonus, SkipsWhatCannotBeShown) {
    for (const int today : {-1, 3}) EXPECT_FALSE(show(today)->isRunning());
    EXPECT_EQ(calls, 2);

    show(1);
    driver.tapAtUntil({5, 5}, "the alert", [this] { return driver.sees("ログイン 2日目"); });
    driver.tap("とじる");
    driver.wait(1);
    EXPECT_EQ(calls, 3);
}

}  // namespace
