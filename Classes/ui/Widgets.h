#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <string>

#include "Classes/ui/Layout.h"
#include "Classes/ui/SpriteMenu.h"
#include "platform/scene/NineSlice.h"

/// Where a node goes in its parent, e.g. `at::top(-10, -30, 1).z(102).tag(kAutoFadeTag).anchor(1, 1)`.
class Place final {
public:
    enum class From { Centre, Top, Bottom };

    Place(From from, float x, float y, float ratio) : from_(from), x_(x), y_(y), ratio_(ratio) {}

    [[nodiscard]] Place z(int order) const;
    [[nodiscard]] Place tag(int value) const;
    [[nodiscard]] Place anchor(float x, float y) const;

    void add(Node* parent, Node* node) const;

private:
    From from_;
    float x_;
    float y_;
    float ratio_;
    int z_ = 0;
    int tag_ = ::tag::None;
    std::optional<Vec2> anchor_;
};

/// The arguments are those of setPositionCP, setPositionTP and setPositionBP.
namespace at {
inline Place centre(float x = 0, float y = 0, float ratio = 0.5f) {
    return {Place::From::Centre, x, y, ratio};
}
inline Place top(float x = 0, float y = 0, float ratio = 0.5f) {
    return {Place::From::Top, x, y, ratio};
}
inline Place bottom(float x = 0, float y = 0, float ratio = 0.5f) {
    return {Place::From::Bottom, x, y, ratio};
}
}  // namespace at

/// A label's outline; width 0 is none.
struct Outline {
    Rgba color{0, 0, 0, 255};
    int width = 0;
};

/// How a label looks, e.g. `{.size = 28, .align = Align::Left, .outline = {{40, 40, 20, 250}, 3}}`.
struct TextStyle {
    float size = 30;
    Align align = Align::Center;
    Color color{255, 255, 255};
    Outline outline{};
    bool numerals = false;  ///< In the numeral font.
};

constexpr Rgba kBlueButtonOutline{100, 100, 180, 255};
constexpr Rgba kRedButtonOutline{200, 140, 140, 255};

/// A button's handler, written with or without the button as its argument.
class Tap final {
public:
    Tap() = default;
    template <std::invocable<SpriteMenu*> Handler>
    Tap(Handler handler) : callback_(std::move(handler)) {}
    template <std::invocable Handler>
    Tap(Handler handler) : callback_([handler = std::move(handler)](SpriteMenu*) mutable { handler(); }) {}

    const SpriteMenu::Callback& callback() const { return callback_; }

private:
    SpriteMenu::Callback callback_;
};

/// Adds and places any node. Null, which the icon factories may give, is passed through.
template <class T>
T* addNode(Node* parent, T* node, const Place& place) {
    if (node) place.add(parent, node);
    return node;
}

Label* makeLabel(const std::string& text, const TextStyle& style);
/// Has the letters of a label that a coming screen makes drawn ahead, while the screen before it still shows.
void prepareLabel(const std::string& text, const TextStyle& style);
Label* addLabel(Node* parent, const std::string& text, const TextStyle& style, const Place& place);

/// `picture` is a frame of a sheet or an image file, here and for the buttons.
Sprite* addSprite(Node* parent, const std::string& picture, const Place& place);

/// One of the 60 x 60 nine-slice pictures, stretched to `size`. Its children fade with it.
NineSlice* addPanel(Node* parent, const std::string& file, Size size, const Place& place);

SpriteMenu* addButton(Node* parent, const std::string& picture, const Tap& tap, const Place& place);
/// A button with a centred caption.
SpriteMenu* addButton(Node* parent, const std::string& picture, const std::string& caption, const TextStyle& style,
                      const Tap& tap, const Place& place);
/// The large blue "yes" and red "no" buttons. `raise` lifts the caption above the centre.
SpriteMenu* addBlueButton(Node* parent, const std::string& caption, const Tap& tap, const Place& place,
                          float captionSize = 40, float raise = 0);
SpriteMenu* addRedButton(Node* parent, const std::string& caption, const Tap& tap, const Place& place,
                         float captionSize = 40, float raise = 0);

/// A black layer of the parent's size at z 1, which fades to `opacity`.
LayerColor* addDimmer(Node* parent, int opacity, int tag = kAutoFadeTag, float seconds = 0.2f);

/// Makes the children of `node` take its colour and its opacity.
void cascadeLook(Node* node);
