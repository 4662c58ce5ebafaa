#pragma once
// Counts every allocation of the benchmark program, so a benchmark can report
// allocations per call. Include it in exactly one file of a program (each
// bench/*.cpp is a program of its own).
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
size_t allocationCount = 0;
} // namespace

void* operator new(std::size_t size) {
    ++allocationCount;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
