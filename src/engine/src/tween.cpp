/*
 * Runs tweens and timers from two lists in the shared engine state. Creating one only appends it;
 * the Step functions move it forward, run its callbacks and finally erase what is marked done.
 * Callbacks may add, kill or clear entries while a list is being walked, so ending an entry during
 * a walk only sets its mark. An entry bound to an object ends without its completion callback once
 * that object is gone.
 */
#include "engine/tween.hpp"

#include <algorithm>

#include "engine/object.hpp"
#include "engine_state.hpp"

namespace engine {
namespace {
detail::TweenState& TS() { return detail::State().tweens; }
detail::TimerState& TMS() { return detail::State().timers; }

bool IsInSubtree(Object* o, Object* root) {
    for (; o; o = o->Parent())
        if (o == root) return true;
    return false;
}
}  // namespace

// The list owns each tween through a pointer, so the returned reference survives growth of the
// list. It is valid until the tween is erased, at the end of a Step or in Clear.
Tween& Tweens::Add(Object* target, float duration) {
    auto t = std::make_unique<Tween>();
    t->_id = ++TS().nextId;
    if (target) {
        t->_target = Ref<Object>(target);
        // Kept apart from the handle, so that a tween made without a target is not taken for one
        // whose target has been destroyed.
        t->_hasTarget = true;
    }
    t->_duration = duration;
    TS().tweens.push_back(std::move(t));
    return *TS().tweens.back();
}

namespace {
float Lerp(float from, float to, float k) { return from + (to - from) * k; }
Vec2 Lerp(Vec2 from, Vec2 to, float k) { return Vec2::Lerp(from, to, k); }
}  // namespace

template <class V>
Tween& Tweens::Between(Object* owner, std::function<V()> get, V to, float duration,
                       std::function<void(V)> set) {
    Tween& t = Add(owner, duration);
    // Shared by both lambdas: _onStart fills it and _apply reads it. The start value is therefore
    // read when the tween begins to run, after its delay, and not when it is created.
    auto from = std::make_shared<V>();
    t._onStart = [from, get = std::move(get)] { *from = get(); };
    // A float tween from 10 to 20 at k = 0.25 sets 12.5.
    t._apply = [from, to, set = std::move(set)](float k) { set(Lerp(*from, to, k)); };
    return t;
}

// `field` must return a reference into the object, since the same function serves to read the
// start value and to write each new one.
template <class V, class Field>
Tween& Tweens::OfField(Object& o, V to, float duration, Field field) {
    // Through a handle: the tween may outlive the object by a frame.
    Ref<Object> r(&o);
    return Between<V>(
        &o, [r, field] { return r ? field(*r.Get()) : V{}; }, to, duration,
        [r, field](V v) {
            if (Object* p = r.Get()) field(*p) = v;
        });
}

Tween& Tweens::LocalMove(Object& o, Vec2 to, float duration) {
    return OfField(o, to, duration, [](Object& p) -> Vec2& { return p.position; });
}

Tween& Tweens::LocalMoveX(Object& o, float to, float duration) {
    return OfField(o, to, duration, [](Object& p) -> float& { return p.position.x; });
}

Tween& Tweens::LocalMoveY(Object& o, float to, float duration) {
    return OfField(o, to, duration, [](Object& p) -> float& { return p.position.y; });
}

Tween& Tweens::Scale(Object& o, Vec2 to, float duration) {
    return OfField(o, to, duration, [](Object& p) -> Vec2& { return p.scale; });
}

Tween& Tweens::Rotate(Object& o, float toDegrees, float duration) {
    return OfField(o, toDegrees, duration, [](Object& p) -> float& { return p.rotation; });
}

Tween& Tweens::Value(Object* owner, float from, float to, float duration,
                     std::function<void(float)> setter) {
    return Between<float>(
        owner, [from] { return from; }, to, duration, std::move(setter));
}

Tween& Tweens::ValueFrom(Object* owner, std::function<float()> getter, float to, float duration,
                         std::function<void(float)> setter) {
    return Between<float>(owner, std::move(getter), to, duration, std::move(setter));
}

int Tweens::Kill(Object& o, bool complete, bool includeChildren) {
    int n = 0;
    // Completion callbacks may start new tweens; those are not killed by this call.
    std::vector<Tween*> hit;
    for (auto& t : TS().tweens) {
        if (t->_done || !t->_hasTarget) continue;
        Object* target = t->_target.Get();
        if (!target) continue;
        if (target == &o || (includeChildren && IsInSubtree(target, &o))) hit.push_back(t.get());
    }
    ++TS().walking;  // a completion callback may Clear: the tweens in `hit` must stay
    for (Tween* t : hit) {
        // Marked before the callbacks, so that IsActive is already false in them and a nested Kill
        // does not pick this tween again.
        t->_done = true;
        ++n;
        if (complete) {
            // A tween still in its delay has not read its start value, which _apply uses.
            if (!t->_started && t->_onStart) t->_onStart();
            // The end state is applied with k = 1 directly, without the ease and without
            // _onUpdate.
            if (t->_apply) t->_apply(1.0f);
            if (t->_onComplete) t->_onComplete();
        }
    }
    --TS().walking;
    return n;
}

// Ends the tween without running any callback; the entry stays in the list, marked done, until it
// is erased.
void Tweens::KillById(uint64_t id) {
    for (auto& t : TS().tweens)
        if (t->_id == id) t->_done = true;
}

bool Tweens::IsActive(uint64_t id) {
    for (auto& t : TS().tweens)
        if (t->_id == id) return !t->_done;
    return false;
}

void Tweens::Step(float scaledDt, float unscaledDt) {
    auto& list = TS().tweens;
    const size_t count = list.size();  // tweens added by callbacks start next frame
    // A counter and not a flag, because a callback may call Kill, which walks too: its end must
    // not make Clear believe that this walk is over.
    ++TS().walking;
    // Goes by index because a callback may add tweens and move the list's storage; the tween
    // behind the pointer stays where it is.
    for (size_t i = 0; i < count; ++i) {
        Tween* t = list[i].get();
        if (t->_done) continue;
        if (t->_hasTarget && !t->_target) {
            t->_done = true;
            continue;
        }
        float dt = t->_unscaled ? unscaledDt : scaledDt;
        if (t->_delay > 0) {
            if (dt < t->_delay) {
                t->_delay -= dt;
                continue;
            }
            // Time left over after the delay counts towards the tween: with dt 0.1 and a delay of
            // 0.03, it starts with 0.07 elapsed.
            dt -= t->_delay;
            t->_delay = 0;
        }
        if (!t->_started) {
            t->_started = true;
            if (t->_onStart) t->_onStart();
        }
        t->_elapsed += dt;
        // A duration of zero or less finishes on the first step that gets past the delay.
        const float k = t->_duration > 0 ? std::min(1.0f, t->_elapsed / t->_duration) : 1.0f;
        if (t->_apply) t->_apply(Evaluate(t->_ease, k));
        if (t->_onUpdate) t->_onUpdate();
        // _apply or _onUpdate may have killed this tween; its completion must not run again or
        // after all.
        if (k >= 1.0f && !t->_done) {
            t->_done = true;
            if (t->_onComplete) {
                auto cb = t->_onComplete;  // the list may grow inside the callback
                cb();
            }
        }
    }
    --TS().walking;
    std::erase_if(list, [](auto& t) { return t->_done; });
}

// A tween whose target is gone still counts until the next Step notices it.
size_t Tweens::ActiveCount() {
    size_t n = 0;
    for (auto& t : TS().tweens) n += t->_done ? 0 : 1;
    return n;
}

void Tweens::Clear() {
    // Inside a tween's callback the walk still holds the tweens: end them, and let the walk
    // drop them. Tweens started after the Clear live on.
    if (TS().walking > 0) {
        for (auto& t : TS().tweens) t->_done = true;
        return;
    }
    TS().tweens.clear();
}

// Timers are stored by value and move when the list grows, so callers get an id to hold and not a
// reference. A delay of zero or less fires at the next Step.
uint64_t Timers::After(Object* owner, float seconds, std::function<void()> fn, bool unscaled) {
    detail::Timer t;
    t.id = ++TMS().nextId;
    if (owner) {
        t.owner = Ref<Object>(owner);
        t.hasOwner = true;
    }
    t.remaining = seconds;
    t.unscaled = unscaled;
    t.fn = std::move(fn);
    TMS().timers.push_back(std::move(t));
    return TMS().timers.back().id;
}

uint64_t Timers::Every(Object* owner, float interval, std::function<void()> fn, bool unscaled) {
    const uint64_t id = After(owner, interval, std::move(fn), unscaled);
    // After has just appended this timer, so it is the last one.
    auto& t = TMS().timers.back();
    t.repeat = true;
    // Must stay above zero: with an interval of 0, `remaining` would stay at 0 and the timer would
    // fire on every frame, even with time stopped.
    t.interval = interval > 0 ? interval : 1e-6f;
    return id;
}

void Timers::Cancel(uint64_t id) {
    for (auto& t : TMS().timers)
        if (t.id == id) t.done = true;
}

bool Timers::IsActive(uint64_t id) {
    for (auto& t : TMS().timers)
        if (t.id == id) return !t.done;
    return false;
}

void Timers::Step(float scaledDt, float unscaledDt) {
    auto& list = TMS().timers;
    const size_t count = list.size();
    TMS().stepping = true;
    // Timers added by callbacks lie beyond `count` and wait for the next Step. Entries are indexed
    // anew each time, as a reference would dangle once the vector grows.
    for (size_t i = 0; i < count; ++i) {
        if (list[i].done) continue;
        if (list[i].hasOwner && !list[i].owner) {
            list[i].done = true;
            continue;
        }
        list[i].remaining -= list[i].unscaled ? unscaledDt : scaledDt;
        // An interval timer fires at most once per frame; the rest carries over.
        if (list[i].remaining <= 0) {
            auto fn = list[i].fn;  // the vector may grow inside the callback
            if (list[i].repeat) {
                list[i].remaining += list[i].interval;
                // With interval 1, being 0.3 s late leaves 0.7 s to wait. Being 3.3 s late would
                // leave -2.3, which is cut to 0: the timer fires again next frame and the other
                // missed turns are dropped.
                if (list[i].remaining < 0) list[i].remaining = 0;
            } else {
                list[i].done = true;
            }
            // Called last, with the timer's state already updated, so that a Cancel from inside
            // the callback holds.
            fn();
        }
    }
    TMS().stepping = false;
    std::erase_if(list, [](const detail::Timer& t) { return t.done; });
}

size_t Timers::ActiveCount() {
    size_t n = 0;
    for (auto& t : TMS().timers) n += t.done ? 0 : 1;
    return n;
}

void Timers::Clear() {
    // From a timer's own callback: end them all and let the step drop them.
    if (TMS().stepping) {
        for (auto& t : TMS().timers) t.done = true;
        return;
    }
    TMS().timers.clear();
}

}  // namespace engine
