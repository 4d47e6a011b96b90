#pragma once

#include <cstddef>
#include <cstdint>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

namespace bench {

// Runs `frame` once per benchmark iteration and reports the frames per second and the heap
// allocations per frame (zero is what the frame loop promises in steady state).
template <typename Frame>
void MeasureFrames(benchmark::State& state, Frame&& frame) {
    const std::size_t allocationsBefore = AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    const std::size_t allocations = AllocationCount() - allocationsBefore;
    state.counters["allocs_per_frame"] = benchmark::Counter(
        frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0);
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

}  // namespace bench
