#pragma once

#include <functional>
#include <string>

#include "platform/core/Geometry.h"

namespace engine {

enum class EditKey { Backspace, Delete, Left, Right, Home, End, Enter, Escape };

/// What takes the keyboard. It must give the focus up before it is destroyed.
class TextReceiver {
public:
    /// Typed, converted or pasted text; it replaces any composition.
    virtual void insertText(const std::string& text) = 0;
    /// The input method's unconfirmed text; empty when it ends.
    virtual void setComposition(const std::string& text) = 0;
    virtual void pressKey(EditKey key) = 0;
    /// Another receiver, or none, has the keyboard now.
    virtual void focusLost() = 0;

protected:
    ~TextReceiver() = default;
};

/// Routes the keyboard to one receiver. Keys that the input method uses, such as the Enter that confirms a conversion,
/// are not passed on.
class TextInput final {
public:
    /// `area`, in scene coordinates, is where the input method shows its candidates.
    static void focus(TextReceiver* receiver, const Rect& area);
    /// Does nothing unless `receiver` has the focus.
    static void blur(TextReceiver* receiver);
    static TextReceiver* focused();

    // What the window, or a test, reports.
    static void commit(const std::string& text);
    static void compose(const std::string& text);
    static void press(EditKey key);
    /// Ends one batch of window events.
    static void endOfEvents();

    /// Tells the window when to switch the input method on (with the area) and off (null).
    static void setFocusObserver(std::function<void(const Rect*)> observer);
};

}  // namespace engine
