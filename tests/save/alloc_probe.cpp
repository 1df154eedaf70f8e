/*
 * Routes the replaced global new and delete operators through Take and Give, which charge malloc's
 * usable block sizes to per-thread counters while a probe is alive on that thread. The outermost
 * probe zeroes the counters; nested ones share them and keep the running peak. Freeing memory
 * taken before the probe drives tHeld below zero, so tPeak measures growth above the starting
 * level.
 */
#include "alloc_probe.hpp"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace {

thread_local int tDepth = 0;
thread_local long long tHeld = 0;
thread_local long long tPeak = 0;

void* Take(size_t n) {
    // Zero bytes are requested as one, because malloc(0) may return null, which the next line
    // would turn into bad_alloc.
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    if (tDepth) {
        tHeld += static_cast<long long>(malloc_usable_size(p));
        if (tHeld > tPeak) tPeak = tHeld;
    }
    return p;
}

void Give(void* p) {
    if (!p) return;
    if (tDepth) tHeld -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}

}  // namespace

void* operator new(size_t n) { return Take(n); }
void* operator new[](size_t n) { return Take(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept {
    try {
        return Take(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](size_t n, const std::nothrow_t&) noexcept {
    try {
        return Take(n);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { Give(p); }
void operator delete[](void* p) noexcept { Give(p); }
void operator delete(void* p, size_t) noexcept { Give(p); }
void operator delete[](void* p, size_t) noexcept { Give(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Give(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Give(p); }

namespace nrbf_test {

AllocationProbe::AllocationProbe() {
    if (tDepth++ == 0) {
        tHeld = 0;
        tPeak = 0;
    }
}
AllocationProbe::~AllocationProbe() { --tDepth; }
size_t AllocationProbe::Peak() const { return static_cast<size_t>(tPeak); }

}  // namespace nrbf_test
