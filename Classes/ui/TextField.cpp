/*
 * Builds an edit box from a style, and counts the characters of a UTF-8 text.
 */
#include "Classes/ui/TextField.h"

#include "Classes/model/Zq.h"

EditBox* addEditBox(Node* parent, const FieldStyle& style, const Place& place) {
    EditBox* box = EditBox::create(style.size, style.frame);
    box->setFont(style.numerals ? Zq::kNumeralFont : Zq::kTextFont, style.fontSize);
    box->setFontColor(kWhite);
    box->setPlaceHolder(style.placeholder);
    box->setPlaceholderFontSize(style.placeholderSize);
    // Without this call the box keeps its own placeholder colour.
    if (style.faintPlaceholder) box->setPlaceholderFontColor({255, 255, 255, 100});
    box->setMaxLength(style.maxLength);
    box->setInputMode(style.mode);
    return addNode(parent, box, place);
}

PlayerText::PlayerText(const std::string& text) {
    for (std::size_t at = 0; at < text.size(); ++characters) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead >= 0xF0) hasRefusedCharacter = true;
        // The first byte of a UTF-8 character tells its length, so \"aあ\" advances by 1 and then 3
        // and counts as two characters, not four.
        at += lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    }
}
