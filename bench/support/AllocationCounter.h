#pragma once

#include <atomic>
#include <cstddef>

// Counts heap allocations made by the whole program. A benchmark binary that includes
// AllocationCounter.cpp replaces the global allocation functions with counting ones.
namespace bench {

std::size_t AllocationCount();

}  // namespace bench
