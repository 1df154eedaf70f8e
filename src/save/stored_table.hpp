#pragma once
// An int-keyed table that enumerates like the runtime dictionary the saves were written
// by: entries sit in slots in insertion order, a removed slot is reused by the next
// insert (last freed first), and the bucket count grows through the same primes. That
// order and the counters are part of the stored bytes, so they are modelled exactly.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Yorrel::SaveData {

namespace detail {
/// Smallest table prime >= min (the runtime's bucket sizes: 3, 7, 11, 17, 23, ...).
int32_t TablePrime(int32_t min);
/// Bucket count after growing from `oldSize` (the prime at or above twice it).
int32_t ExpandTablePrime(int32_t oldSize);
}  // namespace detail

template <class V>
class StoredTable {
public:
    using value_type = std::pair<const int32_t, V>;

    /// Inserts; false (and no change) if the key is present.
    bool Add(int32_t key, V value) {
        if (_buckets == 0) _buckets = detail::TablePrime(0);
        // One hash lookup: the slot the entry would take goes in first, or finds the key.
        const int32_t slot = _free.empty() ? static_cast<int32_t>(_slots.size()) : _free.back();
        if (!_index.try_emplace(key, slot).second) return false;
        if (!_free.empty()) {
            _free.pop_back();
            _slots[slot].emplace(key, std::move(value));
        } else {
            if (static_cast<int64_t>(_slots.size()) == _buckets)
                _buckets = detail::ExpandTablePrime(_buckets);
            _slots.emplace_back(std::in_place, key, std::move(value));
        }
        ++_version;
        return true;
    }

    /// Inserts or overwrites (either counts as a modification).
    void Set(int32_t key, V value) {
        if (V* existing = Find(key)) {
            *existing = std::move(value);
            ++_version;
            return;
        }
        Add(key, std::move(value));
    }

    /// Removes; false if the key is absent.
    bool Remove(int32_t key) {
        auto it = _index.find(key);
        if (it == _index.end()) return false;
        _slots[it->second].reset();
        _free.push_back(it->second);
        _index.erase(it);
        ++_version;
        return true;
    }

    /// Empties the table; the bucket count stays, the counter always moves.
    void Clear() {
        _slots.clear();
        _free.clear();
        _index.clear();
        ++_version;
    }

    V* Find(int32_t key) {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_slots[it->second]->second;
    }
    const V* Find(int32_t key) const { return const_cast<StoredTable*>(this)->Find(key); }
    bool Contains(int32_t key) const { return _index.count(key) != 0; }
    /// The entry, inserted with a default value if absent.
    V& operator[](int32_t key) {
        if (!Contains(key)) Add(key, V{});
        return *Find(key);
    }

    size_t size() const { return _index.size(); }
    bool empty() const { return _index.empty(); }
    /// Bucket count; 0 until the first insert.
    int32_t HashSize() const { return _buckets; }
    int32_t Version() const { return _version; }

    /// What a decoded table restores: buckets sized as the runtime sizes them for
    /// `hashSize`, then the entries added in order, then the stored counter.
    /// False on a duplicate key.
    static std::optional<StoredTable> Restore(int32_t version, int32_t hashSize,
                                              std::vector<std::pair<int32_t, V>> entries) {
        StoredTable t;
        if (hashSize > 0) t._buckets = detail::TablePrime(hashSize);
        t._slots.reserve(entries.size());
        t._index.reserve(entries.size());
        for (auto& [k, v] : entries)
            if (!t.Add(k, std::move(v))) return std::nullopt;
        t._version = version;
        return t;
    }

    template <bool Const>
    class Iter {
        using Entry = typename StoredTable::value_type;
        using Slots = std::conditional_t<Const, const std::vector<std::optional<Entry>>,
                                         std::vector<std::optional<Entry>>>;

    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Const, const Entry&, Entry&>;
        using pointer = std::conditional_t<Const, const Entry*, Entry*>;
        Iter() = default;
        Iter(Slots* slots, size_t i) : _slots(slots), _i(i) { Skip(); }
        reference operator*() const { return *(*_slots)[_i]; }
        pointer operator->() const { return &*(*_slots)[_i]; }
        Iter& operator++() {
            ++_i;
            Skip();
            return *this;
        }
        Iter operator++(int) {
            Iter t = *this;
            ++*this;
            return t;
        }
        bool operator==(const Iter& o) const { return _i == o._i; }

    private:
        void Skip() {
            while (_i < _slots->size() && !(*_slots)[_i]) ++_i;
        }
        Slots* _slots = nullptr;
        size_t _i = 0;
    };
    using iterator = Iter<false>;
    using const_iterator = Iter<true>;
    /// Enumeration order: slot order, skipping freed slots.
    iterator begin() { return iterator(&_slots, 0); }
    iterator end() { return iterator(&_slots, _slots.size()); }
    const_iterator begin() const { return const_iterator(&_slots, 0); }
    const_iterator end() const { return const_iterator(&_slots, _slots.size()); }

private:
    std::vector<std::optional<value_type>> _slots;
    std::vector<int32_t> _free;  // freed slots, last freed at the back
    std::unordered_map<int32_t, int32_t> _index;
    int32_t _buckets = 0;
    int32_t _version = 0;
};

}  // namespace Yorrel::SaveData
