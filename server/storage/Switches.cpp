/*
 * Reads and writes named numbers through a memory that is emptied once the database's count of
 * undone transactions has moved.
 */
#include "server/storage/Switches.h"

namespace server {

int Switches::get(const char* name) {
    forgetUndone();
    if (const auto known = known_.find(std::string_view(name)); known != known_.end()) return known->second;
    const auto found = database_.run("SELECT value FROM switches WHERE name = ?", {name});
    const int value = found.empty() ? 0 : found[0].number(0);
    // The 0 of a missing row is remembered as well.
    known_.emplace(name, value);
    return value;
}

void Switches::set(const char* name, int value) {
    forgetUndone();
    database_.run("REPLACE INTO switches (name, value) VALUES (?, ?)", {name, value});
    // Follows the write, so a statement that throws leaves the old value remembered.
    known_.insert_or_assign(name, value);
}

void Switches::forgetUndone() {
    if (undoings_ == database_.undoings()) return;
    undoings_ = database_.undoings();
    known_.clear();
}

}  // namespace server
