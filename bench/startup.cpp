// Wall time of a whole headless process from launch to its first battle
// frame (the start-up walk with both 0.1 s waits at a 1/60 s step: frame 13
// is the first in the state Battle), process start and end included.
//
// With BULWARK_STARTUP_REFERENCE naming another bulwark executable (an older
// build, run with its own staged assets), the two also run in turn, A B A B,
// so that a drift in the machine's speed falls on both, and the counters give
// each one's median and their ratio: a budget relative to an older build is
// judged on figures from one run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// Seconds one run of `app` takes to its first battle frame, or a negative
// value when it cannot be started or fails.
double SecondsToFirstBattleFrame(const std::string& app) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string a0 = app, a1 = "--headless", a2 = "--frames", a3 = "13", a4 = "--memory-save";
    char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), a4.data(), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, app.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

static void BM_HeadlessStartupToBattle(benchmark::State& state) {
    SecondsToFirstBattleFrame(BULWARK_APP_PATH); // warm-up: the files come from the page cache
    for (auto _ : state) {
        const double seconds = SecondsToFirstBattleFrame(BULWARK_APP_PATH);
        if (seconds < 0) {
            state.SkipWithError("bulwark failed");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_HeadlessStartupToBattle)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

static void BM_StartupAgainstReference(benchmark::State& state) {
    const char* reference = std::getenv("BULWARK_STARTUP_REFERENCE");
    if (!reference || !*reference) {
        state.SkipWithError("BULWARK_STARTUP_REFERENCE names no reference build");
        return;
    }
    SecondsToFirstBattleFrame(BULWARK_APP_PATH);
    SecondsToFirstBattleFrame(reference);
    std::vector<double> own, theirs;
    for (auto _ : state) {
        const double a = SecondsToFirstBattleFrame(BULWARK_APP_PATH);
        const double b = SecondsToFirstBattleFrame(reference);
        if (a < 0 || b < 0) {
            state.SkipWithError(a < 0 ? "bulwark failed" : "the reference build failed");
            return;
        }
        own.push_back(a);
        theirs.push_back(b);
        state.SetIterationTime(a + b);
    }
    std::vector<double> ratios;
    for (size_t i = 0; i < own.size(); ++i)
        ratios.push_back(own[i] / theirs[i]);
    state.counters["own_ms"] = Median(own) * 1e3;
    state.counters["reference_ms"] = Median(theirs) * 1e3;
    state.counters["ratio"] = Median(ratios); // of the pairs, run side by side
}
BENCHMARK(BM_StartupAgainstReference)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
