// Base of every engine object that others may refer to weakly (game objects, components).
// A Handle<T> reads as empty once the object was invalidated (destroyed) or deleted.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::int64_t InstanceId() const { return instanceId_; }
    // False once Invalidate ran: every Handle to this object reads as empty from then on.
    bool IsAlive() const { return life_ != nullptr; }

protected:
    // Ends the object's life for its handles; the memory may live on until it is deleted.
    void Invalidate() { life_.reset(); }

private:
    template <class T>
    friend class Handle;

    std::shared_ptr<const char> life_;
    std::int64_t instanceId_;
};

// A weak reference to an Object-derived T. Copyable; never keeps the object alive.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) {  // NOLINT(google-explicit-constructor): handles stand in for pointers
        if (object != nullptr && object->IsAlive()) {
            ptr_ = object;
            life_ = static_cast<const Object*>(object)->life_;
        }
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other) : Handle(other.Get()) {}

    T* Get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    // Two handles are equal when they name the same object, or are both empty.
    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const char> life_;
};

}  // namespace engine
