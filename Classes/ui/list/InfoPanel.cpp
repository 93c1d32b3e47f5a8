/*
 * Builds and fills the pair of plates above a list. Filling and clearing are const because they
 * change the plates' children, not the two pointers held here. show() and showSpCost() add to
 * whatever is already there, so a caller that reuses the plates must call clear() first.
 */
#include "Classes/ui/list/InfoPanel.h"

#include "Classes/ui/Motions.h"
#include "Classes/ui/Widgets.h"

namespace {

constexpr float kTextFadeSeconds = 0.3f;

}  // namespace

InfoPanel InfoPanel::addAbove(Node* list) {
    Node* heading = addSprite(list, "101.111.png", at::top(0, -210).z(12).tag(10).anchor(0.5f, 0));
    Node* sheet = addSprite(list, "101.116.png", at::top(0, -201).z(10).tag(11).anchor(0.5f, 1));
    heading->setContentSize({700, 137});
    sheet->setContentSize({700, 132});
    // Lets the icon and texts on a plate fade together with it.
    heading->setCascadeOpacityEnabled(true);
    sheet->setCascadeOpacityEnabled(true);
    return {heading, sheet};
}

// Needs real plates: a default-made panel holds null pointers, so test exists() first.
void InfoPanel::clear() const {
    heading_->removeAllChildren();
    sheet_->removeAllChildren();
}

void InfoPanel::show(Node* icon, float iconScale, const std::string& name, const std::string& description) const {
    addNode(heading_, icon, at::centre(135, -1, 0).z(20));
    // Starts small so that the spring has a distance to grow.
    icon->setScale(0.3f);
    icon->runAction(act::backOut(act::scaleTo(0.3, iconScale)));

    fadeIn(addLabel(heading_, name, {.size = 30, .outline = {{160, 150, 110, 150}, 3}}, at::centre(85, -30).z(10)),
           kTextFadeSeconds);
    Label* text = addLabel(sheet_, description, {.size = 30, .align = Align::Left, .color = {30, 30, 30}},
                           at::centre(40, 0, 0).z(15));
    text->setDimensions(630);
    fadeIn(text, kTextFadeSeconds);
}

void InfoPanel::showSpCost(int cost, float textSize, float y) const {
    fadeIn(addLabel(heading_, fmt::format("消費SP {}", cost), {.size = textSize, .align = Align::Left},
                    at::centre(-90, y).z(10)),
           kTextFadeSeconds);
}
