#pragma once

#include <string>

#include "platform/scene/Node.h"
#include "platform/scene/TextInput.h"

namespace engine {

class Label;

/// A one-line text field on a stretched picture, anchored at its centre. A tap gives it the keyboard; Enter, Escape or
/// a touch anywhere else takes the keyboard away. Its children fade with it.
class EditBox final : public Node, private TextReceiver {
public:
    enum class InputMode {
        SingleLine,
        EmailAddress,  ///< printable ASCII without spaces
        Numeric,       ///< digits
    };

    static EditBox* create(Size size, const std::string& background);
    EditBox(Size size, const std::string& background);
    ~EditBox() override;

    /// The placeholder takes the same size unless it is given its own.
    void setFont(const std::string& file, float size);
    void setFontColor(Color color);
    void setPlaceHolder(const std::string& text);
    void setPlaceholderFontSize(float size);
    void setPlaceholderFontColor(Rgba color);
    /// In characters.
    void setMaxLength(int length) { maxLength_ = static_cast<std::size_t>(length); }
    /// The ASCII modes take full-width letters and digits as their plain forms.
    void setInputMode(InputMode mode) { mode_ = mode; }

    void setText(const std::string& text);
    /// UTF-8, without any unconfirmed composition.
    std::string getText() const;

    void onExit() override;

private:
    void insertText(const std::string& text) override;
    void setComposition(const std::string& text) override;
    void pressKey(EditKey key) override;
    void focusLost() override;

    void focusAt(Vec2 location);
    bool accepts(char32_t character) const;
    void remakeLabels();
    void refresh();
    std::u32string printable(std::u32string characters) const;
    float widthOf(const std::u32string& characters) const;

    std::u32string text_;
    std::u32string composition_;
    std::size_t caret_ = 0;
    std::size_t maxLength_ = std::u32string::npos;
    InputMode mode_ = InputMode::SingleLine;

    std::string font_;
    float fontSize_ = 30;
    Color fontColor_;
    std::string placeholder_;
    float placeholderSize_ = 0;
    Rgba placeholderColor_{166, 166, 166, 255};

    /// Holds the text and its marks, and slides to keep the caret in sight.
    Node* line_;
    Node* caretMark_;
    Node* compositionMark_;
    Label* label_ = nullptr;
    Label* placeholderLabel_ = nullptr;
    /// While the box has the keyboard: a node above every scene that notices a touch elsewhere.
    RefPtr<Node> watcher_;
};

}  // namespace engine
