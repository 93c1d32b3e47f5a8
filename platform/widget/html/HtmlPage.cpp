/*
 * Lays out and paints HTML with litehtml, which calls back into State for what lies outside the
 * markup: fonts, text widths, files and drawing. typeset() parses the text anew and sets out the
 * boxes; meanwhile the callbacks ask HtmlFiles for sheets and pictures, and unknown ones end up on
 * its wanted list. Once they have been added, another typeset() takes them in. paint() passes a
 * fresh HtmlCanvas through litehtml to the drawing callbacks, which fill it with nodes. paint(),
 * linkAt() and depthOf() read the document that typeset() makes, so it must run first.
 */
#include "platform/widget/html/HtmlPage.h"

#include <litehtml/litehtml.h>

#include <deque>
#include <set>

#include "platform/core/Utf8.h"
#include "platform/net/Url.h"
#include "platform/render/Font.h"
#include "platform/render/SystemFont.h"
#include "platform/widget/html/HtmlCanvas.h"
#include "platform/widget/html/HtmlFiles.h"

namespace engine {
namespace {

using litehtml::uint_ptr;
using TextSink = std::function<void(const char*)>;

constexpr int kDefaultFontSize = 26;
constexpr int kLargestFontSize = 200;
constexpr int kBoldWeight = 600;

/// What each element looks like before the page has its say.
constexpr const char* kDefaultStyles = R"(
html, body, div, p, h1, h2, h3, h4, h5, h6, ul, ol, dl, dt, dd, pre, hr, blockquote, center, address, figure,
figcaption, header, footer, main, nav, section, article, aside { display: block }
head, title, meta, link, style, script, template { display: none }
html { width: 100%; color: #222 }
body { margin: 16px }
p, ul, ol, dl, pre, blockquote, figure, h1, h2, h3, h4, h5, h6 { margin: 0.7em 0 }
h1, h2, h3, h4, h5, h6, b, strong, th, dt { font-weight: bold }
h1 { font-size: 1.5em } h2 { font-size: 1.3em } h3 { font-size: 1.15em }
small { font-size: 0.8em }
a { color: #2a55c8; text-decoration: underline }
u { text-decoration: underline } s, del { text-decoration: line-through }
center, th, caption { text-align: center }
pre { white-space: pre }
br { display: block }
hr { margin: 0.5em 0; border-top: 1px solid #999 }
img { display: inline-block }
ul, ol { padding-left: 1.5em } dd, blockquote { margin-left: 1.5em }
ul { list-style-type: disc } ol { list-style-type: decimal } li { display: list-item }
table { display: table; border-collapse: separate; border-spacing: 2px }
caption { display: table-caption }
thead { display: table-header-group } tbody { display: table-row-group } tfoot { display: table-footer-group }
tr { display: table-row }
td, th { display: table-cell; padding: 2px; vertical-align: middle }
)";

litehtml::context& defaultContext() {
    static litehtml::context context = [] {
        litehtml::context made;
        made.load_master_stylesheet(kDefaultStyles);
        return made;
    }();
    return context;
}

Rect toRect(const litehtml::position& box) {
    return {box.x, box.y, box.width, box.height};
}

Rgba toRgba(const litehtml::web_color& color) {
    return {color.red, color.green, color.blue, color.alpha};
}

// Takes the horizontal radii alone, as the canvas draws circular corners only.
HtmlCanvas::Radii toRadii(const litehtml::border_radiuses& radii) {
    return {static_cast<float>(radii.top_left_x), static_cast<float>(radii.top_right_x),
            static_cast<float>(radii.bottom_right_x), static_cast<float>(radii.bottom_left_x)};
}

// None and hidden come first in litehtml's list of styles and give no edge, whatever the width;
// the other styles, dashed and dotted too, become a plain line.
HtmlCanvas::Edge toEdge(const litehtml::border& border) {
    if (border.style <= litehtml::border_style_hidden) return {};
    return {static_cast<float>(border.width), toRgba(border.color)};
}

/// Japanese may break between any two characters, but not before closing punctuation nor after an opening bracket.
bool mayBreakBetween(char32_t before, char32_t after) {
    constexpr char32_t kFirstWide = 0x2E80;
    constexpr std::u32string_view kNeverFirst =
        U"、。，．・：；？！ー～…）」』】〉》々ぁぃぅぇぉっゃゅょァィゥェォッャュョ,.:;?!)%";
    constexpr std::u32string_view kNeverLast = U"（「『【〈《(";
    return (before >= kFirstWide || after >= kFirstWide) && kNeverFirst.find(after) == kNeverFirst.npos &&
           kNeverLast.find(before) == kNeverLast.npos;
}

}  // namespace

/// The page, and everything that litehtml asks of its surroundings. Its handles for fonts and for the drawing surface
/// are the addresses of an HtmlFont and an HtmlCanvas.
struct HtmlPage::State final : litehtml::document_container {
    std::string html;
    std::string url;
    Size view;
    // Set while painting, by a root background that is not fully transparent; otherwise it keeps
    // its last value.
    Color paper;
    HtmlFiles files;
    // Sheets taken in during this typesetting. A second import of one adds nothing, so two sheets
    // that import each other come to an end.
    std::set<std::string> importedSheets;
    // A deque, as it leaves its elements in place while it grows at the end: litehtml holds their
    // addresses as handles.
    std::deque<HtmlFont> fonts;
    litehtml::document::ptr document;

    static const HtmlFont& fontOf(uint_ptr handle) { return *reinterpret_cast<const HtmlFont*>(handle); }
    static HtmlCanvas& canvasOf(uint_ptr handle) { return *reinterpret_cast<HtmlCanvas*>(handle); }

    // A missing or empty base means the page's own address. A reference that does not parse gives
    // an empty text, which HtmlFiles never lists as wanted.
    std::string resolve(const std::string& reference, const char* base = nullptr) const {
        const std::optional<Url> resolved = Url::parse(reference, base && *base ? base : url);
        return resolved ? resolved->text : "";
    }

    // The page's choice of family and italics is passed over; the weight picks between two files.
    // Without a face the metrics stay as litehtml passed them.
    uint_ptr create_font(const char*, int size, int weight, litehtml::font_style, unsigned decoration,
                         litehtml::font_metrics* metrics) override {
        HtmlFont& font = fonts.emplace_back();
        font.file = weight >= kBoldWeight ? kSystemBoldFont : kSystemFont;
        font.size = std::clamp(size, 1, kLargestFontSize);
        font.underlined = (decoration & litehtml::font_decoration_underline) != 0;
        font.struckOut = (decoration & litehtml::font_decoration_linethrough) != 0;
        font.face = Font::get(font.file, static_cast<float>(font.size));
        if (font.face && metrics) {
            metrics->height = litehtml::round_f(font.face->lineHeight());
            metrics->ascent = litehtml::round_f(font.face->ascent());
            // Taken from the rounded values, so that both parts add up to the height: 30.4 and
            // 23.6 become 30 and 24, which leaves 6, while 6.8 rounded by itself would give 7.
            metrics->descent = metrics->height - metrics->ascent;
            metrics->x_height = font.size / 2;
        }
        return reinterpret_cast<uint_ptr>(&font);
    }

    int text_width(const char* text, uint_ptr font) override { return litehtml::round_f(fontOf(font).widthOf(text)); }

    // Words and spaces reach litehtml separately, so that it can break lines between them. "ab
    // 日本。" becomes ab, a space, 日 and 本。 because the full stop may not start a line.
    void split_text(const char* text, const TextSink& onWord, const TextSink& onSpace) override {
        std::u32string word;
        const auto endWord = [&] {
            if (!word.empty()) onWord(encodeUtf8(word).c_str());
            word.clear();
        };
        for (const char32_t character : decodeUtf8(text)) {
            if (character <= U' ') {
                endWord();
                onSpace(encodeUtf8({&character, 1}).c_str());
                continue;
            }
            if (!word.empty() && mayBreakBetween(word.back(), character)) endWord();
            word += character;
        }
        endWord();
    }

    void draw_text(uint_ptr canvas, const char* text, uint_ptr font, litehtml::web_color color,
                   const litehtml::position& box) override {
        canvasOf(canvas).text(text, fontOf(font), toRgba(color), toRect(box));
    }

    void draw_list_marker(uint_ptr canvas, const litehtml::list_marker& marker) override {
        // outline() cuts the large radius down to half the marker, which makes a disc; the square
        // marker keeps its corners.
        const float radius = marker.marker_type == litehtml::list_style_type_square ? 0 : kLargestFontSize;
        canvasOf(canvas).fill(toRect(marker.pos), toRgba(marker.color), {radius, radius, radius, radius});
    }

    void draw_background(uint_ptr canvas, const litehtml::background_paint& paint) override {
        // The root's visible colour is kept for paperColor() and not painted on the canvas. A
        // fully transparent one reaches fill(), which drops it.
        if (paint.is_root && paint.color.alpha > 0) {
            paper = {paint.color.red, paint.color.green, paint.color.blue};
        } else {
            canvasOf(canvas).fill(toRect(paint.clip_box), toRgba(paint.color), toRadii(paint.border_radius));
        }
        if (paint.image.empty()) return;
        if (Texture* picture = files.picture(resolve(paint.image, paint.baseurl.c_str()))) {
            canvasOf(canvas).picture(
                picture, {paint.position_x, paint.position_y, paint.image_size.width, paint.image_size.height});
        }
    }

    void draw_borders(uint_ptr canvas, const litehtml::borders& borders, const litehtml::position& box, bool) override {
        canvasOf(canvas).border(
            toRect(box), {toEdge(borders.top), toEdge(borders.right), toEdge(borders.bottom), toEdge(borders.left)},
            toRadii(borders.radius));
    }

    // Called for its side effect: the lookup puts an unknown picture on the wanted list.
    void load_image(const char* source, const char* base, bool) override { files.picture(resolve(source, base)); }

    // A picture that has not arrived counts as 0 by 0, so boxes that go by its size are right only
    // after a typeset() that follows addFile().
    void get_image_size(const char* source, const char* base, litehtml::size& size) override {
        const Texture* picture = files.picture(resolve(source, base));
        size.width = picture ? static_cast<int>(picture->getSize().width) : 0;
        size.height = picture ? static_cast<int>(picture->getSize().height) : 0;
    }

    void import_css(std::string& text, const std::string& reference, std::string& base) override {
        // The base is handed back changed, so that references inside the sheet count from the
        // sheet's address and not from the page's.
        base = resolve(reference, base.c_str());
        if (importedSheets.insert(base).second) text = files.text(base);
    }

    void get_client_rect(litehtml::position& client) const override {
        client = litehtml::position(0, 0, static_cast<int>(view.width), static_cast<int>(view.height));
    }

    void get_media_features(litehtml::media_features& media) const override {
        media.type = litehtml::media_type_screen;
        media.width = media.device_width = static_cast<int>(view.width);
        media.height = media.device_height = static_cast<int>(view.height);
    }

    // Whole pixels, rounded down: 12 points make 16, and 10 make 13.
    int pt_to_px(int points) const override { return points * 4 / 3; }
    int get_default_font_size() const override { return kDefaultFontSize; }
    const char* get_default_font_name() const override { return "sans-serif"; }
    void get_language(std::string& language, std::string&) const override { language = "ja"; }
    void set_base_url(const char* base) override { url = base ? resolve(base) : url; }

    // What a page without a title bar, a pointer or custom elements has no use for.
    litehtml::element::ptr create_element(const char*, const litehtml::string_map&,
                                          const litehtml::document::ptr&) override {
        return nullptr;
    }
    void delete_font(uint_ptr) override {}
    void set_caption(const char*) override {}
    void link(const litehtml::document::ptr&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const char*, const litehtml::element::ptr&) override {}
    void set_cursor(const char*) override {}
    void transform_text(std::string&, litehtml::text_transform) override {}
    void set_clip(const litehtml::position&, const litehtml::border_radiuses&, bool, bool) override {}
    void del_clip() override {}
};

HtmlPage::HtmlPage(std::string html, std::string url) : state_(std::make_unique<State>()) {
    state_->html = std::move(html);
    state_->url = std::move(url);
}

HtmlPage::~HtmlPage() {
    state_->document.reset();  // It calls the state while it goes.
}

void HtmlPage::typeset(Size view) {
    State& page = *state_;
    // The document goes first, as it holds handles to the fonts cleared next. The files stay, so
    // what has arrived is not asked for again.
    page.document.reset();
    page.fonts.clear();
    page.importedSheets.clear();
    page.view = view;
    // Style sheets are read during the parse, which is why those added since need a new document
    // and not merely another render().
    page.document = litehtml::document::createFromUTF8(page.html.c_str(), &page, &defaultContext());
    page.document->render(static_cast<int>(view.width));
}

Node* HtmlPage::paint() {
    State& page = *state_;
    // At least the view: a page of 500 by 300 in a view of 640 by 960 gives a node of 640 by 960.
    // It also serves as the clip, so parts far below the view are drawn too.
    const litehtml::position whole(0, 0, std::max(page.document->width(), static_cast<int>(page.view.width)),
                                   std::max(page.document->height(), static_cast<int>(page.view.height)));
    HtmlCanvas canvas(toRect(whole).size);
    page.document->draw(reinterpret_cast<uint_ptr>(&canvas), 0, 0, &whole);
    // The canvas and its hold on the node end here, so a caller must attach or retain the node to
    // keep it.
    return canvas.node();
}

Color HtmlPage::paperColor() const {
    return state_->paper;
}

std::vector<std::string> HtmlPage::takeWantedFiles() {
    return state_->files.takeWanted();
}

void HtmlPage::addFile(const std::string& url, const std::string& bytes) {
    state_->files.add(url, bytes);
}

std::string HtmlPage::linkAt(Vec2 point) const {
    const int x = static_cast<int>(point.x);
    const int y = static_cast<int>(point.y);
    // The hit may be an element inside the link, such as a b within an a, so the search climbs
    // until an ancestor has a target. The point serves as both page and window position, as State
    // knows of no scrolling.
    for (auto element = state_->document->root()->get_element_by_point(x, y, x, y); element;
         element = element->parent()) {
        const char* target = element->get_attr("href");
        if (target && *target) return *target == '#' ? target : state_->resolve(target);
    }
    return "";
}

float HtmlPage::depthOf(const std::string& id) const {
    // An empty id would leave the bare selector "#", so it counts as not found and gives the top
    // of the page.
    const litehtml::element::ptr element = id.empty() ? nullptr : state_->document->root()->select_one("#" + id);
    return element ? static_cast<float>(element->get_placement().y) : 0;
}

}  // namespace engine
