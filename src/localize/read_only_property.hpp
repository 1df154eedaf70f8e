#pragma once
// A view of an observable value that can read and subscribe but not assign, so the
// owner alone decides the value.
#include <functional>

#include "engine/observable.hpp"

namespace Halvo::Localize {

template <class T>
class ReadOnlyProperty {
public:
    explicit ReadOnlyProperty(engine::ReactiveProperty<T>& source) : _source(&source) {}

    const T& Value() const { return _source->Value(); }
    /// Calls fn with the current value at once, then on every change.
    [[nodiscard]] engine::Subscription Subscribe(std::function<void(T)> fn) const {
        return _source->Subscribe(std::move(fn));
    }
    /// Calls fn on every change only.
    [[nodiscard]] engine::Subscription SubscribeChanges(std::function<void(T)> fn) const {
        return _source->SubscribeChanges(std::move(fn));
    }

private:
    engine::ReactiveProperty<T>* _source;
};

}  // namespace Halvo::Localize
