#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Layer.h"

namespace engine {

/// The store's confirmation, which slides up over the game. It says that no real money is involved, and answers once.
class StoreSheet final : public Layer {
public:
    using Answer = std::function<void(bool bought)>;

    /// Shows a sheet above every scene.
    static void show(const std::string& productId, Answer answer);
    StoreSheet(const std::string& productId, Answer answer);

    void update(float seconds) override;

private:
    void layOut();
    void addText(Node* parent, const std::string& text, const char* font, float size, Color color, float fromTop);
    void addButton(const std::string& caption, Rgba fill, Color ink, float x, bool buys);
    void close(bool bought);

    Node* shade_;
    Node* panel_;
    /// Place the texts and the buttons, after the panel has taken the screen's width.
    std::vector<std::function<void()>> placements_;
    Answer answer_;
    bool ready_ = false;
};

}  // namespace engine
