#pragma once
// Counts every allocation of the benchmark program, so a benchmark can report
// allocations per call. Include it in exactly one file of a program (each
// bench/*.cpp is a program of its own).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
size_t allocationCount = 0;

// Reports the allocations made since `before` (a reading of allocationCount)
// as "allocs", per iteration of the benchmark.
void ReportAllocations(benchmark::State& state, size_t before) {
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocationCount - before), benchmark::Counter::kAvgIterations);
}
} // namespace

// Every new goes through malloc, so free matches it.
void* operator new(std::size_t size) {
    ++allocationCount;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
