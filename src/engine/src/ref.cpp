/*
 * Keeps the table of slots that handles refer to by index and generation, and aborts with a
 * message when an empty Ref is dereferenced. Add reuses a freed slot before growing the table, and
 * Remove raises the slot's generation, so an old handle does not match the slot's next occupant.
 */
#include "engine/ref.hpp"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>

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
    // Index 0 is ignored, so its slot never enters the free list.
    if (index == 0 || index >= _slots.size()) return;
    _slots[index].ptr = nullptr;
    ++_slots[index].generation;  // every handle to the old target now reads empty
    _free.push_back(index);
}

}  // namespace engine::detail

namespace engine::detail {

void EmptyRefDereferenced(const char* mangledType) {
    int status = 0;
    char* readable = abi::__cxa_demangle(mangledType, nullptr, nullptr, &status);
    std::fprintf(stderr,
                 "engine::Ref<%s> dereferenced while empty (its target was removed or never set); "
                 "check it with Get() first\n",
                 status == 0 && readable ? readable : mangledType);
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine::detail
