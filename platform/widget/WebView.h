#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Node.h"

namespace engine {

class HtmlPage;
class ScrollView;
struct HttpResponse;

/// Shows HTML pages from http(s) addresses, with their pictures and style sheets; it scrolls, follows links and keeps
/// a history. It runs no scripts. Anchored at its centre; it keeps the touches that begin on it.
class WebView final : public Node {
public:
    static WebView* create();
    WebView();
    ~WebView() override;

    void setContentSize(Size size) override;
    /// Shrinks a page that is wider than the view until it fits.
    void setScalesPageToFit(bool scales) { scalesToFit_ = scales; }

    /// A page that cannot be had is replaced by a notice.
    void loadURL(const std::string& url);
    /// Returns to where the reader was on the page before; does nothing on the first page.
    void goBack();

private:
    struct Visit {
        std::string url;
        /// How far down the page was scrolled.
        float depth = 0;
    };

    void fetchPage();
    void receivePage(const HttpResponse& response);
    void fetchMissingFiles();
    /// Typesets the page now and paints it in the next frame.
    void showPage();
    void paintPage();
    void scrollTo(float depth);
    void onScroll();
    void followLinkAt(Vec2 location);

    std::vector<Visit> history_;
    /// Counts the page requests, so that answers for a page that was left are dropped.
    int request_ = 0;
    int awaitedFiles_ = 0;
    /// Counts the typesettings, so that only the newest is painted.
    int typesettings_ = 0;
    std::unique_ptr<HtmlPage> page_;
    Node* paper_;
    ScrollView* scroll_ = nullptr;
    Node* scrollMark_;
    Node* content_ = nullptr;
    /// Whether `content_` shows `page_` as last typeset; until then its scrolling and links are the old layout's.
    bool painted_ = false;
    bool scalesToFit_ = false;
};

}  // namespace engine
