#include "Classes/model/ZqData.h"
#include "Classes/ui/Layout.h"
#include "tests/support/Journey.h"

namespace {

using FormTags = Journey;

/// A part of a form, found by its text, or by the text of a label on it.
struct Part {
    std::string text;
    bool carriesIt;  ///< The part is the node that the label lies on.
    int z;
    int tag;
};

void expectParts(Player& player, const std::vector<Part>& parts) {
    for (const Part& part : parts) {
        Node* label = player.waitFor(part.text);
        const Node* node = part.carriesIt ? label->getParent() : label;
        EXPECT_EQ(node->getLocalZOrder(), part.z) << part.text << (part.carriesIt ? " (carrier)" : "");
        EXPECT_EQ(node->getTag(), part.tag) << part.text << (part.carriesIt ? " (carrier)" : "");
    }
}

void openOther(Player& player, const std::string& entry) {
    player.openMenu(Player::Menu::Other);
    player.tap(entry);
    player.settle();
}

/// Every part of the profile form and of the friend search bears the tag of the nodes that fade when the screen goes.
TEST_F(FormTags, MarkEveryPartToFadeWithTheScreen) {
    const auto account = server.makeAccount();
    play([&](Player& player) {
        player.logIn(account);
        openOther(player, "ユーザー情報変更");
        expectParts(player, {
                                {"ユーザー情報を変更します。", true, z::Content, kAutoFadeTag},
                                {"ユーザー情報を変更します。", false, 30, kAutoFadeTag},
                                {"ユーザーの名前", true, 20, kAutoFadeTag},
                                {"ユーザーの名前", false, 32, kAutoFadeTag},
                                {"※2文字以上、10文字まで入力可能です。", false, 32, kAutoFadeTag},
                                {"一言メッセージ", true, 20, kAutoFadeTag},
                                {"一言メッセージ", false, 32, kAutoFadeTag},
                                {"※14文字まで入力可能です。", false, 32, kAutoFadeTag},
                                {"登 録", true, 30, kAutoFadeTag},
                            });
        player.shot("profile");

        player.openMenu(Player::Menu::Other);
        player.tap("フレンド");
        player.tap("フレンド検索");
        player.settle();
        expectParts(player, {
                                {"あなたのID", true, 29, kAutoFadeTag},
                                {"あなたのID", false, 30, kAutoFadeTag},
                                {ZqData::getInstance()->UPID, false, 30, kAutoFadeTag},
                                {"お友達のIDで検索して", true, 20, kAutoFadeTag},
                                {"お友達のIDで検索して", false, 32, kAutoFadeTag},
                                {"※半角数字9桁入力可能です。", false, 32, kAutoFadeTag},
                                {"検 索", true, 30, kAutoFadeTag},
                            });
        // The panel that all of them lie on goes with the screen too.
        const Node* panel = player.waitFor("検 索")->getParent()->getParent();
        EXPECT_EQ(panel->getLocalZOrder(), 10);
        EXPECT_EQ(panel->getTag(), kAutoFadeTag);
        player.shot("friend-search");
    });
}

}  // namespace
