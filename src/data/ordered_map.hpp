#pragma once
// A lookup table that enumerates in insertion order. Master-data tables keep the order of
// the file because lists on screen and the save's release order follow it.
#include <cstddef>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Yorrel::Json {

template <class K, class V>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    /// Adds key → value at the end. False (nothing changed) when the key is already there.
    bool Insert(K key, V value) {
        auto [it, added] = _index.try_emplace(key, _entries.size());
        if (!added) return false;
        _entries.emplace_back(std::move(key), std::move(value));
        return true;
    }

    /// Iterator to the entry, or end(). Accepts anything comparable with K
    /// (a std::string_view for string keys).
    template <class Q>
    const_iterator find(const Q& key) const {
        auto it = _index.find(key);
        return it == _index.end() ? _entries.end() : _entries.begin() + it->second;
    }
    template <class Q>
    bool contains(const Q& key) const {
        return _index.find(key) != _index.end();
    }
    /// The value of key; std::out_of_range when absent (a caller's error: test first).
    template <class Q>
    const V& at(const Q& key) const {
        auto it = _index.find(key);
        if (it == _index.end()) throw std::out_of_range("OrderedMap::at: no such key");
        return _entries[it->second].second;
    }
    /// The value of key, or null.
    template <class Q>
    const V* get(const Q& key) const {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }

    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    /// The last inserted entry; the map must not be empty.
    const value_type& back() const { return _entries.back(); }

private:
    std::vector<value_type> _entries;
    std::map<K, std::size_t, std::less<>> _index;
};

}  // namespace Yorrel::Json
