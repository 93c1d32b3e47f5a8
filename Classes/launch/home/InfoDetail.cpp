/*
 * Fills the dialog from its notice, if one is set, before the entrance runs.
 */
#include "Classes/launch/home/InfoDetail.h"

void InfoDetail::onEnterTrasitionModal(float) {
    if (info) {
        addLabel(window, info->title, {.size = 25}, at::top(0, -45).z(15));
        loadResoucePage(info->pageId);
    }
    WebDialog::onEnterTrasitionModal(0.2f);
}
