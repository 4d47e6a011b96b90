#pragma once

#include <cstddef>

// Counts the heap allocations of the whole test program: AllocationCounter.cpp replaces the
// global allocation functions with counting ones.
std::size_t AllocationCount();
