/*
 * Lays out the parts that the market dialogs share, and closes them. A dialog calls addItem first,
 * which also stores the item's name for the later question. Dialogs that raise the loading overlay
 * leave through finish or finishSoon, which end it before the exit.
 */
#include "Classes/shop/market/MarketDialog.h"

#include "Classes/model/Zq.h"
#include "Classes/model/ZqMaster.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/Motions.h"
#include "Classes/ui/TextField.h"
#include "Classes/ui/icon/ItemIcon.h"

bool MarketDialog::addItem(const std::string& heading, int itemId, float nameY) {
    addHeading(heading, 36, 400);
    const ZqMstItem* master = ZqMaster::getInstance()->getItemWithIID(itemId);
    if (!master) return false;
    itemName = master->name;
    addItemLine(itemName, 35, nameY);
    fadeIn(addNode(this, ItemIcon::makeIconWithID(itemId), partAt(-200, 310)));
    return true;
}

void MarketDialog::addItemLine(const std::string& text, float size, float y, Color color) {
    addText(text, {.size = size, .align = Align::Left, .color = color}, partAt(-110, y));
}

void MarketDialog::addUnitPrice(int price, float headingY) {
    addHeading("- 出品価格 -", 33, headingY);
    // The figure sits 60 below its heading: a heading at 150 puts it at 90.
    addText(Zq::toMoney(price), {.size = 33, .color = kFigureColor}, partAt(0, headingY - 60));
}

EditBox* MarketDialog::addNumberBox(float width, int digits, int number, float y) {
    // digits limits the characters, not the value: two still allow 0 as well as 99, so callers
    // check the range on confirm.
    EditBox* box = addEditBox(
        this, {.size = {width, 60}, .fontSize = 33, .maxLength = digits, .mode = EditBox::InputMode::Numeric},
        partAt(0, y, 20));
    box->setText(std::to_string(number));
    fadeIn(box);
    return box;
}

void MarketDialog::finish() {
    scene->EndLoading();
    onExitTrasition();
}

void MarketDialog::finishSoon() {
    Zq::SetTimeOut(this, 0.12, [this] { finish(); });
}
