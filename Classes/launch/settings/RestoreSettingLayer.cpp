/*
 * Shows the hand-over ID and, below it, either a form for the password or a mask of the one
 * already set. refreshDisplay clears the screen and rebuilds it from the user record, on entry and
 * again when the message about the server's answer is closed. decide checks the entry locally and
 * sends it only if both checks pass.
 */
#include "Classes/launch/settings/RestoreSettingLayer.h"

#include "Classes/launch/HandOverPassword.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqSound.h"
#include "Classes/net/ZqApiAuth.h"
#include "Classes/ui/AlertView.h"
#include "Classes/ui/Motions.h"

namespace {

constexpr const char* kTitle = "データ引き継ぎ設定";
constexpr TextStyle kHeadingStyle{.size = 30, .color = {240, 235, 200}};
constexpr TextStyle kValueStyle{.size = 33, .outline = {{255, 255, 255, 255}, 1}};

Place inColumn(float y) {
    return at::centre(0, y).z(30).tag(kAutoFadeTag);
}

std::string masked(const std::string& password) {
    std::string mask;
    // Adds one mark for each character as PlayerText counts them, so a password of six digits
    // shows six marks.
    for (int left = PlayerText(password).characters; left > 0; --left) mask += "＊";
    return mask;
}

}  // namespace

void RestoreSettingLayer::onEnter() {
    MainLayers::onEnter();
    swallowTouches();
}

// The delay passed in is ignored; the entrance is given 0.2.
void RestoreSettingLayer::onEnterTrasitionModal(float) {
    refreshDisplay();
    MainLayers::onEnterTrasitionModal(0.2f);
}

// This overload takes no callback and leaves by the modal exit, matching the way the menu pushes
// this screen.
void RestoreSettingLayer::onExitTrasition() {
    onExitTrasitionModal(0.2f);
}

void RestoreSettingLayer::refreshDisplay() {
    // ZqData must hold a user before this screen is shown.
    const ZqObjUser& user = *ZqData::getInstance()->user;
    removeAllChildren();
    // The box was one of the children just removed, so the old pointer must not be kept. It is set
    // again only if the form is added.
    editBox = nullptr;
    addDimmer(this, 200);
    addText(
        "<< データ引き継ぎ設定 >>\n\nデータ引き継ぎIDと事前に設定した\n引き継ぎパスワードを使用して\n"
        "データを引き継ぎすることができます。",
        {.size = 30, .color = {220, 220, 220}}, 400);
    addText("- データ引き継ぎID -", kHeadingStyle, 220);
    addText(user.restoreId, kValueStyle, 170);
    addText("- 引き継ぎパスワード -", kHeadingStyle, 100);
    if (user.restorePassword.empty()) {
        addPasswordForm();
    } else {
        addText(masked(user.restorePassword), kValueStyle, 30);
    }
    const Tap back = [this] {
        ZqSound::playSE(Se::Back);
        onExitTrasition();
    };
    fadeInSafe(addRedButton(this, "もどる", back, inColumn(-350)));
}

void RestoreSettingLayer::addText(const std::string& text, const TextStyle& style, float y) {
    fadeIn(addLabel(this, text, style, inColumn(y)));
}

void RestoreSettingLayer::addPasswordForm() {
    addText("パスワードを設定してください。\n（6文字の数字のみ使用可）", {.size = 30, .color = {255, 150, 150}}, 30);
    editBox = addEditBox(this,
                         {.size = {300, 50},
                          .placeholder = handOverPassword::kPlaceholder,
                          .placeholderSize = 26,
                          .maxLength = handOverPassword::kLength,
                          .mode = EditBox::InputMode::Numeric},
                         inColumn(-70).z(20));
    const Tap submit = [this] { decide(); };
    fadeInSafe(addBlueButton(this, "決 定", submit, inColumn(-180)));
}

void RestoreSettingLayer::decide() {
    // Only the form's own button leads here, so the edit box exists.
    const std::string password = editBox->getText();
    // A refusal of the form stays on this screen; the server's answer goes to the hub.
    const auto refuseHere = [this](const char* message) {
        ZqSound::playSE(Se::Error);
        AlertView::tell(this, kTitle, message);
    };
    // size() counts bytes, not characters: six full-width digits take 18 bytes in UTF-8 and are
    // refused as a wrong length.
    if (password.size() != handOverPassword::kLength) return refuseHere(handOverPassword::kWrongLength);
    if (!Zq::isDigit(password)) return refuseHere(handOverPassword::kNotDigits);

    ZqSound::playSE(Se::Decide);
    ZqDataStore& counters = *ZqDataStore::getInstance();
    // Written only while the stored value is below 1, so later tries leave it alone. It is set
    // before the request and therefore does not depend on the server's answer.
    if (counters.getData(ZqDataStore::kChangeKeySetting) < 1) counters.setDataCash(ZqDataStore::kChangeKeySetting, 1);
    const auto report = [this](ApiStatus status) {
        // Success and failure both lead to refreshDisplay once the message is closed. The user
        // record then decides between the mask and an empty form.
        tell(kTitle,
             status.ok() ? "引き継ぎパスワードが\n設定されました！" : "データの引き継ぎ設定が\nできませんでした。",
             [this] { refreshDisplay(); });
    };
    ZqApiAuth::setCpass(password, underLoading(report));
}
