#include "engine/ref.hpp"

namespace engine::detail {

SlotTable& SlotTable::Get() {
    static SlotTable table;
    return table;
}

uint32_t SlotTable::Add(void* p, uint32_t& generationOut) {
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<uint32_t>(_slots.size());
        _slots.push_back({});
    }
    _slots[index].ptr = p;
    generationOut = _slots[index].generation;
    return index;
}

void SlotTable::Remove(uint32_t index) {
    if (index == 0 || index >= _slots.size()) return;
    _slots[index].ptr = nullptr;
    ++_slots[index].generation;  // every handle to the old target now reads empty
    _free.push_back(index);
}

}  // namespace engine::detail
