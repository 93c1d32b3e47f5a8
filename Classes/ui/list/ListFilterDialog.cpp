/*
 * Edits a bit mask of elements through toggle buttons. The subclass owns the mask and hands it out
 * by reference, so each tap changes it at once; the toggles' opacity is then repainted from it.
 * Confirming asks the subclass to redraw its list and closes the dialog, while cancelling only
 * closes it.
 */
#include "Classes/ui/list/ListFilterDialog.h"

#include <array>

#include "Classes/model/ZqSound.h"
#include "Classes/ui/Motions.h"

namespace {

struct Toggle {
    const char* caption;
    Rgba outline;
};

// The position in this table is the bit number: index 2 flips bit 1 << 2 = 4. Reordering the rows
// would change what the stored bits mean.
constexpr std::array<Toggle, 6> kToggles{{
    {"火", {130, 30, 30}},
    {"木", {30, 130, 30}},
    {"水", {30, 30, 130}},
    {"光", {130, 130, 30}},
    {"闇", {130, 30, 130}},
    {"無", {30, 30, 30}},
}};
constexpr int kFirstToggleTag = 40;
constexpr int kOffOpacity = 80;

}  // namespace

void ListFilterDialog::onExitTrasition() {
    MainLayers::onExitTrasitionModal(0.15f);
}

void ListFilterDialog::addHeading(const std::string& text) {
    addLabel(window, text, {.size = 30}, at::top(0, -45).z(10));
}

void ListFilterDialog::addNote(const std::string& text, float y) {
    addLabel(window, text, {.size = 28}, at::top(0, y).z(11));
}

void ListFilterDialog::addToggle(int index, float x, float y) {
    const Toggle& toggle = kToggles.at(index);
    // Pictures count from 1, so index 0 uses 101.201.png.
    addButton(window, fmt::format("101.20{}.png", index + 1), toggle.caption,
              {.size = 28, .outline = {toggle.outline, 4}},
              guarded(Se::Select, [this, index] { _setFilter(1 << index); }),
              at::top(x, y).z(41).tag(kFirstToggleTag + index));
}

void ListFilterDialog::_setFilter(int bit) {
    // A mask of 31 with bit 4 becomes 27, and a second tap restores 31. A bit of 0 only repaints.
    filterMask() ^= bit;
    for (int index = 0; index < std::ssize(kToggles); ++index) {
        Node* toggle = window->getChildByTag(kFirstToggleTag + index);
        // A dialog may leave out some toggles, so a missing tag is skipped.
        if (toggle) toggle->setOpacity(filterMask() & (1 << index) ? 255 : kOffOpacity);
    }
}

void ListFilterDialog::addConfirmAndCancel(int refusalSound) {
    const auto onConfirm = [this, refusalSound] { confirm(refusalSound); };
    const auto onCancel = [this] {
        if (isClosing()) return;
        ZqSound::playSE(Se::Back);
        onExitTrasition();
    };
    popIn(addBlueButton(window, "決 定", onConfirm, at::bottom(180, 0).z(20), 43, 5), 0.3f);
    popIn(addRedButton(window, "キャンセル", onCancel, at::bottom(-180, 0).z(20), 40, 5), 0.3f);
}

void ListFilterDialog::confirm(int refusalSound) {
    // Ignores further taps during the closing animation, so the list is refreshed once.
    if (isClosing()) return;
    if (filterMask() == 0) {
        ZqSound::playSE(refusalSound);
        return tell("表示条件エラー", "表示条件は一つ以上の属性を\n選択してください。");
    }
    ZqSound::playSE(Se::Decide);
    refreshList();
    onExitTrasition();
}
