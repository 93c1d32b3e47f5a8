#include "platform/scene/TextInput.h"

#include <utility>

namespace engine {

namespace {
TextReceiver* current = nullptr;
bool composing = false;
// Some input methods report the end of a conversion first, and then the key that ended it.
bool justComposed = false;
std::function<void(const Rect*)> focusObserver;

void handOver(TextReceiver* receiver, const Rect* area) {
    TextReceiver* previous = std::exchange(current, receiver);
    // A conversion and the key that ended it belong to the receiver that had them. Left set, they would keep the keys
    // from the next one wherever no batch of window events ends, as in a test.
    composing = false;
    justComposed = false;
    if (previous && previous != receiver) previous->focusLost();
    if (focusObserver) focusObserver(area);
}
}  // namespace

void TextInput::focus(TextReceiver* receiver, const Rect& area) {
    handOver(receiver, &area);
}

void TextInput::blur(TextReceiver* receiver) {
    if (receiver && receiver == current) handOver(nullptr, nullptr);
}

TextReceiver* TextInput::focused() {
    return current;
}

void TextInput::commit(const std::string& text) {
    justComposed |= std::exchange(composing, false);
    if (current) current->insertText(text);
}

void TextInput::compose(const std::string& text) {
    justComposed |= std::exchange(composing, !text.empty());
    if (current) current->setComposition(text);
}

void TextInput::press(EditKey key) {
    if (current && !composing && !justComposed) current->pressKey(key);
}

void TextInput::endOfEvents() {
    justComposed = false;
}

void TextInput::setFocusObserver(std::function<void(const Rect*)> observer) {
    focusObserver = std::move(observer);
}

}  // namespace engine
