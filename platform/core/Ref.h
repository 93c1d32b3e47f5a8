#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

/// Base of every counted object. Hold one with RefPtr, watch one with Weak. Main thread only.
class Ref {
public:
    Ref() = default;
    /// A copy is a new object: it shares neither the count nor the watchers.
    Ref(const Ref&) {}
    Ref& operator=(const Ref&) { return *this; }
    virtual ~Ref();

    void retain() const { ++count_; }
    void release() const;
    /// Whether anyone but the one who asks holds it.
    bool isShared() const { return count_ > 1; }

    /// A flag that turns false when this object starts to die.
    std::shared_ptr<const bool> lifeFlag() const;

private:
    mutable int count_ = 1;
    mutable std::shared_ptr<bool> alive_;
};

/// A counted pointer. It converts to and from the plain pointer.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : object_(object), counted_(object) {
        if (counted_) counted_->retain();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
    RefPtr(const RefPtr& other) : object_(other.object_), counted_(other.counted_) {
        if (counted_) counted_->retain();
    }
    RefPtr(RefPtr&& other) noexcept
        : object_(std::exchange(other.object_, nullptr)), counted_(std::exchange(other.counted_, nullptr)) {}
    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(object_, other.object_);
        std::swap(counted_, other.counted_);
        return *this;
    }
    ~RefPtr() {
        if (counted_) counted_->release();
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    operator T*() const { return object_; }
    void reset() { *this = nullptr; }

private:
    T* object_ = nullptr;
    // Kept apart so that a field of a forward-declared type can be copied and destroyed.
    const Ref* counted_ = nullptr;
};

template <class T>
using RefVector = std::vector<RefPtr<T>>;

/// A handle that does not keep its object and reads null once the object is gone.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* object) : object_(object), alive_(object ? object->lifeFlag() : nullptr) {}
    Weak(const RefPtr<T>& object) : Weak(object.get()) {}

    T* get() const { return alive_ && *alive_ ? object_ : nullptr; }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }

private:
    T* object_ = nullptr;
    std::shared_ptr<const bool> alive_;
};

/// Keeps the object until the end of the frame.
void autorelease(const Ref* object);

/// Lets go of everything that `autorelease` keeps. The director calls it once a frame.
void drainAutoreleasePool();

/// A new object that belongs to the caller.
template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    RefPtr<T> owner(object);
    object->release();
    return owner;
}

/// A new object that lives to the end of the frame unless somebody keeps it.
template <class T, class... Args>
T* makeAutoreleased(Args&&... args) {
    const RefPtr<T> object = makeRef<T>(std::forward<Args>(args)...);
    autorelease(object.get());
    return object.get();
}

/// Wraps a callback so that it does nothing once `owner` is gone, and keeps `owner` while it runs.
template <class Function>
auto whileAlive(const Ref* owner, Function function) {
    return [watched = Weak<const Ref>(owner), function = std::move(function)]<class... Args>(
               Args&&... args) mutable -> std::enable_if_t<std::is_invocable_v<Function&, Args...>> {
        if (const RefPtr<const Ref> kept = watched.get()) function(std::forward<Args>(args)...);
    };
}

}  // namespace engine
