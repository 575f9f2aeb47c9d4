#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

namespace rt {

using ObjectId = std::int64_t;

// Anything with an identity and a life that others can watch: scene objects, behaviours, and any
// plain class that wants to own timers, tweens or subscriptions.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // From a counter that never repeats within the process; later objects have larger ids.
    ObjectId id() const { return id_; }
    bool IsAlive() const { return *alive_; }

protected:
    // Empties every Ref to this object ahead of its destructor.
    void EndLife() { *alive_ = false; }

private:
    template <class T>
    friend class Ref;

    ObjectId id_;
    std::shared_ptr<bool> alive_;
};

// "lark::BlockRocket" and "BlockRocket".
std::string QualifiedTypeName(const std::type_info& type);
std::string TypeName(const std::type_info& type);

[[noreturn]] void ThrowEmptyRef();

// A weak reference: reads as null once its object is destroyed. It converts to and from T*, and
// dereferencing an empty one throws rt::Error instead of crashing. T may be incomplete where a Ref
// is only stored or read.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object_(object) {
        if (object) alive_ = static_cast<const Object*>(object)->alive_;
    }
    template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other)
        : object_(other.get()), alive_(other.alive_) {}  // An expired one stays expired.

    T* get() const { return alive_ && *alive_ ? object_ : nullptr; }
    operator T*() const { return get(); }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* object = get();
        if (!object) ThrowEmptyRef();
        return *object;
    }

    // True when this referred to an object that is gone now; false when it never referred to one.
    bool Expired() const { return alive_ && !*alive_; }

private:
    template <class U>
    friend class Ref;

    T* object_ = nullptr;
    std::shared_ptr<const bool> alive_;
};

// The object whose destruction ends a timer, routine, tween or subscription. Null means that it
// lasts as long as the runtime.
using Owner = Ref<const Object>;

}  // namespace rt
