#include "server/storage/Switches.h"

namespace server {

int Switches::get(const char* name) {
    const auto found = database_.run("SELECT value FROM switches WHERE name = ?", {name});
    return found.empty() ? 0 : found[0].number(0);
}

void Switches::set(const char* name, int value) {
    database_.run("REPLACE INTO switches (name, value) VALUES (?, ?)", {name, value});
}

}  // namespace server
