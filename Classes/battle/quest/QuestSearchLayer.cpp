/*
 * Asks for a room's word in a modal and passes it to whoever opened it: the room list searches
 * with it, and the confirmation screen uses it for a new room. askOver ties the callback to the
 * opener and shows the modal. On confirmation the text is checked, stored in the preferences and
 * handed over, and then the modal closes.
 */
#include "Classes/battle/quest/QuestSearchLayer.h"

#include "Classes/model/Zq.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/Motions.h"
#include "Classes/ui/TextField.h"
#include "platform/core/Preferences.h"

namespace {

constexpr const char* kWordKey = "ZqAPP16_KEY_QUEST_WORD";
constexpr const char* kTitle = "あいことば";
constexpr int kMaxDigits = 6;

}  // namespace

void QuestSearchLayer::askOver(MainLayers* opener, WordCallback onWord) {
    QuestSearchLayer* entry = create();
    entry->wordCallback = whileAlive(opener, [opener, onWord = std::move(onWord)](const std::string& word) {
        if (!opener->busy) onWord(word);
    });
    opener->scene->pushModalLayer(entry, z::Modal);
}

void QuestSearchLayer::onEnter() {
    MainLayers::onEnter();
    addDimmer(this, 180);
    swallowTouches();
}

void QuestSearchLayer::onEnterTrasitionModal(float /*delay*/) {
    fadeIn(addLabel(this, "あいことばを6文字以内で入力してください。\n数字のみ入力できます。", {.size = 30},
                    at::centre(0, 250).z(30).tag(kAutoFadeTag)));
    field_ = addEditBox(this,
                        {.size = {300, 50},
                         .placeholder = kTitle,
                         .faintPlaceholder = true,
                         .maxLength = kMaxDigits,
                         .mode = EditBox::InputMode::Numeric},
                        at::centre(0, 100).z(20).tag(kAutoFadeTag));
    // Starts with the stored word, so that the same one can be confirmed again without typing.
    field_->setText(Preferences::getString(kWordKey));

    fadeInSafe(addBlueButton(this, "決 定", guarded(Se::Decide, [this] { decide(); }),
                             at::centre(180, -100).z(30).tag(kAutoFadeTag)));
    fadeInSafe(addRedButton(this, "もどる", guarded(Se::Back, [this] { onExitTrasition(); }),
                            at::centre(-180, -100).z(30).tag(kAutoFadeTag)));
    MainLayers::onEnterTrasitionModal(0.2f);
}

void QuestSearchLayer::decide() {
    if (!wordCallback) return onExitTrasition();
    const std::string word = field_->getText();
    // An empty field keeps the modal open and passes nothing on, so the opener keeps the word it
    // had.
    if (word.empty()) return;
    // The digits are checked here as well, rather than resting on the field's numeric input mode
    // alone.
    if (!Zq::isDigit(word)) return refuse(kTitle, "あいことばは数字のみで\n入力してください。");
    // The word is stored before the callback runs, so it is remembered even if the opener drops
    // it. Closing comes last, because the callback belongs to this screen.
    Preferences::set(kWordKey, word);
    wordCallback(word);
    onExitTrasition();
}

void QuestSearchLayer::onExitTrasition() {
    onExitTrasitionModal(0.15f);
}
