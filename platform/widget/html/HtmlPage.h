#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Geometry.h"

namespace engine {

class Node;

/// One HTML document and the files that it refers to. It fetches nothing itself: a layout notes the files that it
/// lacks, and the next layout uses those that have been added since. Points count from the page's top left.
class HtmlPage final {
public:
    HtmlPage(std::string html, std::string url);
    ~HtmlPage();

    /// Reads the document and its styles, and sets out its boxes for that view. Links and depths then follow it.
    void typeset(Size view);
    /// The page as last typeset, as an autoreleased node of its whole size, which is at least its view.
    Node* paint();
    /// The colour behind the whole page.
    Color paperColor() const;

    /// The addresses of the pictures and style sheets that no earlier call has named.
    std::vector<std::string> takeWantedFiles();
    void addFile(const std::string& url, const std::string& bytes);

    /// Where the link at that point leads: an absolute http(s) address, or "#name" within the page. Empty for none.
    std::string linkAt(Vec2 point) const;
    /// How far down the element with that id lies; 0 when there is none.
    float depthOf(const std::string& id) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
