// Action and Event: callbacks that remember their target object, and ordered lists of them.
#pragma once

#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "platform/scene/Object.h"

namespace lb {

namespace detail {
inline std::uint64_t NextLambdaId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace detail

/// A callback and its identity, the pair (target object, function). Two actions are equal when both parts
/// are equal: the same member function bound to the same object, the same free function, or copies of the
/// same lambda action. An action whose target has been destroyed is skipped, never called.
template <class... Args>
class Action {
public:
    Action() = default;

    /// A member function of an engine object.
    template <class T>
    Action(T* target, void (T::*method)(Args...))
        : target_(static_cast<Object*>(target)), hasTarget_(true), kind_(Kind::Member) {
        static_assert(sizeof(method) <= sizeof(key_), "member function pointer too large");
        std::memcpy(key_.data(), &method, sizeof(method));
        fn_ = [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); };
    }

    /// A free function.
    Action(void (*function)(Args...)) : kind_(Kind::Free) {
        std::memcpy(key_.data(), &function, sizeof(function));
        fn_ = function;
    }

    /// A lambda owned by `owner` (may be null for none). Equal only to copies of this action.
    template <class F>
    static Action Bind(Object* owner, F&& lambda) {
        Action a;
        a.target_ = owner;
        a.hasTarget_ = owner != nullptr;
        a.kind_ = Kind::Lambda;
        const std::uint64_t id = detail::NextLambdaId();
        std::memcpy(a.key_.data(), &id, sizeof(id));
        a.fn_ = std::forward<F>(lambda);
        return a;
    }

    explicit operator bool() const { return static_cast<bool>(fn_); }
    /// The target is gone: calling does nothing.
    bool IsDead() const { return hasTarget_ && !target_; }
    Object* Target() const { return target_.Get(); }

    /// Calls the function unless the action is empty or its target is gone; true when it was called.
    bool Invoke(Args... args) const {
        if (!fn_ || IsDead()) return false;
        fn_(std::forward<Args>(args)...);
        return true;
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

    friend bool operator==(const Action& a, const Action& b) {
        return a.kind_ == b.kind_ && a.hasTarget_ == b.hasTarget_ && a.target_.Get() == b.target_.Get() &&
               a.key_ == b.key_;
    }

private:
    enum class Kind : unsigned char { None, Member, Free, Lambda };

    Ref<Object> target_;
    bool hasTarget_ = false;
    Kind kind_ = Kind::None;
    std::array<unsigned char, 16> key_{};
    std::function<void(Args...)> fn_;
};

/// An ordered list of actions in which the same action may stand several times. Invoke calls the list as it
/// was when the call began: actions added or removed meanwhile count from the next call on.
template <class... Args>
class Event {
public:
    void Add(Action<Args...> action) { actions_.push_back(std::move(action)); }
    /// Removes the last equal action; nothing when there is none.
    void Remove(const Action<Args...>& action) {
        for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
            if (*it == action) {
                actions_.erase(std::next(it).base());
                return;
            }
        }
    }
    void Clear() { actions_.clear(); }
    std::size_t Count() const { return actions_.size(); }
    bool Empty() const { return actions_.empty(); }

    void Invoke(Args... args) const {
        if (actions_.empty()) return;
        const std::vector<Action<Args...>> snapshot = actions_;
        for (const auto& action : snapshot) action.Invoke(args...);
    }

private:
    std::vector<Action<Args...>> actions_;
};

}  // namespace lb
