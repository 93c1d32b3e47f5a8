#pragma once

#include "Classes/model/records/ZqObjInfo.h"
#include "Classes/ui/WebDialog.h"

/// The dialog with one notice's title and page.
class InfoDetail final : public WebDialog {
public:
    static InfoDetail* create() { return createNode<InfoDetail>(); }

    /// Call it before the dialog is pushed.
    void setInfo(ZqObjInfo* notice) { info = notice; }

    void onEnterTrasitionModal(float delay) override;

private:
    RefPtr<ZqObjInfo> info;
};
