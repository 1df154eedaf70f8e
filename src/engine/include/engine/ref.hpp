#pragma once
// Handles to scene objects and components that turn empty when their target is removed.
// A slot table with generation counters: a stale handle never reaches a reused slot.
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Object;
class Component;

namespace detail {
struct Slot {
    void* ptr = nullptr;
    uint32_t generation = 1;
};
/// Slot table shared by objects and components (one index space).
class SlotTable {
public:
    /// The process's table: one for all runs, so a handle from an ended run never matches.
    static SlotTable& Get();
    uint32_t Add(void* p, uint32_t& generationOut);
    void Remove(uint32_t index);
    void* Lookup(uint32_t index, uint32_t generation) const {
        if (index == 0 || index >= _slots.size()) return nullptr;
        const Slot& s = _slots[index];
        return s.generation == generation ? s.ptr : nullptr;
    }

private:
    std::vector<Slot> _slots{Slot{}};  // index 0 is the null handle
    std::vector<uint32_t> _free;
};

/// Reports a dereferenced empty handle to the type named `mangledType` on stderr and aborts.
[[noreturn]] void EmptyRefDereferenced(const char* mangledType);
}  // namespace detail

/// Weak reference to an Object or a Component (or a class derived from Component).
template <class T>
class Ref {
public:
    /// An empty handle.
    Ref() = default;
    /// An empty handle.
    Ref(std::nullptr_t) {}
    /// A handle to target (empty for null).
    Ref(T* target);  // defined in object.hpp (needs the full types)
    /// From a handle of a derived type. The same-type test comes first so that copying a
    /// handle never needs the target's full type.
    template <class U>
    requires(!std::is_same_v<T, U>) && std::is_base_of_v<T, U>
        /// A handle of a base type to the same target.
        Ref(const Ref<U>& o) : _index(o._index),
    _generation(o._generation) {}

    /// The target, or null once it has been removed.
    T* Get() const {
        // Slots hold the base pointer; cast through it so multiple inheritance stays correct.
        using Base = std::conditional_t<std::is_base_of_v<Component, T>, Component, Object>;
        return static_cast<T*>(
            static_cast<Base*>(detail::SlotTable::Get().Lookup(_index, _generation)));
    }
    /// The target, which must be there: debug builds abort on an empty handle, naming the
    /// type. Use Get() or operator bool where the target may be gone.
    T* operator->() const { return Checked(); }
    /// As operator->.
    T& operator*() const { return *Checked(); }
    /// True while the target exists.
    explicit operator bool() const { return Get() != nullptr; }
    /// Same target (two empty handles of the same past target are equal).
    bool operator==(const Ref& o) const {
        return _index == o._index && _generation == o._generation;
    }
    /// Makes this handle empty.
    void Reset() {
        _index = 0;
        _generation = 0;
    }

private:
    template <class U>
    friend class Ref;
    T* Checked() const {
        T* target = Get();
#ifndef NDEBUG
        if (!target) detail::EmptyRefDereferenced(typeid(T).name());
#endif
        return target;
    }
    uint32_t _index = 0;
    uint32_t _generation = 0;
};

}  // namespace engine
