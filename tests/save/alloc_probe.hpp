#pragma once
// Test support: the most heap memory the calling thread held at once while a probe was
// alive, counted by the global allocation functions that alloc_probe.cpp replaces.
#include <cstddef>

namespace nrbf_test {

class AllocationProbe {
public:
    AllocationProbe();
    ~AllocationProbe();
    AllocationProbe(const AllocationProbe&) = delete;
    AllocationProbe& operator=(const AllocationProbe&) = delete;
    /// Peak bytes above what was held when the probe started.
    size_t Peak() const;
};

}  // namespace nrbf_test
