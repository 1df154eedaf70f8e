#pragma once
// Callbacks bound to a component or object through a handle. A tween, timer, fader, button
// or another object's signal may call back after whoever handed the callback in is gone; a
// bound callback then does nothing, so no callback keeps a raw `this` that can dangle.
//
// The house rule: a subscription the component keeps itself (AddSubscription) may capture
// `this`, as it ends with the component; every callback handed to anything else is Bound.
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/object.hpp"
#include "engine/ref.hpp"

namespace engine {

/// A callable that holds its target by Ref. While the target lives, a call runs
/// `fn(target, args...)`; once it has been removed the call does nothing and returns a
/// value-initialised result (0, false, empty). Copyable when `F` is.
template <class T, class F>
class BoundCallback {
public:
    BoundCallback(Ref<T> target, F fn) : _target(target), _fn(std::move(fn)) {}

    template <class... Args>
    requires std::is_invocable_v<const F&, T&, Args&&...>
        std::invoke_result_t<const F&, T&, Args&&...>
    operator()(Args&&... args) const {
        using R = std::invoke_result_t<const F&, T&, Args&&...>;
        if (T* target = _target.Get())
            return std::invoke(_fn, *target, std::forward<Args>(args)...);
        if constexpr (!std::is_void_v<R>) return R{};
    }

    /// False once the target has been removed (then every call is a no-op).
    bool Alive() const { return static_cast<bool>(_target); }

private:
    Ref<T> _target;
    F _fn;
};

/// Binds `fn` to `target` for std::function slots (tweens, timers, faders, listeners,
/// Subscribe). `fn` is a member function pointer of T or a callable taking `T&` first; it
/// reaches the target only through that parameter and never captures `this`.
template <class T, class F>
requires std::is_base_of_v<Component, T> || std::is_same_v<std::remove_cv_t<T>, Object>
    BoundCallback<T, std::decay_t<F>> Bound(T& target, F&& fn) {
    return {Ref<T>(&target), std::forward<F>(fn)};
}

/// The same from a handle; an empty handle gives a callback that never runs.
template <class T, class F>
BoundCallback<T, std::decay_t<F>> Bound(Ref<T> target, F&& fn) {
    return {target, std::forward<F>(fn)};
}

}  // namespace engine
