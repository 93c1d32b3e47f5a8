#pragma once

#include "Classes/model/records/ZqObjItem.h"
#include "Classes/ui/GridScreen.h"
#include "Classes/ui/list/ItemListView.h"

class ZqObjSkill;

/// The second step of skill making: up to three option items are added to the base, and the server makes the skill.
///
/// A chosen option is taken off its stack's count, so that the grid shows what is left. It goes back when it is
/// removed or the screen is left, unless the server has used it up.
class SkillMakeLayer final : public GridScreen {
public:
    static SkillMakeLayer* create() { return createNode<SkillMakeLayer>(); }
    SkillMakeLayer();

    void setBaseItem(ZqObjItem* item) { baseItem_ = item; }

    void onEnterTrasition(Callback done) override;
    void onExitTrasition(Callback done) override;

private:
    void addRecipePanel();
    void _addOptionItem(Sprite* cell, ZqObjItem* item);
    void _removeOptionItem(size_t slot);
    void _clearOptionItem();
    Sprite* showOption(size_t slot);
    void confirmMaking();
    void startMakeSkill();
    void onSkillMade(ZqObjSkill* skill);
    /// Starts afresh with the same base, or goes back to the choice of a base when it has run out.
    void continueMaking();
    const ZqMstItem* baseMaster() const;

    RefPtr<ItemListView::Setting> setting_ = ItemListView::Setting::make(ItemListView::kTypeOption);
    ItemListView* grid_ = nullptr;
    std::vector<SpriteMenu*> slots_;
    RefPtr<ZqObjItem> baseItem_;  ///< Counted, because the reply that uses up the last one drops the stack.
    RefVector<ZqObjItem> options_;
};
