#pragma once

#include <string>

#include "Classes/ui/Widgets.h"
#include "platform/widget/EditBox.h"

/// How an edit box looks and what it takes. Its text is white.
struct FieldStyle {
    Size size;
    std::string frame = "100/300.png";
    float fontSize = 30;
    bool numerals = false;  ///< In the numeral font.
    std::string placeholder{};
    float placeholderSize = 0;      ///< 0: the size of the text.
    bool faintPlaceholder = false;  ///< Translucent white in place of grey.
    int maxLength = 0;
    EditBox::InputMode mode = EditBox::InputMode::SingleLine;
};

EditBox* addEditBox(Node* parent, const FieldStyle& style, const Place& place);

/// What the checks of a player's name or message need to know of it.
struct PlayerText {
    static constexpr int kShortestName = 2;
    static constexpr int kLongestName = 10;
    /// What the player is told of a refused character.
    static constexpr const char* kRefusal =
        "登録できない文字が\n含まれています。\n\n絵文字などの特殊文字は\n入力できません。";

    explicit PlayerText(const std::string& text);

    bool hasNameLength() const { return characters >= kShortestName && characters <= kLongestName; }

    int characters = 0;
    /// Whether it holds a character of four bytes, such as an emoji.
    bool hasRefusedCharacter = false;
};
