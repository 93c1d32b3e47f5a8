/*
 * Offers five sort orders and five element toggles for a creature list. Each tap writes straight
 * into that list's setting, and the buttons are repainted from it. The base class handles
 * confirming, which reaches the list through refreshList().
 */
#include "Classes/ui/list/MobListSetting.h"

#include <array>

#include "Classes/model/Sounds.h"

namespace {

struct SortButton {
    MobSort::Option option;
    const char* picture;
    const char* caption;
    Rgba outline;
    Vec2 position;
};

constexpr std::array<SortButton, 5> kSortButtons{{
    {MobSort::kRarityDown, "100.065.png", "レア", {120, 70, 30}, {-110, -220}},
    {MobSort::kNewest, "100.065.png", "入手", {120, 70, 30}, {110, -220}},
    {MobSort::kAttackDown, "100.062.png", "攻撃", {130, 30, 30}, {-200, -320}},
    {MobSort::kDefenceDown, "100.063.png", "防御", {30, 30, 130}, {0, -320}},
    {MobSort::kHpDown, "100.064.png", "体力", {30, 130, 30}, {200, -320}},
}};
constexpr int kFirstSortTag = 30;
constexpr int kElementCount = 5;

}  // namespace

MobListSetting* MobListSetting::create(MobListView* listView) {
    return createNode<MobListSetting>(listView);
}

void MobListSetting::onEnterTrasitionModal(float /*delay*/) {
    addHeading("ソート");
    addNote("並び順を変更できます。", -140);
    addSortButtons();
    addNote("表示条件を変更できます。", -420);
    // The five toggles run from x = -220 to 220 in steps of 110. The base's sixth toggle is left
    // out, which matches the list's full mask of 31.
    for (int index = 0; index < kElementCount; ++index) addToggle(index, -220 + 110 * index, -510);
    // Flips nothing; it paints the toggles from the current mask, so it has to follow their
    // creation.
    _setFilter(0);
    addConfirmAndCancel(Se::Back);
    DialogView::onEnterTrasitionModal(0.2f);
}

void MobListSetting::addSortButtons() {
    // Tags count up from 30 in table order. _sortButtonReset() finds the buttons by the same
    // count, so both loops must walk the table alike.
    int buttonTag = kFirstSortTag;
    for (const SortButton& button : kSortButtons) {
        const auto choose = [this, option = button.option] {
            listView->getSetting()->sortOption = option;
            _sortButtonReset();
        };
        addButton(window, button.picture, button.caption, {.size = 34, .outline = {button.outline, 4}},
                  guarded(Se::Select, choose), at::top(button.position.x, button.position.y).z(31).tag(buttonTag++))
            ->setScale(0.9f);
    }
    _sortButtonReset();
}

void MobListSetting::_sortButtonReset() {
    int buttonTag = kFirstSortTag;
    for (const SortButton& button : kSortButtons) {
        // The chosen option's button is disabled. An option without a button here, such as
        // kOldest, leaves all five enabled.
        window->getChildByTag<SpriteMenu>(buttonTag++)->setEnable(button.option != listView->getSetting()->sortOption);
    }
}
