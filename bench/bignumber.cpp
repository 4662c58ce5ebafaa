// The short text of amounts, as the money labels refresh it: one BigNumber to
// text per call over a spread of magnitudes. "allocs" counts heap allocations
// per call; the texts fit in a string's inline buffer, so it should read 0.
#include "bench/support/AllocationCounter.h"
#include "game/core/BigNumber.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>


namespace {

// 1.2345 × 10^exponent: fractional digits at every unit, and the division loop
// running from 0 up to 102 times.
void BM_BigNumberToString(benchmark::State& state) {
    const MathSelf::BigNumber number(1.2345 * std::pow(10.0, static_cast<double>(state.range(0))));
    const size_t before = allocationCount;
    for (auto _ : state) {
        std::string text = number.ToString();
        benchmark::DoNotOptimize(text.data());
    }
    ReportAllocations(state, before);
    state.SetLabel(number.ToString());
}
BENCHMARK(BM_BigNumberToString)
    ->Arg(-3)
    ->Arg(0)
    ->Arg(2)
    ->Arg(3)
    ->Arg(5)
    ->Arg(9)
    ->Arg(12)
    ->Arg(15)
    ->Arg(45)
    ->Arg(90)
    ->Arg(150)
    ->Arg(225)
    ->Arg(307);

// Negative amounts are shown in full, without a unit.
void BM_BigNumberToStringNegative(benchmark::State& state) {
    const MathSelf::BigNumber number(-1.2345 * std::pow(10.0, static_cast<double>(state.range(0))));
    const size_t before = allocationCount;
    for (auto _ : state) {
        std::string text = number.ToString();
        benchmark::DoNotOptimize(text.data());
    }
    ReportAllocations(state, before);
    state.SetLabel(number.ToString());
}
BENCHMARK(BM_BigNumberToStringNegative)->Arg(0)->Arg(6)->Arg(14)->Arg(100);

// A mixed stream of amounts, as a screen of labels shows them.
void BM_BigNumberToStringMixed(benchmark::State& state) {
    std::vector<MathSelf::BigNumber> numbers;
    for (int exponent = 0; exponent <= 300; exponent += 7)
        numbers.emplace_back(9.87654321 * std::pow(10.0, static_cast<double>(exponent)));
    size_t i = 0;
    const size_t before = allocationCount;
    for (auto _ : state) {
        std::string text = numbers[i].ToString();
        benchmark::DoNotOptimize(text.data());
        if (++i == numbers.size()) i = 0;
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_BigNumberToStringMixed);

} // namespace
