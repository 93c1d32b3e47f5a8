/*
 * Most makers here create a node and hand it to addNode, which lets Place::add attach and position
 * it. A null node passes through and is returned, so a missing picture reaches the caller as null.
 * Place and TextStyle carry the layout and the look as plain values, which callers may share
 * between nodes.
 */
#include "Classes/ui/Widgets.h"

#include "Classes/model/Zq.h"

namespace {

SpriteMenu* addLargeButton(Node* parent, const std::string& picture, const std::string& caption, const TextStyle& style,
                           const Tap& tap, const Place& place, float raise) {
    SpriteMenu* button = addButton(parent, picture, tap, place);
    // The caption is placed by hand rather than by the button's own addLabel, which could not
    // raise it.
    if (button) addLabel(button, caption, style, at::centre(0, raise));
    return button;
}

}  // namespace

Place Place::z(int order) const {
    // Works on a copy, so one Place can serve as the base for several nodes and the calls may be
    // chained in any order.
    Place changed = *this;
    changed.z_ = order;
    return changed;
}

Place Place::tag(int value) const {
    Place changed = *this;
    changed.tag_ = value;
    return changed;
}

Place Place::anchor(float x, float y) const {
    Place changed = *this;
    changed.anchor_ = Vec2{x, y};
    return changed;
}

void Place::add(Node* parent, Node* node) const {
    // The node gets its parent first, because the position calls below take only offsets and a
    // ratio and have to measure from the parent.
    parent->addChild(node, z_, tag_);
    // Unless an anchor was asked for, the node keeps its own.
    if (anchor_) node->setAnchorPoint(*anchor_);
    switch (from_) {
        case From::Centre: return node->setPositionCP(x_, y_, ratio_);
        case From::Top: return node->setPositionTP(x_, y_, ratio_);
        case From::Bottom: return node->setPositionBP(x_, y_, ratio_);
    }
}

Label* makeLabel(const std::string& text, const TextStyle& style) {
    // The choice of font must match that in prepareLabel, or the letters drawn ahead are not the
    // ones this label uses.
    Label* label = style.numerals ? Zq::MakeNumTTF(text, style.size, style.align, style.color)
                                  : Zq::MakeTTF(text, style.size, style.align, style.color);
    if (style.outline.width > 0) label->enableOutline(style.outline.color, style.outline.width);
    return label;
}

void prepareLabel(const std::string& text, const TextStyle& style) {
    // Font, size and outline width are what is passed on; colour and alignment play no part. Give
    // it the same style as the label to come.
    Label::prepare(text, style.numerals ? Zq::kNumeralFont : Zq::kTextFont, style.size, style.outline.width);
}

Label* addLabel(Node* parent, const std::string& text, const TextStyle& style, const Place& place) {
    return addNode(parent, makeLabel(text, style), place);
}

Sprite* addSprite(Node* parent, const std::string& picture, const Place& place) {
    return addNode(parent, Sprite::create(picture), place);
}

NineSlice* addPanel(Node* parent, const std::string& file, Size size, const Place& place) {
    NineSlice* panel = NineSlice::create(file, {0, 0, 60, 60});
    // Checked here because the size is set before addNode could pass the null through.
    if (!panel) return nullptr;
    panel->setContentSize(size);
    panel->setCascadeOpacityEnabled(true);
    return addNode(parent, panel, place);
}

SpriteMenu* addButton(Node* parent, const std::string& picture, const Tap& tap, const Place& place) {
    // The button receives its own copy of the callback, so the Tap need not outlive this call. An
    // empty Tap gives a button that shows presses but calls nothing.
    return addNode(parent, SpriteMenu::createAtlas(picture, tap.callback()), place);
}

SpriteMenu* addButton(Node* parent, const std::string& picture, const std::string& caption, const TextStyle& style,
                      const Tap& tap, const Place& place) {
    SpriteMenu* button = addButton(parent, picture, tap, place);
    // The button's addLabel puts the caption in its centre, so the style carries no position.
    if (button) button->addLabel(makeLabel(caption, style));
    return button;
}

SpriteMenu* addBlueButton(Node* parent, const std::string& caption, const Tap& tap, const Place& place,
                          float captionSize, float raise) {
    // The outline is 4 wide whatever the size of the caption.
    const TextStyle style{.size = captionSize, .outline = {kBlueButtonOutline, 4}};
    return addLargeButton(parent, "100.032.png", caption, style, tap, place, raise);
}

SpriteMenu* addRedButton(Node* parent, const std::string& caption, const Tap& tap, const Place& place,
                         float captionSize, float raise) {
    const TextStyle style{.size = captionSize, .outline = {kRedButtonOutline, 4}};
    return addLargeButton(parent, "100.033.png", caption, style, tap, place, raise);
}

LayerColor* addDimmer(Node* parent, int opacity, int tag, float seconds) {
    // Starts fully transparent, so the fade begins from nothing. The size is the parent's at this
    // moment and does not follow later changes.
    LayerColor* dimmer = parent->addChild(LayerColor::create({0, 0, 0, 0}, parent->getContentSize()), 1, tag);
    dimmer->runAction(act::fadeTo(seconds, opacity));
    return dimmer;
}

void cascadeLook(Node* node) {
    // Null is accepted, so a maker can pass on a new sprite without testing it first.
    if (!node) return;
    node->setCascadeColorEnabled(true);
    node->setCascadeOpacityEnabled(true);
}
