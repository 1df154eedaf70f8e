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

Tween& Tweens::Add(Object* target, float duration) {
    auto t = std::make_unique<Tween>();
    t->_id = ++TS().nextId;
    if (target) {
        t->_target = Ref<Object>(target);
        t->_hasTarget = true;
    }
    t->_duration = duration;
    TS().tweens.push_back(std::move(t));
    return *TS().tweens.back();
}

Tween& Tweens::LocalMove(Object& o, Vec2 to, float duration) {
    Tween& t = Add(&o, duration);
    auto from = std::make_shared<Vec2>();
    Ref<Object> r(&o);
    t._onStart = [r, from] { if (auto* p = r.Get()) *from = p->position; };
    t._apply = [r, from, to](float k) { if (auto* p = r.Get()) p->position = Vec2::Lerp(*from, to, k); };
    return t;
}

Tween& Tweens::LocalMoveX(Object& o, float to, float duration) {
    Tween& t = Add(&o, duration);
    auto from = std::make_shared<float>();
    Ref<Object> r(&o);
    t._onStart = [r, from] { if (auto* p = r.Get()) *from = p->position.x; };
    t._apply = [r, from, to](float k) { if (auto* p = r.Get()) p->position.x = *from + (to - *from) * k; };
    return t;
}

Tween& Tweens::LocalMoveY(Object& o, float to, float duration) {
    Tween& t = Add(&o, duration);
    auto from = std::make_shared<float>();
    Ref<Object> r(&o);
    t._onStart = [r, from] { if (auto* p = r.Get()) *from = p->position.y; };
    t._apply = [r, from, to](float k) { if (auto* p = r.Get()) p->position.y = *from + (to - *from) * k; };
    return t;
}

Tween& Tweens::Scale(Object& o, Vec2 to, float duration) {
    Tween& t = Add(&o, duration);
    auto from = std::make_shared<Vec2>();
    Ref<Object> r(&o);
    t._onStart = [r, from] { if (auto* p = r.Get()) *from = p->scale; };
    t._apply = [r, from, to](float k) { if (auto* p = r.Get()) p->scale = Vec2::Lerp(*from, to, k); };
    return t;
}

Tween& Tweens::Rotate(Object& o, float toDegrees, float duration) {
    Tween& t = Add(&o, duration);
    auto from = std::make_shared<float>();
    Ref<Object> r(&o);
    t._onStart = [r, from] { if (auto* p = r.Get()) *from = p->rotation; };
    t._apply = [r, from, toDegrees](float k) {
        if (auto* p = r.Get()) p->rotation = *from + (toDegrees - *from) * k;
    };
    return t;
}

Tween& Tweens::Value(Object* owner, float from, float to, float duration, std::function<void(float)> setter) {
    Tween& t = Add(owner, duration);
    t._apply = [from, to, setter = std::move(setter)](float k) { setter(from + (to - from) * k); };
    return t;
}

Tween& Tweens::ValueFrom(Object* owner, std::function<float()> getter, float to, float duration,
                         std::function<void(float)> setter) {
    Tween& t = Add(owner, duration);
    auto from = std::make_shared<float>();
    t._onStart = [from, getter = std::move(getter)] { *from = getter(); };
    t._apply = [from, to, setter = std::move(setter)](float k) { setter(*from + (to - *from) * k); };
    return t;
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
    for (Tween* t : hit) {
        t->_done = true;
        ++n;
        if (complete) {
            if (!t->_started && t->_onStart) t->_onStart();
            if (t->_apply) t->_apply(1.0f);
            if (t->_onComplete) t->_onComplete();
        }
    }
    return n;
}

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
            dt -= t->_delay;
            t->_delay = 0;
        }
        if (!t->_started) {
            t->_started = true;
            if (t->_onStart) t->_onStart();
        }
        t->_elapsed += dt;
        const float k = t->_duration > 0 ? std::min(1.0f, t->_elapsed / t->_duration) : 1.0f;
        if (t->_apply) t->_apply(Evaluate(t->_ease, k));
        if (t->_onUpdate) t->_onUpdate();
        if (k >= 1.0f && !t->_done) {
            t->_done = true;
            if (t->_onComplete) {
                auto cb = t->_onComplete;  // the list may grow inside the callback
                cb();
            }
        }
    }
    std::erase_if(list, [](auto& t) { return t->_done; });
}

size_t Tweens::ActiveCount() {
    size_t n = 0;
    for (auto& t : TS().tweens) n += t->_done ? 0 : 1;
    return n;
}

void Tweens::Clear() { TS().tweens.clear(); }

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
    auto& t = TMS().timers.back();
    t.repeat = true;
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
                if (list[i].remaining < 0) list[i].remaining = 0;
            } else {
                list[i].done = true;
            }
            fn();
        }
    }
    std::erase_if(list, [](const detail::Timer& t) { return t.done; });
}

size_t Timers::ActiveCount() {
    size_t n = 0;
    for (auto& t : TMS().timers) n += t.done ? 0 : 1;
    return n;
}

void Timers::Clear() { TMS().timers.clear(); }

}  // namespace engine
