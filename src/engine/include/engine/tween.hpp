#pragma once
// Tweens of an object's layout and of plain values, each with a duration, a delay, an ease
// and a completion callback, on the scaled clock (default) or the unscaled one. A tween of
// an object ends quietly when the object is removed.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/ease.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"

namespace engine {

class Object;

/// One running tween, made by a Tweens factory. The reference is valid until the next
/// frame's tween pass; keep Id() to ask about it later.
class Tween {
public:
    /// The curve of the progress (OutExpo unless set).
    Tween& SetEase(Ease e) {
        _ease = e;
        return *this;
    }
    /// Seconds on its clock before it starts (and reads its start value).
    Tween& SetDelay(float seconds) {
        _delay = seconds;
        return *this;
    }
    /// Runs on the unscaled clock (goes on while the time scale is 0).
    Tween& SetUnscaled(bool unscaled = true) {
        _unscaled = unscaled;
        return *this;
    }
    /// Runs once at the end (also when killed with complete); may start or clear tweens.
    Tween& OnComplete(std::function<void()> fn) {
        _onComplete = std::move(fn);
        return *this;
    }
    /// Runs after every step of the value.
    Tween& OnUpdate(std::function<void()> fn) {
        _onUpdate = std::move(fn);
        return *this;
    }
    /// Its id for IsActive and KillById (never reused in a run).
    uint64_t Id() const { return _id; }

private:
    friend class Tweens;
    uint64_t _id = 0;
    Ref<Object> _target;
    bool _hasTarget = false;
    float _duration = 0, _delay = 0, _elapsed = 0;
    Ease _ease = Ease::OutExpo;  // the house default when a caller names none
    bool _unscaled = false, _started = false, _done = false;
    std::function<void()> _onStart;     // captures the start value
    std::function<void(float)> _apply;  // eased progress 0..1
    std::function<void()> _onComplete, _onUpdate;
};

/// The run's tweens. Factories may be called at any time, also from tween callbacks; a tween
/// started in a callback first moves in the next frame. Durations in seconds.
class Tweens {
public:
    /// Moves `position` from where it is when the tween starts to `to`.
    static Tween& LocalMove(Object& o, Vec2 to, float duration);
    /// Moves `position.x` only.
    static Tween& LocalMoveX(Object& o, float to, float duration);
    /// Moves `position.y` only.
    static Tween& LocalMoveY(Object& o, float to, float duration);
    /// Scales from the scale at the start to `to`.
    static Tween& Scale(Object& o, Vec2 to, float duration);
    /// The same scale on both axes.
    static Tween& Scale(Object& o, float to, float duration) {
        return Scale(o, Vec2{to, to}, duration);
    }
    /// Turns `rotation` to `toDegrees`.
    static Tween& Rotate(Object& o, float toDegrees, float duration);
    /// A plain value from `from` to `to`; tied to `owner` when given.
    static Tween& Value(Object* owner, float from, float to, float duration,
                        std::function<void(float)> setter);
    /// A value whose start is read when the tween starts (after its delay).
    static Tween& ValueFrom(Object* owner, std::function<float()> getter, float to, float duration,
                            std::function<void(float)> setter);

    /// Stops every tween of this object (and its children). With `complete`, each jumps to its
    /// end value and its completion callback runs. Returns how many were stopped.
    static int Kill(Object& o, bool complete = false, bool includeChildren = true);
    /// Stops one tween, without its completion; unknown ids are ignored.
    static void KillById(uint64_t id);
    /// True while that tween has not ended.
    static bool IsActive(uint64_t id);

    /// Tweens not yet ended.
    static size_t ActiveCount();
    /// Ends every tween without callbacks. From inside a tween's callback too: tweens started
    /// after it live on.
    static void Clear();

private:
    friend class Engine;
    /// Advances every tween; run by the frame loop after the updates.
    static void Step(float scaledDt, float unscaledDt);
    static Tween& Add(Object* target, float duration);
    /// The one shape of every tween: a value read when it starts, eased towards `to`.
    template <class V>
    static Tween& Between(Object* owner, std::function<V()> get, V to, float duration,
                          std::function<void(V)> set);
    /// Between for one layout field of an object (position, scale, rotation, ...).
    template <class V, class Field>
    static Tween& OfField(Object& o, V to, float duration, Field field);
};

/// Callbacks after a delay or at an interval, on either clock; they end with their owner.
/// Delays in seconds; fired in the timer pass, after the tweens.
class Timers {
public:
    /// Calls fn once, `seconds` from now; never once `owner` (when given) is removed.
    static uint64_t After(Object* owner, float seconds, std::function<void()> fn,
                          bool unscaled = false);
    /// Calls fn every `interval` seconds (at most once a frame) until cancelled or the owner goes.
    static uint64_t Every(Object* owner, float interval, std::function<void()> fn,
                          bool unscaled = false);
    /// Stops a timer; unknown ids are ignored.
    static void Cancel(uint64_t id);
    /// True while that timer has not fired its last time.
    static bool IsActive(uint64_t id);
    /// Timers not yet ended.
    static size_t ActiveCount();
    /// Ends every timer; from inside a timer's callback too (timers started after it live on).
    static void Clear();

private:
    friend class Engine;
    static void Step(float scaledDt, float unscaledDt);
};

}  // namespace engine
