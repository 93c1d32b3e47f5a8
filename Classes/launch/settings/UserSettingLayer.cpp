/*
 * Shows a form with the player's name and message, filled in from the user record. The button
 * starts check, which refuses a bad entry with a message or asks the player to confirm both texts.
 * Only after that does save pass them to textCallback, if it is set, and send them to the server.
 * The header is updated when the server has accepted them.
 */
#include "Classes/launch/settings/UserSettingLayer.h"

#include "Classes/launch/settings/OtherMenuLayer.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqSound.h"
#include "Classes/net/ZqApiSetting.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/Motions.h"

namespace {

constexpr const char* kTitle = "ユーザー情報変更";
constexpr const char* kNameTitle = "名前入力";
constexpr const char* kMessageTitle = "メッセージ入力";
constexpr int kLongestMessage = 14;

/// An edit box under its heading.
EditBox* addField(Node* panel, const char* heading, const char* placeholder, int maxLength, float y) {
    // The heading is a child of the box and 70 above its centre, so a box at 130 has its heading
    // at 200 in the panel.
    EditBox* box = addEditBox(panel,
                              {.size = {500, 60},
                               .frame = "100/301.png",
                               .fontSize = 32,
                               .placeholder = placeholder,
                               .placeholderSize = 26,
                               .faintPlaceholder = true,
                               .maxLength = maxLength},
                              at::centre(0, y).z(20).tag(kAutoFadeTag));
    // The heading and any hint are children of the box, and without this they would not follow its
    // opacity when it fades.
    box->setCascadeOpacityEnabled(true);
    addLabel(box, heading, {.size = 32, .outline = {{50, 50, 50, 255}, 3}}, at::centre(0, 70).z(32).tag(kAutoFadeTag));
    return box;
}

}  // namespace

void UserSettingLayer::onEnterTrasition(Callback done) {
    addTitle(kTitle);
    addBackButtonTo<OtherMenuLayer>();
    addForm();
    MainLayers::onEnterTrasition(std::move(done), 0.2f);
}

void UserSettingLayer::onExitTrasition(Callback done) {
    MainLayers::onExitTrasition(std::move(done), 0.15f);
}

void UserSettingLayer::addForm() {
    const ZqObjUser& user = *ZqData::getInstance()->user;
    Node* panel = addPanel(this, "100/301.png", {600, 700}, at::centre().z(z::Content).tag(kAutoFadeTag));
    fadeIn(panel);
    addLabel(panel, "ユーザー情報を変更します。", {.size = 30}, at::top(0, -50).z(30).tag(kAutoFadeTag));

    nameBox = addField(panel, "ユーザーの名前", "名前を入力してください", PlayerText::kLongestName, 130);
    // Both boxes start with the stored texts, so a field the player leaves alone is sent back as
    // it was.
    nameBox->setText(user.name);
    addLabel(nameBox, "※2文字以上、10文字まで入力可能です。", {.size = 24}, at::centre(0, -65).z(32).tag(kAutoFadeTag));

    messageBox = addField(panel, "一言メッセージ", "一言メッセージを入力してください", kLongestMessage, -110);
    messageBox->setText(user.message);
    addLabel(messageBox, "※マルチの募集部屋で表示されるメッセージです。\n※14文字まで入力可能です。", {.size = 24},
             at::centre(0, -75).z(32).tag(kAutoFadeTag));

    const Tap submit = [this] { check(); };
    fadeInSafe(addBlueButton(panel, "登 録", submit, at::bottom().z(30).tag(kAutoFadeTag)));
}

void UserSettingLayer::check() {
    const std::string name = nameBox->getText();
    const std::string message = messageBox->getText();
    const PlayerText nameText(name);
    const PlayerText messageText(message);
    // The checks stop at the first failure, the name before the message, so the player sees one
    // refusal at a time. An empty message passes, since only the name has a lower limit.
    if (!nameText.hasNameLength()) return refuse(kNameTitle, "名前は\n2文字以上、10文字以内で\n入力してください。");
    if (nameText.hasRefusedCharacter) return refuse(kNameTitle, PlayerText::kRefusal);
    // Characters count here, not bytes: fourteen kana take 42 bytes in UTF-8 and are still
    // accepted.
    if (messageText.characters > kLongestMessage) {
        return refuse(kMessageTitle, "メッセージは\n14文字以内で入力してください。");
    }
    if (messageText.hasRefusedCharacter) return refuse(kMessageTitle, PlayerText::kRefusal);

    ZqSound::playSE(Se::Decide);
    // The callback copies both strings, because the player answers after this method has returned
    // and its locals are gone.
    ask(kTitle, fmt::format("名前は\n「{}」\n\n一言メッセージは\n「{}」\n\nでよろしいですか？", name, message),
        [this, name, message] { save(name, message); });
}

void UserSettingLayer::save(const std::string& name, const std::string& message) {
    // The two calls differ only in their order, name first, so a listener has to count them. They
    // come before the request and say nothing about its success.
    if (textCallback) {
        textCallback(name);
        textCallback(message);
    }
    // No second request is sent while the screen is busy.
    if (busy) return;
    const auto onReply = [this](ApiStatus status) {
        if (!status.ok()) return;
        tell(kTitle, "ユーザー情報変更しました！");
        scene->updateHeader();
    };
    ZqApiSetting::confirm(name, message, underLoading(onReply));
}
