/*
 * Drives the store sheet, the browser and the event log of `Activity` through a screen that can be
 * tapped and resized. The fixture installs its own receipt issuer and native entries; the entries
 * are called on another thread and post to the main one, so `heard` and `tokens` change there
 * alone. The tests wait for a short while before they compare, to let those posts arrive.
 */
#include "platform/device/Activity.h"

#include <thread>

#include "platform/core/MainThread.h"
#include "platform/device/Attribution.h"
#include "platform/scene/Director.h"
#include "tests/support/Screen.h"

using namespace engine;

namespace {

class ActivityTest : public Screen {
protected:
    using Heard = std::vector<std::string>;

    ActivityTest() {
        Activity::setReceiptIssuer([this](const std::string& id) {
            // The number goes up with each receipt, so one issued twice would show as "s2".
            return SignedReceipt{"<" + id + ">", "s" + std::to_string(++issued)};
        });
        listen();
    }
    // These callbacks hold `this`, so they must be gone before the fixture is.
    ~ActivityTest() override {
        Activity::setNativeEntries({});
        Activity::setReceiptIssuer({});
        Activity::setBrowser({});
    }

    void listen() {
        const auto hear = [this, main = std::this_thread::get_id()](const std::string& what) {
            EXPECT_NE(std::this_thread::get_id(), main);
            MainThread::post([this, what] { heard.push_back(what); });
        };
        Activity::setNativeEntries(
            {[this](const auto& token) { MainThread::post([=, this] { tokens.push_back(token); }); },
             [hear](const auto& receipt, const auto& signature) { hear(receipt + signature); },
             [hear] { hear("failed"); }});
    }

    // Buys or cancels through the sheet, as a player would. The place is noted before the first
    // tap because the button may be gone by the second, and that double tap must still give a
    // single answer.
    void buy(const std::string& product, const std::string& button) {
        Activity::startPurchase(product);
        driver.wait(0.3);
        EXPECT_TRUE(driver.sees("実際のお金は一切かかりません"));
        driver.screenshot("store-sheet");
        const Vec2 place = centreOf(*driver.waitFor(button));
        driver.tapAt(place);
        driver.tapAt(place);
        driver.waitUntilGone(button);
    }

    int issued = 0;
    Heard heard;
    Heard tokens;
};

// Three reports for four calls: the purchase, the cancellation and the empty product name.
// Restoring adds nothing, as the receipt has already been delivered.
TEST_F(ActivityTest, TheStoreAnswersEachPurchaseOnce) {
    buy("a", "購入する");
    buy("b", "キャンセル");
    Activity::startPurchase("");
    Activity::restorePurchase();
    driver.wait(0.1);
    EXPECT_EQ(heard, (Heard{"<a>s1", "failed", "failed"}));
}

TEST_F(ActivityTest, TheStoreSheetSpansTheWindowAsItChanges) {
    Director* director = Director::getInstance();
    director->setDesignResolution({750, 1334}, ResolutionPolicy::FixedHeight);
    driver.resizeWindow({1000, 1334});
    Activity::startPurchase("a");
    driver.wait(0.3);
    // The sheet was opened at 1000, so 1400 checks that an open sheet is laid out anew. The
    // button's left edge is 20 right of the middle: 520, then 720.
    for (const float width : {1000.0f, 1400.0f}) {
        driver.resizeWindow({width, 1334});
        driver.wait(0.1);
        const Node* button = driver.waitFor("購入する")->getParent();
        // The buttons stand about the middle, and the panel under them reaches from side to side.
        EXPECT_EQ(button->getBoundingBox().origin.x, width / 2 + 20) << width;
        EXPECT_EQ(button->getParent()->getContentSize().width, width) << width;
    }
    driver.screenshot("store-sheet-wide");
    driver.tapAt(centreOf(*driver.find("購入する")));
    driver.waitUntilGone("購入する");
    driver.wait(0.1);
    EXPECT_EQ(heard, Heard{"<a>s1"});
    // The director is shared, so the fixed-height policy is taken back.
    director->setDesignResolution({750, 1334});
}

TEST_F(ActivityTest, APurchaseThatNeverReachedTheGameIsRestoredOnce) {
    // With no entries set, the receipt has nobody to go to and is kept. The first visit hands it
    // over and the second finds nothing; "s1" shows that it was not issued again. The device token
    // is reported at both visits and stays the same.
    Activity::setNativeEntries({});
    buy("a", "購入する");
    listen();
    for (int visit = 0; visit < 2; ++visit) {
        Activity::restorePurchase();
        driver.wait(0.1);
    }
    EXPECT_EQ(heard, Heard{"<a>s1"});
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_FALSE(tokens[0].empty());
    EXPECT_EQ(tokens[0], tokens[1]);
}

TEST_F(ActivityTest, OpensOnlyWebAddresses) {
    Activity::setBrowser([this](const std::string& url) { heard.push_back(url); });
    // Only the last address may reach the browser. The others are a local file, a script, a text
    // that reads like a command option, a bare path, nothing, and an address with a line break in
    // it.
    for (const char* url : {"file:///etc/passwd", "javascript:x()", "--help", "/bin/sh", "", "http://localhost/\nx",
                            "https://localhost/a?b=c"}) {
        Activity::openURL(url);
    }
    EXPECT_EQ(heard, Heard{"https://localhost/a?b=c"});
}

TEST_F(ActivityTest, EventsGoToTheLocalLog) {
    Activity::setLogEventValue("quest_start", 7);
    Attribution::trackEvent("abc123", 120, "JPY");
    // Both classes write to the same file, one line for each call and in the order of the calls.
    EXPECT_EQ(Files::read(data / "events.log"), "0 event quest_start 7\n0 attribution event abc123 120 JPY\n");
}

}  // namespace
