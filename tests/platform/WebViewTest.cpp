/*
 * Loads pages from a PeerServer into a WebView on the test screen, acts on them through the driver
 * and checks what can then be seen. Pages arrive some time after loadURL, so the tests wait for a
 * text or a short while before they look.
 */
#include "platform/widget/WebView.h"

#include "tests/support/PeerServer.h"
#include "tests/support/Screen.h"

using namespace engine;

namespace {

class WebViewTest : public Screen {
protected:
    WebViewTest() {
        view->setContentSize({600, 800});
        view->setPosition(375, 667);
    }

    PeerServer peer;
    WebView* view = scene()->addChild(WebView::create());
};

TEST_F(WebViewTest, ShowsAPageWithItsPicturesAndStyles) {
    view->loadURL(peer.url("/moved"));
    driver.waitFor("最初のページ");
    driver.wait(0.2);
    driver.screenshot("web-page");
    const Bitmap picture = driver.capture();
    EXPECT_EQ(Driver::colorAt(picture, {375, 1020}), (Color{0, 200, 0}));
    EXPECT_EQ(Driver::colorAt(picture, {640, 900}), (Color{255, 255, 200}));
    const std::vector<Node*> lines = driver.findAll("折り返");
    // Two nodes or more mean that the text was broken into lines; each must end within the content
    // width of 600.
    EXPECT_GE(lines.size(), 2u);
    for (const Node* line : lines) EXPECT_LE(line->getBoundingBox().maxX(), 600);
}

TEST_F(WebViewTest, FollowsLinksAndGoesBackToWhereItWas) {
    view->loadURL(peer.url("/pages/first"));
    driver.tap("ファイル");
    view->goBack();
    driver.wait(0.2);
    EXPECT_TRUE(driver.sees("最初のページ"));
    EXPECT_FALSE(driver.sees("つぎへ"));

    driver.tap("おわりへ");
    EXPECT_FALSE(driver.sees("最初のページ"));
    driver.tap("つぎへ");
    driver.waitFor("二番目のページ");
    view->goBack();
    driver.wait(0.2);
    // After the first return this link was out of sight. Now it is in sight, so going back
    // restores the scroll position too.
    EXPECT_TRUE(driver.sees("つぎへ"));

    driver.turnWheel({375, 667}, 100);
    driver.waitFor("最初のページ");
}

TEST_F(WebViewTest, SurvivesFailuresAndLateAnswers) {
    view->loadURL(peer.url("/pages/first"));
    // Starts without waiting for the first page, whose late answer must not replace the error.
    view->loadURL(peer.url("/nothing"));
    driver.waitFor("ページを表示できません");
    view->goBack();
    // The page that goBack asks for may still be on its way; the wait lets an answer come after
    // the view is gone.
    view->removeFromParent();
    driver.wait(0.2);
    EXPECT_FALSE(driver.sees("最初のページ"));
}

}  // namespace
