#pragma once
// Observable values and subjects. Notifications are delivered synchronously, in
// subscription order, inside the call that publishes. A Subscription ends its
// connection when destroyed; components keep theirs so removal disconnects.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
/// Shared list of callbacks; slots are cleared on unsubscribe and compacted when no
/// publish is running, so subscribing or unsubscribing from inside a callback is safe.
template <class... Args>
class Channel {
public:
    using Fn = std::function<void(Args...)>;

    uint64_t Add(Fn fn) {
        const uint64_t id = ++_nextId;
        _slots.push_back({id, std::make_shared<Fn>(std::move(fn))});
        return id;
    }
    void Remove(uint64_t id) {
        for (auto& s : _slots)
            if (s.id == id) s.fn.reset();
        Compact();
    }
    void Publish(const Args&... args) {
        ++_publishing;
        // Callbacks added during this publish are not called until the next one.
        const size_t count = _slots.size();
        for (size_t i = 0; i < count && i < _slots.size(); ++i) {
            auto fn = _slots[i].fn;  // keep alive if the callback unsubscribes itself
            if (fn) (*fn)(args...);
        }
        --_publishing;
        Compact();
    }
    size_t Count() const {
        size_t n = 0;
        for (auto& s : _slots) n += s.fn ? 1 : 0;
        return n;
    }

private:
    void Compact() {
        if (_publishing > 0) return;
        std::erase_if(_slots, [](const Slot& s) { return !s.fn; });
    }
    struct Slot {
        uint64_t id;
        std::shared_ptr<Fn> fn;
    };
    std::vector<Slot> _slots;
    uint64_t _nextId = 0;
    int _publishing = 0;
};
}  // namespace detail

/// Ends a subscription when destroyed or on Dispose(). Movable, not copyable.
class Subscription {
public:
    /// An empty subscription (ends nothing).
    Subscription() = default;
    /// Runs dispose once, when ended.
    explicit Subscription(std::function<void()> dispose) : _dispose(std::move(dispose)) {}
    Subscription(Subscription&& o) noexcept : _dispose(std::exchange(o._dispose, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Dispose();
            _dispose = std::exchange(o._dispose, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    /// Ends the subscription.
    ~Subscription() { Dispose(); }

    /// Ends it now; later calls do nothing.
    void Dispose() {
        if (auto d = std::exchange(_dispose, nullptr)) d();
    }
    /// True until ended.
    bool Active() const { return static_cast<bool>(_dispose); }

private:
    std::function<void()> _dispose;
};

/// A stream of notifications carrying Args (none for a plain signal).
template <class... Args>
class Subject {
public:
    /// A subject without subscribers.
    Subject() : _channel(std::make_shared<detail::Channel<Args...>>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    /// Calls every subscriber now, in subscription order.
    void OnNext(const Args&... args) { _channel->Publish(args...); }

    /// Adds fn until the returned subscription ends; the subject may end first.
    [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> fn) {
        std::weak_ptr<detail::Channel<Args...>> weak = _channel;
        const uint64_t id = _channel->Add(std::move(fn));
        return Subscription([weak, id] {
            if (auto c = weak.lock()) c->Remove(id);
        });
    }
    /// Subscriptions not yet ended.
    size_t SubscriberCount() const { return _channel->Count(); }

private:
    std::shared_ptr<detail::Channel<Args...>> _channel;
};

/// Holds a current value; publishes only when a different value is assigned and hands a
/// new subscriber the current value at once.
template <class T>
class ReactiveProperty {
public:
    /// Starts with `initial`, without publishing.
    explicit ReactiveProperty(T initial = T{})
        : _value(std::move(initial)), _channel(std::make_shared<detail::Channel<T>>()) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    /// The current value.
    const T& Value() const { return _value; }
    /// Assigns; publishes only when v differs from the current value.
    void SetValue(const T& v) {
        if (_value == v) return;
        _value = v;
        _channel->Publish(_value);
    }
    /// Publishes even when the value is equal (a forced refresh).
    void SetValueAndForceNotify(const T& v) {
        _value = v;
        _channel->Publish(_value);
    }
    /// SetValue.
    ReactiveProperty& operator=(const T& v) {
        SetValue(v);
        return *this;
    }

    /// Calls fn with the current value now, then with each change, until the subscription ends.
    [[nodiscard]] Subscription Subscribe(std::function<void(T)> fn) {
        std::weak_ptr<detail::Channel<T>> weak = _channel;
        auto shared = std::make_shared<std::function<void(T)>>(std::move(fn));
        const uint64_t id = _channel->Add([shared](const T& v) { (*shared)(v); });
        Subscription sub([weak, id] {
            if (auto c = weak.lock()) c->Remove(id);
        });
        (*shared)(_value);
        return sub;
    }
    /// Subscribes without the immediate call with the current value.
    [[nodiscard]] Subscription SubscribeChanges(std::function<void(T)> fn) {
        std::weak_ptr<detail::Channel<T>> weak = _channel;
        const uint64_t id = _channel->Add(std::move(fn));
        return Subscription([weak, id] {
            if (auto c = weak.lock()) c->Remove(id);
        });
    }
    /// Subscriptions not yet ended.
    size_t SubscriberCount() const { return _channel->Count(); }

private:
    T _value;
    std::shared_ptr<detail::Channel<T>> _channel;
};

}  // namespace engine
