#pragma once

#include "Classes/ui/MainLayers.h"

namespace engine {
class EditBox;
}

/// The modal screen in which the player types a room's word: up to six digits. It remembers the last one accepted.
class QuestSearchLayer final : public MainLayers {
public:
    using WordCallback = std::function<void(const std::string& word)>;

    static QuestSearchLayer* create() { return createNode<QuestSearchLayer>(); }
    /// Shows it over a screen of the hub. The word is dropped if that screen is gone or busy by then.
    static void askOver(MainLayers* opener, WordCallback onWord);

    void onEnter() override;
    void onEnterTrasitionModal(float delay) override;
    using MainLayers::onExitTrasition;
    void onExitTrasition();

    WordCallback wordCallback;

private:
    void decide();

    EditBox* field_ = nullptr;
};
