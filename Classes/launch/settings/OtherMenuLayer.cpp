/*
 * Builds a menu whose entries change the screen, push a dialog, open a web page or ask before
 * going back to the title. The credits entry also counts its taps, and every sixth one offers to
 * clear the downloads instead of showing the page.
 */
#include "Classes/launch/settings/OtherMenuLayer.h"

#include "Classes/launch/Pages.h"
#include "Classes/launch/settings/RestoreSettingLayer.h"
#include "Classes/launch/settings/UserSettingLayer.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/net/ZqResouce.h"
#include "Classes/shop/friends/FriendMenuLayer.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/WebDialog.h"

namespace {

/// The hidden way to mend damaged downloads: this many taps on the credits offer the reset.
constexpr int kTapsForReset = 6;

}  // namespace

bool OtherMenuLayer::init() {
    // Set ahead of the base class's init, so that the id is already in place when that runs.
    screenId = ScreenId::OtherMenu;
    return MainLayers::init();
}

void OtherMenuLayer::onEnterTrasition(Callback done) {
    addTitle("メニュー");
    addMenu({
        {"フレンド", [this] { scene->changeLayer(FriendMenuLayer::create()); }},
        {"ユーザー情報変更", [this] { scene->changeLayer(UserSettingLayer::create()); }},
        {"イベント情報", [this] { showWebPage(page::kEvents); }},
        {"データ引き継ぎ設定", [this] { pushModal(RestoreSettingLayer::create(), z::Modal); }},
        {"ヘルプ", [this] { showHelp(); }},
        {"クレジット", [this] { tapCredits(); }},
        {"コピーライト", [this] { showWebPage(page::kRights); }},
        {"利用規約", [this] { showWebPage(page::kTerms); }},
        {"タイトルに戻る", [this] { ask("タイトルに戻る", "タイトルに戻りますか？", Zq::goTitleScene); }},
    });
    MainLayers::onEnterTrasition(std::move(done), 0.24f);
}

void OtherMenuLayer::showHelp() {
    WebDialog* dialog = WebDialog::create();
    dialog->enableBackButton();
    pushModal(dialog, z::WebDialog);
    dialog->loadResoucePage(page::kHelp);
}

void OtherMenuLayer::tapCredits() {
    // The count goes from 1 to 5 and wraps to 0 on the sixth tap. Counting then starts afresh even
    // if the player declines the reset.
    creditsTapCount = (creditsTapCount + 1) % kTapsForReset;
    if (creditsTapCount == 0) return _resetResouce();
    showWebPage(page::kCredits);
}

void OtherMenuLayer::_resetResouce() {
    ask("リセット", "リソースデータを\nリセットしますか？\n\nリセット後、タイトルに\n戻ります。", [] {
        ZqResouce::removeDirectoryAll();
        ZqData& data = *ZqData::getInstance();
        // The downloaded files are gone, so the stored patch version must not go on claiming them.
        // It is saved before the title scene takes over.
        data.patchVersion = 0;
        data.saveWithParam();
        Zq::goTitleScene();
    });
}
