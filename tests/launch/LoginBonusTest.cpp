#include "Classes/launch/LoginBonusLayer.h"
#include "Classes/model/Zq.h"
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
