#pragma once
// A list as the save streams hold it: its entries plus the capacity and modification
// counter of the runtime list that wrote it, so that a decoded list encodes back to the
// same bytes. Add() grows and counts like that runtime list.
#include <cstdint>
#include <vector>

namespace Yorrel::SaveData {

template <class T>
struct StoredList {
    std::vector<T> items;  ///< the entries (`_size` of them)
    int32_t capacity = 0;  ///< slots in the stored array; at least items.size()
    int32_t version = 0;   ///< modification counter

    /// The list a fresh runtime list would be after adding each entry in turn.
    static StoredList FromVector(std::vector<T> values) {
        StoredList list;
        for (auto& v : values) list.Add(std::move(v));
        return list;
    }

    void Add(T value) {
        if (static_cast<int64_t>(items.size()) == capacity)
            capacity = capacity == 0 ? 4 : capacity * 2;
        items.push_back(std::move(value));
        ++version;
    }

    size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
};

}  // namespace Yorrel::SaveData
