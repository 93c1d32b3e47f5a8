#include "server/transport/Connections.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <iterator>

namespace server {

Connections::Member::Member(Connections& connections, Admission admission)
    : connections_(connections), turnedAway_(admission == Admission::TurnedAway) {
    ++(turnedAway_ ? connections_.turnedAway_ : connections_.open_);
}

Connections::Member::~Member() {
    release();
}

void Connections::Member::becomeIdle() {
    if (open_ && !turnedAway_ && !idle_) idle_ = connections_.idle_.insert(connections_.idle_.end(), this);
}

void Connections::Member::becomeBusy() {
    if (!idle_) return;
    connections_.idle_.erase(*idle_);
    idle_.reset();
}

bool Connections::Member::becomeKept() {
    if (kept_) return true;
    if (connections_.kept_ >= connections_.most_ / 2) return false;
    becomeBusy();
    kept_ = true;
    ++connections_.kept_;
    return true;
}

void Connections::Member::release() {
    if (!open_) return;
    becomeBusy();
    if (kept_) --connections_.kept_;
    open_ = false;
    --(turnedAway_ ? connections_.turnedAway_ : connections_.open_);
    connections_.rearm();
}

void Connections::rearm() {
    // Once well under the limit again, the next time that it is reached is worth a line of its own.
    if (open_ < most_ / 4 * 3) shedding_ = turningAway_ = false;
}

Connections::Admission Connections::admit() {
    if (open_ < most_) return Admission::Admitted;
    if (!idle_.empty()) {
        // One line for each time that the limit is reached, rather than one for each connection closed.
        if (!shedding_) {
            shedding_ = true;
            spdlog::warn(
                "{} connections are open, as many as the file limit leaves room for: the idlest are closed to make "
                "room for new ones",
                open_);
        }
        // The order is that of accepting, which under a crowd on several ports is not that of arriving: one whose
        // request came at once may be first before the server has come to it. One that has sent nothing goes before
        // one that has begun. Only the first few are looked at, so that making room stays cheap however many are open.
        constexpr std::ptrdiff_t kMostLookedAt = 64;
        const auto looked = std::next(idle_.begin(), std::min<std::ptrdiff_t>(kMostLookedAt, std::ssize(idle_)));
        const auto silent = std::find_if(idle_.begin(), looked, [](const Member* each) { return !each->hasBegun(); });
        Member* idlest = silent == looked ? idle_.front() : *silent;
        // Its descriptor is free from here on, though the object lives until its handlers have heard.
        idlest->release();
        idlest->shed();
        return Admission::Admitted;
    }
    if (!turningAway_) {
        turningAway_ = true;
        spdlog::warn(
            "{} connections are open, as many as the file limit leaves room for, and none is idle: new ones are "
            "answered 503 and closed, or closed at once while {} are being answered",
            open_, kMostTurnedAway);
    }
    return turnedAway_ < kMostTurnedAway ? Admission::TurnedAway : Admission::Closed;
}

void Connections::outOfDescriptors() {
    if (outOfDescriptors_) return;
    outOfDescriptors_ = true;
    spdlog::warn(
        "the system has no file left for a new connection, with {} connections open: other files have taken the "
        "reserve, and new connections are closed at once until there is one again",
        open_ + turnedAway_);
}

}  // namespace server
