/*
 * Takes a hand-over ID and password, checks them and asks the server to move the account to this
 * device. decide() makes the checks and sends the request, and report() shows the result.
 * `inputLocked` is set from the request until the layer is gone, so neither button acts in that
 * time. The layer has to be a child of the title's node, where report() looks for the hand-over
 * button.
 */
#include "Classes/launch/RestoreLayer.h"

#include "Classes/launch/HandOverPassword.h"
#include "Classes/launch/TitleScene.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqSound.h"
#include "Classes/net/ZqApiAuth.h"
#include "Classes/ui/AlertView.h"
#include "Classes/ui/Motions.h"
#include "Classes/ui/TextField.h"

namespace {

constexpr const char* kTitle = "データ引き継ぎ";
constexpr int kFormTag = 255;
constexpr int kIdLength = 10;

}  // namespace

bool RestoreLayer::init() {
    setContentSize(designSize());
    return true;
}

void RestoreLayer::onEnter() {
    Layer::onEnter();
    addDimmer(this, 200, kFormTag);
    fadeIn(addLabel(this,
                    "<< データ引き継ぎ >>\n\nデータ引き継ぎIDと事前に設定した\n引き継ぎパスワードを入力して\n"
                    "データ引き継ぎをすることができます。\n\n\n- データ引き継ぎID -\n\n\n\n- 引き継ぎパスワード -",
                    {.size = 30}, at::centre(0, 200).z(30).tag(kFormTag)));
    addFields();
    fadeInSafe(addBlueButton(
        this, "決 定", [this] { decide(); }, at::centre(180, -300).z(30).tag(kFormTag)));
    fadeInSafe(addRedButton(
        this, "もどる", [this] { goBack(); }, at::centre(-180, -300).z(30).tag(kFormTag)));
    swallowTouches();
}

void RestoreLayer::addFields() {
    const auto addField = [this](const char* placeholder, int length, EditBox::InputMode mode, float y) {
        return addEditBox(
            this,
            {.size = {300, 50}, .placeholder = placeholder, .placeholderSize = 26, .maxLength = length, .mode = mode},
            at::centre(0, y).z(20).tag(kFormTag));
    };
    // The blank lines in the form's text leave room for the fields at these heights.
    idBox = addField("データ引き継ぎID", kIdLength, EditBox::InputMode::EmailAddress, 90);
    passwordBox = addField(handOverPassword::kPlaceholder, handOverPassword::kLength, EditBox::InputMode::Numeric, -40);
}

void RestoreLayer::decide() {
    if (inputLocked) return;
    const std::string id = idBox->getText();
    const std::string password = passwordBox->getText();
    // With either field empty there is a sound but no message.
    if (id.empty() || password.empty()) return ZqSound::playSE(Se::Back);
    // Counts characters and comes before the digit check: "12345" is refused for its length,
    // "12a456" for its letter. The ID is not checked here beyond being filled in.
    if (PlayerText(password).characters != handOverPassword::kLength) {
        return refuse("データ引き継ぎ設定", handOverPassword::kWrongLength);
    }
    if (!Zq::isDigit(password)) return refuse(kTitle, handOverPassword::kNotDigits);

    // Not released when the reply comes, because the layer closes after a failure too.
    inputLocked = true;
    ZqSound::playSE(Se::Decide);
    ZqApiAuth::restore(id, password, whileAlive(this, [this](ApiStatus status) { report(status); }));
}

void RestoreLayer::refuse(const std::string& title, const std::string& message) {
    ZqSound::playSE(Se::Error);
    AlertView::tell(this, title, message);
}

void RestoreLayer::report(ApiStatus status) {
    if (status.ok()) {
        // The account that was moved here counts as past the tutorial.
        Zq::setTutorialNo(TutorialNo::Done);
        // The button may be absent, in which case there is nothing to fade out.
        if (auto* button = getParent()->getChildByTag<SpriteMenu>(TitleScene::kHandOverButtonTag)) {
            button->runActionSafe(act::seq(act::fadeOut(0.2), act::removeSelf()));
        }
    }
    // Closing this alert closes the form whatever the result, so another try means opening it
    // again from the title.
    AlertView::tell(this, kTitle,
                    status.ok() ? "データの引き継ぎが\n正常に完了しました！"
                                : "データの引き継ぎが\nできませんでした。\n\nデータ引き継ぎIDまたは\n"
                                  "引き継ぎパスワードが\n間違っている可能性があります。",
                    [this] { onExitTrasition(); });
}

void RestoreLayer::goBack() {
    if (inputLocked) return;
    ZqSound::playSE(Se::Back);
    onExitTrasition();
}

void RestoreLayer::onExitTrasition() {
    // Also needed when the player goes back: it blocks both buttons for the 0.1 seconds until the
    // layer is removed.
    inputLocked = true;
    runAction(act::seq(act::wait(0.1), act::removeSelf()));
}
