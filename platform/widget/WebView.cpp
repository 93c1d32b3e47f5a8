/*
 * Loads pages over HTTP and shows them in a ScrollView, with a history for going back. A page
 * passes through fetchPage, receivePage, showPage and, in a later main-thread task, paintPage,
 * which also fetches the files the page still wants and so may start another round of showPage.
 * Since replies arrive late, request_ and typesettings_ number the work and outdated results are
 * dropped. A null page_ or a false painted_ means that what is on screen no longer counts.
 */
#include "platform/widget/WebView.h"

#include <algorithm>

#include "platform/core/MainThread.h"
#include "platform/net/HttpClient.h"
#include "platform/widget/ScrollView.h"
#include "platform/widget/html/HtmlPage.h"

namespace engine {
namespace {

constexpr float kScrollMarkWidth = 5;
constexpr float kShortestScrollMark = 40;
constexpr float kTapSlack = 20;

constexpr const char* kUnavailablePage = R"(<body style="text-align: center; padding-top: 300px; color: #555">
<h3>ページを表示できません</h3><p>通信状態をご確認ください。</p></body>)";

}  // namespace

WebView* WebView::create() {
    return createNode<WebView>();
}

WebView::WebView() {
    setAnchorPoint({0.5f, 0.5f});
    paper_ = addChild(LayerColor::create({255, 255, 255, 255}, {}));
    scrollMark_ = addChild(LayerColor::create({140, 130, 170, 190}, {}), 2);
    const auto isInside = [this](const Touch& touch) { return containsWorldPoint(touch.location); };
    // The scroll view is a child in front and claims touches without swallowing them, so both hear
    // the same touch: it drags, while this listener looks for taps.
    addTouchListener({.swallow = true, .began = isInside, .ended = [this](const Touch& touch) {
                          const Vec2 way = touch.location - touch.startLocation;
                          // The two distances are added: a shift of 8 and 9 is still a tap, one of
                          // 12 and 12 is not.
                          if (std::abs(way.x) + std::abs(way.y) < kTapSlack) followLinkAt(touch.location);
                      }});
}

// Defined where HtmlPage is a complete type, which deleting page_ requires.
WebView::~WebView() = default;

void WebView::setContentSize(Size size) {
    Node::setContentSize(size);
    paper_->setContentSize(size);
    if (scroll_) scroll_->removeFromParent();
    scroll_ = addChild(ScrollView::create(size), 1);
    scroll_->didScroll = [this] { onScroll(); };
    // The old content belonged to the scroll view just removed. Until the new one is painted,
    // onScroll and followLinkAt do nothing.
    content_ = nullptr;
    if (page_) showPage();
}

void WebView::loadURL(const std::string& url) {
    history_.push_back({url});
    fetchPage();
}

void WebView::goBack() {
    if (history_.size() < 2) return;
    // The entry uncovered still holds its scroll depth, which paintPage restores.
    history_.pop_back();
    fetchPage();
}

void WebView::fetchPage() {
    // The old page stays on show until the new one arrives, but its links and its scrolling no longer count.
    page_.reset();
    // Each fetch takes a new number, so a slow reply to an earlier one is ignored.
    HttpClient::get(history_.back().url, whileAlive(this, [this, request = ++request_](const HttpResponse& response) {
                        if (request == request_) receivePage(response);
                    }));
}

void WebView::receivePage(const HttpResponse& response) {
    page_ = std::make_unique<HtmlPage>(response.succeeded ? response.body : kUnavailablePage, response.url);
    // Files still on their way for the former page never count down, because their request number
    // is outdated; the count starts again.
    awaitedFiles_ = 0;
    showPage();
}

void WebView::fetchMissingFiles() {
    for (const std::string& url : page_->takeWantedFiles()) {
        ++awaitedFiles_;
        HttpClient::get(url, whileAlive(this, [this, url, request = request_](const HttpResponse& response) {
                            // An equal number also means that page_ is still the page that asked,
                            // since fetchPage raises the number whenever it drops the page.
                            if (request != request_) return;
                            if (response.succeeded) page_->addFile(url, response.body);
                            // Failed files count down too, so one missing file does not hold up
                            // the new layout, which is made once for the whole batch.
                            if (--awaitedFiles_ == 0) showPage();
                        }));
    }
}

void WebView::showPage() {
    // A page that arrives before the view has a size waits here; setContentSize shows it later.
    if (!scroll_) return;
    // Typesetting a page and painting it take some milliseconds each: the painting waits for the next frame, so that
    // neither makes the frame in which the page arrives late.
    page_->typeset(getContentSize());
    painted_ = false;
    MainThread::post(whileAlive(this, [this, page = page_.get(), typeset = ++typesettings_] {
        // Only the latest typesetting of the current page is painted; a resize or a new load in
        // between makes this task do nothing.
        if (page_.get() == page && typeset == typesettings_) paintPage();
    }));
}

void WebView::paintPage() {
    const Size view = getContentSize();
    // Copied before painted_ is set, because from then on onScroll overwrites it.
    const float depth = history_.back().depth;
    scroll_->removeAllChildren();
    content_ = scroll_->addChild(page_->paint());
    painted_ = true;
    const Size page = content_->getContentSize();
    // A page 800 wide in a view of 400 is halved, and its height of 3000 then takes 1500 in the
    // scroll view.
    if (scalesToFit_ && page.width > view.width) content_->setScale(view.width / page.width);
    scroll_->setContentSize({view.width, page.height * content_->getScale()});
    paper_->setColor(page_->paperColor());
    scrollTo(depth);
    fetchMissingFiles();
}

void WebView::scrollTo(float depth) {
    // Depth counts down from the top. With a view of 400 and content of 1500, depth 300 gives
    // offset -800, and depths past 1100 stop at 0.
    scroll_->setContentOffset({0, std::min(scroll_->minContainerOffset().y + depth, scroll_->maxContainerOffset().y)});
    onScroll();
}

void WebView::onScroll() {
    if (!content_) return;
    const Size view = getContentSize();
    const float offset = scroll_->getContentOffset().y;
    const float range = scroll_->maxContainerOffset().y - scroll_->minContainerOffset().y;
    const float depth = std::clamp(offset - scroll_->minContainerOffset().y, 0.0f, range);
    // While another page is loading, the last history entry is already the new one and must not
    // receive the old page's depth.
    if (page_ && painted_) history_.back().depth = depth;

    // The mark takes the same share of the view as the view takes of the content: 400 of 1500
    // gives about 107.
    const float length = std::max(kShortestScrollMark, view.height * view.height / (view.height + range));
    scrollMark_->setContentSize({range > 0 ? kScrollMarkWidth : 0, length});
    // Without a range there is nothing to scroll and no valid division; the mark then has no
    // width.
    if (range > 0)
        scrollMark_->setPosition(view.width - kScrollMarkWidth - 2, (view.height - length) * (1 - depth / range));
}

void WebView::followLinkAt(Vec2 location) {
    if (!page_ || !content_ || !painted_ || scroll_->isTouchMoved()) return;
    const Vec2 point = content_->convertToNodeSpace(location);
    // Node space counts up from the bottom, the page down from its top, hence the flip.
    const std::string link = page_->linkAt({point.x, content_->getContentSize().height - point.y});
    if (link.starts_with('#')) {
        // The page gives the depth unscaled. A jump within the page adds no history entry.
        scrollTo(page_->depthOf(link.substr(1)) * content_->getScale());
    } else if (!link.empty()) {
        loadURL(link);
    }
}

}  // namespace engine
