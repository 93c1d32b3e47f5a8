/*
 * Edits a line of text kept as code points, so that the caret, erasing and the length limit do not
 * count UTF-8 bytes. A tap leads to focusAt, which asks TextInput for the keyboard; text,
 * compositions and keys then come back through insertText, setComposition and pressKey. These
 * change text_, composition_ and caret_ and end in refresh, which derives the labels, marks and
 * sliding from them. A non-null watcher_ also serves as the flag that the box has the focus.
 */
#include "platform/widget/EditBox.h"

#include <algorithm>

#include "platform/action/Actions.h"
#include "platform/core/Utf8.h"
#include "platform/render/Font.h"
#include "platform/render/SystemFont.h"
#include "platform/scene/ClippingNode.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "platform/scene/NineSlice.h"

namespace engine {
namespace {

constexpr float kPadding = 14;
constexpr float kMarkWidth = 2;
constexpr double kBlinkSeconds = 0.5;

/// A Japanese input method types "１２ａ" for "12a".
char32_t halfWidth(char32_t character) {
    // The full-width forms lie in the same order as ASCII, so one shift maps them: '１' is 16
    // places after '！', and '1' is 16 places after '!'.
    return character >= U'！' && character <= U'～' ? character - U'！' + U'!' : character;
}

}  // namespace

EditBox* EditBox::create(Size size, const std::string& background) {
    return createNode<EditBox>(size, background);
}

EditBox::EditBox(Size size, const std::string& background) : font_(kSystemFont) {
    Node::setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    Node::setCascadeOpacityEnabled(true);
    if (NineSlice* frame = addChild(NineSlice::create(background))) {
        frame->setContentSize(size);
        frame->setPositionCP(0, 0, 0.5f);
    }

    // Clips the text to the box less its padding: a box 300 wide leaves a window of 272.
    Node* window = addChild(ClippingNode::create(LayerColor::create({}, {size.width - 2 * kPadding, size.height})));
    window->setPositionX(kPadding);
    window->setCascadeOpacityEnabled(true);
    line_ = window->addChild(Node::create());
    line_->setPositionY(size.height / 2);
    line_->setCascadeOpacityEnabled(true);
    caretMark_ = line_->addChild(LayerColor::create({}), 1);
    compositionMark_ = line_->addChild(LayerColor::create({}), 1);
    // Comes after the marks are made, because it ends in refresh, which uses them.
    remakeLabels();

    // The touch is claimed where it starts, but focusAt checks the place again, so a finger that
    // slides off the box before lifting does not focus it.
    addTouchListener({.swallow = true,
                      .began = [this](const Touch& touch) { return containsWorldPoint(touch.location); },
                      .ended = [this](const Touch& touch) { focusAt(touch.location); }});
}

EditBox::~EditBox() {
    // Leads to focusLost, which still uses the members and the text nodes; in the destructor body
    // these still exist and the virtual call still reaches this class.
    TextInput::blur(this);
}

void EditBox::onExit() {
    TextInput::blur(this);
    Node::onExit();
}

void EditBox::setFont(const std::string& file, float size) {
    font_ = file;
    fontSize_ = size;
    remakeLabels();
}

void EditBox::setFontColor(Color color) {
    fontColor_ = color;
    refresh();
}

void EditBox::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    refresh();
}

void EditBox::setPlaceholderFontSize(float size) {
    placeholderSize_ = size;
    remakeLabels();
}

void EditBox::setPlaceholderFontColor(Rgba color) {
    placeholderColor_ = color;
    refresh();
}

void EditBox::setText(const std::string& text) {
    // Taken as given: the input mode and the maximum length apply to typed text only.
    text_ = decodeUtf8(text);
    caret_ = text_.size();
    refresh();
}

std::string EditBox::getText() const {
    return encodeUtf8(text_);
}

void EditBox::focusAt(Vec2 location) {
    if (!isRunning() || !containsWorldPoint(location)) return;
    const float x = line_->convertToNodeSpace(location).x;
    // The caret goes behind each character whose middle is left of the tap. With characters 20
    // wide the middles are at 10, 30 and 50, so a tap at 33 puts it at index 2.
    const auto middleOf = [this](std::size_t i) { return widthOf(text_.substr(0, i)) + widthOf({text_[i]}) / 2; };
    caret_ = 0;
    while (caret_ < text_.size() && middleOf(caret_) < x) ++caret_;

    // A tap while the box already has the focus only moves the caret.
    if (!watcher_) {
        TextInput::focus(this, getNodeToWorldTransform().apply(Rect({}, getContentSize())));
        watcher_ = Director::getInstance()->getOverlay()->addChild(Node::create());
        // Sits in the overlay, so it is asked before the scene, and returns false, so the touch
        // still reaches what was tapped. It captures the box itself, which is why focusLost has to
        // remove it.
        watcher_->addTouchListener({.began = [this](const Touch& touch) {
            if (!containsWorldPoint(touch.location)) TextInput::blur(this);
            return false;
        }});
    }
    refresh();
}

