/*
 * Puts up a form for the player's name and hands the name to `nameCallback` once it has passed the
 * checks and been confirmed. The layer stays open after that, so its owner can keep it until the
 * registration is answered.
 */
#include "Classes/launch/RegistNameLayer.h"

#include "Classes/ui/AlertView.h"
#include "Classes/ui/Motions.h"
#include "Classes/ui/TextField.h"

namespace {

constexpr const char* kTitle = "なまえ入力";

}  // namespace

bool RegistNameLayer::init() {
    setContentSize(designSize());
    return true;
}

void RegistNameLayer::onEnter() {
    Layer::onEnter();
    addDimmer(this, 180);
    fadeIn(addLabel(this, "プレイヤーのなまえを入力してください。\nあとから変更も可能です。", {.size = 30},
                    at::centre(0, 250).z(30).tag(kAutoFadeTag)));
    nameBox = addEditBox(
        this,
        {.size = {400, 60}, .placeholder = "なまえ", .faintPlaceholder = true, .maxLength = PlayerText::kLongestName},
        at::centre(0, 100).z(20).tag(kAutoFadeTag));
    fadeInSafe(addBlueButton(
        this, "決 定", [this] { decide(); }, at::centre(0, -100).z(30).tag(kAutoFadeTag)));
    swallowTouches();
}

void RegistNameLayer::decide() {
    const std::string name = nameBox->getText();
    // An empty box is passed over without a message.
    if (name.empty()) return;
    const PlayerText text(name);
    if (!text.hasNameLength()) {
        AlertView::tell(this, kTitle, "なまえは\n2文字以上 10文字以内\nで入力してください。");
    } else if (text.hasRefusedCharacter) {
        AlertView::tell(this, kTitle, PlayerText::kRefusal);
    } else {
        // The lambda holds its own copy of the name, so what the player confirms is what the
        // callback gets, whatever the box holds by then.
        AlertView::ask(this, kTitle, fmt::format("なまえは\n\n「{}」\n\nでよろしいですか？", name), [this, name] {
            if (nameCallback) nameCallback(name);
        });
    }
}
