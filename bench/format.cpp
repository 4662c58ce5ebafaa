// Cost of the number and composite formatting used by per-frame labels.
#include "engine/core/Format.h"

#include <benchmark/benchmark.h>

#include <string>

static void BM_FormatClockText(benchmark::State& state) {
    int minutes = 0;
    for (auto _ : state) {
        // The count is total minutes, so 125 gives 125 / 60 = 2 and 125 % 60 = 5, shown as "2:05";
        // D2 supplies the leading zero.
        std::string text = Format("{0}:{1:D2}", minutes / 60, minutes % 60);
        benchmark::DoNotOptimize(text);
        ++minutes;
    }
}
BENCHMARK(BM_FormatClockText);

static void BM_FormatFixedTwoDecimals(benchmark::State& state) {
    double v = 0.125;
    for (auto _ : state) {
        // The percent signs are literal text outside the braces, so values are not scaled by 100:
        // the first pass formats 0.125 * 1.25 = 0.15625 as "0.16".
        std::string text = Format("NEXT Level {0:F2}%->{1:F2}%", v, v * 1.25);
        benchmark::DoNotOptimize(text);
        v += 0.37;
    }
}
BENCHMARK(BM_FormatFixedTwoDecimals);

static void BM_ToStringDouble(benchmark::State& state) {
    double v = 1.0 / 3.0;
    for (auto _ : state) {
        std::string text = ToString(v);
        benchmark::DoNotOptimize(text);
        // Growing by a factor keeps a long fraction in play, so each pass converts a different
        // value.
        v *= 1.0001;
    }
}
BENCHMARK(BM_ToStringDouble);

static void BM_RoundTripDouble(benchmark::State& state) {
    double v = 0.1;
    for (auto _ : state) {
        double back = 0;
        // Times formatting and parsing together; the result is never compared with v.
        TryParseDouble(FormatNumber(v, "R"), back);
        benchmark::DoNotOptimize(back);
        v += 0.3;
    }
}
BENCHMARK(BM_RoundTripDouble);
