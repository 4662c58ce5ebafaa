// Cost of the key-value store on the per-frame paths: reads, writes of known
// keys and the idle Tick must not allocate; commits are measured per batch.
// "allocs" is the number of heap allocations per iteration.
#include "bench/support/AllocationCounter.h"
#include "engine/storage/PlayerPrefs.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

enum Store { kMemory = 0, kFile = 1 };

// A store with `count` integer keys, in memory or in a file under a fresh temp folder.
class StoreSetup {
public:
    StoreSetup(int store, int count) {
        if (store == kFile) {
            std::string pattern = (fs::temp_directory_path() / "bulwark-prefs-bench-XXXXXX").string();
            if (mkdtemp(pattern.data())) dir_ = pattern;
            PlayerPrefs::UseFile((fs::path(dir_) / "save.db").string());
        } else {
            PlayerPrefs::UseMemory();
        }
        for (int i = 0; i < count; ++i)
            keys_.push_back("HeroInfo_" + std::to_string(i) + "_level");
        for (int i = 0; i < count; ++i)
            PlayerPrefs::SetInt(keys_[i], i);
        PlayerPrefs::Save();
    }
    ~StoreSetup() {
        PlayerPrefs::UseMemory();
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    const std::string& Key(size_t i) const { return keys_[i % keys_.size()]; }

private:
    std::string dir_;
    std::vector<std::string> keys_;
};


void BM_TickIdle(benchmark::State& state) {
    StoreSetup setup(static_cast<int>(state.range(0)), 500);
    double now = 0.0;
    const size_t before = allocationCount;
    for (auto _ : state) {
        PlayerPrefs::Tick(now);
        now += 1.0 / 60.0;
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_TickIdle)->Arg(kMemory)->Arg(kFile);

void BM_GetIntHit(benchmark::State& state) {
    StoreSetup setup(static_cast<int>(state.range(0)), 500);
    size_t i = 0;
    const size_t before = allocationCount;
    for (auto _ : state)
        benchmark::DoNotOptimize(PlayerPrefs::GetInt(setup.Key(i++)));
    ReportAllocations(state, before);
}
BENCHMARK(BM_GetIntHit)->Arg(kMemory)->Arg(kFile);

void BM_GetIntMissLiteral(benchmark::State& state) {
    StoreSetup setup(kMemory, 500);
    const size_t before = allocationCount;
    for (auto _ : state)
        benchmark::DoNotOptimize(PlayerPrefs::GetInt("GuideInfo_GuideType_Missing", 3));
    ReportAllocations(state, before);
}
BENCHMARK(BM_GetIntMissLiteral);

// Rewriting known keys with new values, as the save registry does each frame.
void BM_SetIntExisting(benchmark::State& state) {
    StoreSetup setup(static_cast<int>(state.range(0)), 500);
    size_t i = 0;
    int value = 0;
    PlayerPrefs::SetInt(setup.Key(0), -1); // the file store's change list is warm from here on
    const size_t before = allocationCount;
    for (auto _ : state)
        PlayerPrefs::SetInt(setup.Key(i++), ++value);
    ReportAllocations(state, before);
    PlayerPrefs::Save();
}
BENCHMARK(BM_SetIntExisting)->Arg(kMemory)->Arg(kFile);

// One commit of `changed` keys: what Tick costs once a second while playing.
void BM_CommitChanges(benchmark::State& state) {
    StoreSetup setup(kFile, 500);
    const int changed = static_cast<int>(state.range(0));
    int value = 0;
    for (auto _ : state) {
        for (int k = 0; k < changed; ++k)
            PlayerPrefs::SetInt(setup.Key(static_cast<size_t>(k)), ++value);
        PlayerPrefs::Save();
    }
}
BENCHMARK(BM_CommitChanges)->Arg(1)->Arg(20)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace
