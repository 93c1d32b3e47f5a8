#pragma once

#include "Classes/model/ZqRecord.h"
#include "Classes/model/records/ZqObjDrop.h"

/// One notice.
class ZqObjInfo final : public ZqRecordOf<ZqObjInfo> {
public:
    bool init(const Json* json) override;

    ZqInt id;
    std::string title;
    std::string pageId;        ///< Its web page.
    RefPtr<ZqObjDrop> reward;  ///< The present that comes with it; may be null.
    ZqInt time;                ///< When it was posted, on the server clock.
    bool opened = false;
};
