// Wall time of a whole headless process from launch to its first battle
// frame (the start-up walk with both 0.1 s waits at a 1/60 s step).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

static void BM_HeadlessStartupToBattle(benchmark::State& state) {
    const std::string cmd = std::string(BULWARK_APP_PATH) + " --headless --frames 13 --memory-save > /dev/null";
    for (auto _ : state) {
        int rc = std::system(cmd.c_str());
        if (rc != 0) state.SkipWithError("bulwark failed");
    }
}
BENCHMARK(BM_HeadlessStartupToBattle)->Unit(benchmark::kMillisecond)->Iterations(20);
