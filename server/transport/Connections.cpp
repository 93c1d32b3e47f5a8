#include "server/transport/Connections.h"

#include <spdlog/spdlog.h>

namespace server {

Connections::Member::Member(Connections& connections) : connections_(connections) {
    ++connections_.open_;
}

Connections::Member::~Member() {
    release();
}

void Connections::Member::becomeIdle() {
    if (open_ && !idle_) idle_ = connections_.idle_.insert(connections_.idle_.end(), this);
}

void Connections::Member::becomeBusy() {
    if (!idle_) return;
    connections_.idle_.erase(*idle_);
    idle_.reset();
}

void Connections::Member::release() {
    if (!open_) return;
    becomeBusy();
    open_ = false;
    --connections_.open_;
    // Once well under the limit again, the next time that it is reached is worth a line of its own.
    if (connections_.shedding_ && connections_.open_ < connections_.most_ / 4 * 3) connections_.shedding_ = false;
}

bool Connections::admit() {
    return open_ < most_ || makeRoom();
}

bool Connections::makeRoom() {
    // One line for each time that the limit is reached, rather than one for each connection closed.
    if (!shedding_) {
        shedding_ = true;
        spdlog::warn(
            "{} connections are open, as many as the file limit leaves room for: the idlest are closed to "
            "make room for new ones",
            open_);
    }
    if (idle_.empty()) return false;
    Member* idlest = idle_.front();
    // Its descriptor is free from here on, though the object lives until its handlers have heard.
    idlest->release();
    idlest->shed();
    return true;
}

}  // namespace server
