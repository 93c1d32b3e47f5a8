/*
 * Reads the common layout size from the shared game data.
 */
#include "Classes/ui/Layout.h"

#include "Classes/model/ZqData.h"

Size designSize() {
    return ZqData::getInstance()->designSize;
}
