#include "Classes/model/ZqHooks.h"

ZqHooks& ZqHooks::get() {
    static ZqHooks hooks;
    return hooks;
}