void EditBox::focusLost() {
    // The watcher goes before the text is inserted, so that the refresh at the end of insertText
    // hides the caret and slides the line back to its start.
    if (watcher_) watcher_->removeFromParent();
    watcher_.reset();
    // What the player sees in the box is what a button that reads it should get.
    insertText(encodeUtf8(composition_));
}

bool EditBox::accepts(char32_t character) const {
    switch (mode_) {
        case InputMode::Numeric: return character >= U'0' && character <= U'9';
        case InputMode::EmailAddress: return character > U' ' && character <= U'~';
        case InputMode::SingleLine: break;
    }
    // Refuses the control characters on both sides of printable ASCII, so line breaks in pasted
    // text are dropped.
    const bool control = character < U' ' || (character >= 0x7F && character < 0xA0);
    return !control;
}

void EditBox::insertText(const std::string& text) {
    composition_.clear();
    for (const char32_t typed : decodeUtf8(text)) {
        const char32_t character = mode_ == InputMode::SingleLine ? typed : halfWidth(typed);
        // Each character is judged alone, and those that do not fit are dropped. With a limit of 5
        // and the caret at 2 in "abcd", typing "xy" gives "abxcd".
        if (accepts(character) && text_.size() < maxLength_) text_.insert(caret_++, 1, character);
    }
    refresh();
}

void EditBox::setComposition(const std::string& text) {
    composition_ = decodeUtf8(text);
    refresh();
}

void EditBox::pressKey(EditKey key) {
    switch (key) {
        case EditKey::Backspace:
            if (caret_ > 0) text_.erase(--caret_, 1);
            break;
        // At the end of the text this erases nothing: a position equal to the size is allowed.
        case EditKey::Delete: text_.erase(caret_, 1); break;
        // The maximum comes before the subtraction, because an unsigned 0 minus 1 would wrap
        // round.
        case EditKey::Left: caret_ = std::max<std::size_t>(caret_, 1) - 1; break;
        case EditKey::Right: caret_ = std::min(caret_ + 1, text_.size()); break;
        case EditKey::Home: caret_ = 0; break;
        case EditKey::End: caret_ = text_.size(); break;
        case EditKey::Enter:
        case EditKey::Escape: TextInput::blur(this); break;
    }
    refresh();
}

void EditBox::remakeLabels() {
    const auto remake = [this](Label*& label, float size) {
        if (label) label->removeFromParent();
        label = line_->addChild(Label::create("", font_, size));
        label->setAnchorPoint({0, 0.5f});
    };
    // Both labels must exist before refresh, which writes to the two of them.
    remake(label_, fontSize_);
    remake(placeholderLabel_, placeholderSize_ > 0 ? placeholderSize_ : fontSize_);
    refresh();
}

void EditBox::refresh() {
    const std::u32string before = text_.substr(0, caret_);
    // The composition is shown at the caret but does not enter text_ until it is inserted.
    const std::u32string shown = before + composition_ + text_.substr(caret_);
    label_->setString(encodeUtf8(printable(shown)));
    placeholderLabel_->setString(shown.empty() ? placeholder_ : "");
    placeholderLabel_->setColor({placeholderColor_.r, placeholderColor_.g, placeholderColor_.b});
    placeholderLabel_->setOpacity(placeholderColor_.a);
    for (Node* inked : {static_cast<Node*>(label_), caretMark_, compositionMark_}) inked->setColor(fontColor_);

    const float caretX = widthOf(before + composition_);
    // The label is centred on y = 0. At size 30 the marks start at -18, and the caret is 36 high,
    // reaching up to 18.
    const float markY = -fontSize_ * 0.6f;
    compositionMark_->setPosition(widthOf(before), markY);
    compositionMark_->setContentSize({widthOf(composition_), kMarkWidth});
    caretMark_->setPosition(caretX, markY);
    caretMark_->setContentSize({kMarkWidth, -2 * markY});
    caretMark_->setVisible(watcher_ != nullptr);
    // Blinking starts over on each refresh, from a visible caret, so it stays in sight while the
    // player types.
    caretMark_->stopAllActions();
    if (watcher_) {
        caretMark_->runAction(
            act::forever(act::seq(act::wait(kBlinkSeconds), act::hide(), act::wait(kBlinkSeconds), act::show())));
    }

    // Slides the line only as far as the caret needs. In a box 300 wide the room is 270, so a
    // caret at 350 moves the line to -80. Without the focus the beginning of the text is shown.
    const float room = getContentSize().width - 2 * kPadding - kMarkWidth;
    line_->setPositionX(watcher_ ? std::min(0.0f, room - caretX) : 0);
}

/// The player may type anything, emoji included; what the font cannot draw is shown as a box.
std::u32string EditBox::printable(std::u32string characters) const {
    if (const Font* font = Font::get(font_, fontSize_)) {
        std::ranges::replace_if(
            characters, [font](char32_t character) { return !font->hasGlyph(character); }, U'□');
    }
    return characters;
}

float EditBox::widthOf(const std::u32string& characters) const {
    float width = 0;
    if (Font* font = Font::get(font_, fontSize_)) {
        // Measures the characters as drawn, boxes included, so that the caret agrees with the
        // label.
        for (const char32_t character : printable(characters)) width += font->advance(character);
    }
    return width;
}

}  // namespace engine
