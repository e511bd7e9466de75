// Object and Ref: the base of everything a handle can point at, and the handle that never dangles.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

namespace lb {

struct TypeInfo;
class Object;

namespace detail {
/// Shared between an object and every handle to it; `target` is cleared when the object goes away.
struct Anchor {
    Object* target;
};
}  // namespace detail

/// Base of scene objects, components and assets. Not copyable: copies are made by Instantiate.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Reflection data of the dynamic type; null for classes without reflection.
    virtual const TypeInfo* Type() const { return nullptr; }

    /// True from Destroy until the object is gone (handles read empty after that).
    bool IsDestroyed() const { return destroyed_; }
    std::uint64_t InstanceId() const { return id_; }

protected:
    Object();
    void MarkDestroyed() { destroyed_ = true; }
    /// Makes every handle read empty now, before the memory itself is released.
    void ReleaseHandles() { anchor_->target = nullptr; }

private:
    template <class T>
    friend class Ref;
    friend class Scene;

    std::shared_ptr<detail::Anchor> anchor_;
    std::uint64_t id_;
    bool destroyed_ = false;
};

/// A handle to an object. Reads as empty once the target has been destroyed; copying it never extends
/// the target's life. Converts from a handle of a derived class.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            const Object* base = target;
            anchor_ = base->anchor_;
            ptr_ = target;
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return anchor_ && anchor_->target ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    /// True when the handle was set to an object that has since been destroyed.
    bool IsStale() const { return anchor_ && !anchor_->target; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    std::shared_ptr<detail::Anchor> anchor_;
    T* ptr_ = nullptr;
};

}  // namespace lb
