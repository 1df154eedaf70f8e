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

class Tween {
public:
    Tween& SetEase(Ease e) { _ease = e; return *this; }
    Tween& SetDelay(float seconds) { _delay = seconds; return *this; }
    /// Runs on the unscaled clock (goes on while the time scale is 0).
    Tween& SetUnscaled(bool unscaled = true) { _unscaled = unscaled; return *this; }
    Tween& OnComplete(std::function<void()> fn) { _onComplete = std::move(fn); return *this; }
    Tween& OnUpdate(std::function<void()> fn) { _onUpdate = std::move(fn); return *this; }
    uint64_t Id() const { return _id; }

private:
    friend class Tweens;
    uint64_t _id = 0;
    Ref<Object> _target;
    bool _hasTarget = false;
    float _duration = 0, _delay = 0, _elapsed = 0;
    Ease _ease = Ease::OutExpo;  // the house default when a caller names none
    bool _unscaled = false, _started = false, _done = false;
    std::function<void()> _onStart;         // captures the start value
    std::function<void(float)> _apply;      // eased progress 0..1
    std::function<void()> _onComplete, _onUpdate;
};

class Tweens {
public:
    static Tween& LocalMove(Object& o, Vec2 to, float duration);
    static Tween& LocalMoveX(Object& o, float to, float duration);
    static Tween& LocalMoveY(Object& o, float to, float duration);
    static Tween& Scale(Object& o, Vec2 to, float duration);
    static Tween& Scale(Object& o, float to, float duration) { return Scale(o, Vec2{to, to}, duration); }
    static Tween& Rotate(Object& o, float toDegrees, float duration);
    /// A plain value from `from` to `to`; tied to `owner` when given.
    static Tween& Value(Object* owner, float from, float to, float duration, std::function<void(float)> setter);
    /// A value whose start is read when the tween starts (after its delay).
    static Tween& ValueFrom(Object* owner, std::function<float()> getter, float to, float duration,
                            std::function<void(float)> setter);

    /// Stops every tween of this object (and its children). With `complete`, each jumps to its
    /// end value and its completion callback runs. Returns how many were stopped.
    static int Kill(Object& o, bool complete = false, bool includeChildren = true);
    static void KillById(uint64_t id);
    static bool IsActive(uint64_t id);

    static size_t ActiveCount();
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
class Timers {
public:
    static uint64_t After(Object* owner, float seconds, std::function<void()> fn, bool unscaled = false);
    static uint64_t Every(Object* owner, float interval, std::function<void()> fn, bool unscaled = false);
    static void Cancel(uint64_t id);
    static bool IsActive(uint64_t id);
    static size_t ActiveCount();
    static void Clear();

private:
    friend class Engine;
    static void Step(float scaledDt, float unscaledDt);
};

}  // namespace engine
