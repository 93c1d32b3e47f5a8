#pragma once

#include <functional>
#include <string>

#include "platform/scene/Layer.h"

namespace engine {

/// The store's confirmation, which slides up over the game. It says that no real money is involved, and answers once.
class StoreSheet final : public Layer {
public:
    using Answer = std::function<void(bool bought)>;

    /// Shows a sheet above every scene.
    static void show(const std::string& productId, Answer answer);
    StoreSheet(const std::string& productId, Answer answer);

private:
    void addButton(const std::string& caption, Rgba fill, Color ink, float x, bool buys);
    void close(bool bought);

    Node* panel_;
    Answer answer_;
    bool ready_ = false;
};

}  // namespace engine
