#include "platform/core/Ref.h"

namespace engine {

namespace {
std::vector<RefPtr<const Ref>>& pool() {
    // Never destroyed: what is still in it at exit may point at statics that are gone.
    static auto* objects = new std::vector<RefPtr<const Ref>>;
    return *objects;
}
}  // namespace

Ref::~Ref() {
    if (alive_) *alive_ = false;
}

void Ref::release() const {
    if (--count_ > 0) return;
    if (alive_) *alive_ = false;
    count_ = 1;  // A destructor that briefly holds `this` must not start a second deletion.
    delete this;
}

std::shared_ptr<const bool> Ref::lifeFlag() const {
    if (!alive_) alive_ = std::make_shared<bool>(true);
    return alive_;
}

void autorelease(const Ref* object) {
    pool().emplace_back(object);
}

void drainAutoreleasePool() {
    while (!pool().empty()) std::exchange(pool(), {}).clear();
}

}  // namespace engine
