/*
 * Plays tutorial talks in a running scene by tapping a corner and reading the text of the balloon
 * sprite's first child. One test follows two lines letter by letter through a TalkLayer of its
 * own. The other takes each TutorialLayer talk from Quest to BadEnd1 and counts the lines shown
 * and the calls to the end callback.
 */
#include "Classes/launch/TalkLayer.h"
#include "Classes/launch/TutorialLayer.h"
#include "Classes/model/Zq.h"
#include "tests/support/Screen.h"

namespace {

class Tutorial : public Screen {
protected:
    ~Tutorial() override { Zq::shutDown(); }

    void tap() { driver.tapAt({5, 5}); }
    std::string balloonText() const {
        const Node* balloon = driver.find("900.200.png");
        return balloon ? captionOf(*balloon->getChildren().front()) : "";
    }
};

TEST_F(Tutorial, TheBalloonTypesWholeCharactersAndSkipsNoLine) {
    TalkLayer* talk = TalkLayer::create();
    talk->textProvider = [](TalkLayer*, int line) { return line == 0 ? "あaい" : "つぎのながいせりふ"; };
    scene()->addChild(talk);
    tap();
    // Keeps each new text once, in order, from the empty balloon on, so half a UTF-8 character
    // would show as an extra entry.
    std::vector<std::string> stages{""};
    driver.waitUntil("the first line", [&] {
        if (balloonText() != stages.back()) stages.push_back(balloonText());
        return stages.back() == "あaい";
    });
    EXPECT_EQ(stages, (std::vector<std::string>{"", "あ", "あa", "あaい"}));

    // The first tap starts the second line, which is still being typed; the next one completes
    // that line instead of leaving it.
    tap();
    EXPECT_NE(balloonText(), "つぎのながいせりふ");
    tap();
    EXPECT_EQ(balloonText(), "つぎのながいせりふ");
}

TEST_F(Tutorial, EveryTalkFitsTheBalloonAndEndsOnce) {
    const int lineCounts[] = {14, 3, 5, 7, 7, 3, 12, 3, 2, 4, 8, 10, 1, 3, 8};
    for (int talk = TutorialLayer::Quest; talk <= TutorialLayer::BadEnd1; ++talk) {
        int ends = 0;
        // The RefPtr keeps the overlay alive after it leaves the scene, so isRunning can still be
        // asked below.
        const RefPtr<Node> overlay =
            scene()->addChild(TutorialLayer::create(static_cast<TutorialLayer::kTalk>(talk), [&] { ++ends; }));
        int lines = 0;
        for (; ends == 0; ++lines) {
            driver.wait(2.5);
            const auto* label = dynamic_cast<Label*>(driver.find(balloonText()));
            ASSERT_TRUE(label);
            EXPECT_LE(label->getContentSize().width, 630) << balloonText();
            EXPECT_LE(label->getLineCount(), 3) << balloonText();
            tap();
        }
        driver.tapAtUntil({5, 5}, "the overlay to go", [&] { return !overlay->isRunning(); });
        EXPECT_EQ(lines, lineCounts[talk - 1]) << talk;
        EXPECT_EQ(ends, 1) << talk;
    }
}

}  // namespace
