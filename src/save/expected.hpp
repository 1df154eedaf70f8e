#pragma once
// A value or the message saying why there is none. Loading code returns this instead of
// throwing, so a bad save can never unwind through the frame loop.
#include <optional>
#include <string>
#include <utility>

namespace Yorrel::SaveData {

template <class T>
class Expected {
public:
    static Expected Ok(T value) { return Expected(std::move(value), {}); }
    static Expected Fail(std::string error) { return Expected(std::nullopt, std::move(error)); }

    bool ok() const { return _value.has_value(); }
    explicit operator bool() const { return ok(); }

    /// Only valid when ok().
    T& value() & { return *_value; }
    const T& value() const& { return *_value; }
    T&& value() && { return std::move(*_value); }
    T& operator*() & { return *_value; }
    const T& operator*() const& { return *_value; }
    T* operator->() { return &*_value; }
    const T* operator->() const { return &*_value; }

    /// Empty when ok().
    const std::string& error() const { return _error; }

private:
    Expected(std::optional<T> value, std::string error)
        : _value(std::move(value)), _error(std::move(error)) {}
    std::optional<T> _value;
    std::string _error;
};

}  // namespace Yorrel::SaveData
