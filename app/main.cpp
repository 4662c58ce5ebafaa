// bulwark: plays the game in a window, or runs it headless for tests,
// screenshots and benchmarks.
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Engine.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/GameBoot.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
std::string DefaultSavePath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/bulwark/save.db";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/bulwark/save.db";
    return "bulwark-save.db";
}
} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Bulwark: hold the rampart, merge the arrows."};
    bool headless = false, memorySave = false, report = false;
    int frames = 600;
    double dt = 1.0 / 60.0;
    int seed = 0;
    std::string savePath;
    std::string assetDir;
    app.add_flag("--headless", headless, "Run without a window at a fixed step");
    app.add_option("--frames", frames, "Frames to run headless")->check(CLI::Range(0, 100000000));
    app.add_option("--dt", dt, "Seconds per headless frame")->check(CLI::Range(0.0001, 1.0));
    app.add_option("--seed", seed, "Random seed");
    auto* saveOpt = app.add_option("--save", savePath, "Save file (default: $XDG_DATA_HOME/bulwark/save.db)");
    app.add_flag("--memory-save", memorySave, "Keep the save in memory only")->excludes(saveOpt);
    app.add_option("--assets", assetDir, "Asset folder (default: the build's staged assets)");
    app.add_flag("--report", report, "Print one line of JSON describing the game at exit");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }

    if (!headless) {
        std::fprintf(stderr, "bulwark: the window host is not built yet; run with --headless\n");
        return 1;
    }

    Engine::Reset();
    Random::InitState(seed);
    if (!memorySave) {
        if (savePath.empty()) savePath = DefaultSavePath();
        PlayerPrefs::OpenResult r = PlayerPrefs::UseFile(savePath);
        if (!r.message.empty()) std::fprintf(stderr, "bulwark: %s\n", r.message.c_str());
    }

    if (assetDir.empty()) {
        const char* env = std::getenv("BULWARK_ASSETS");
        assetDir = env && *env ? env : BULWARK_DEFAULT_ASSETS;
    }
    Resources::SetRoot(assetDir);
    if (!GameBoot::CreateFirstScene()) {
        std::fprintf(stderr, "bulwark: cannot start: the game's assets in '%s' are missing or broken (see above)\n",
                     assetDir.c_str());
        PlayerPrefs::Close();
        return 1;
    }
    HeadlessOptions options;
    options.frames = frames;
    options.dt = dt;
    int ran = HeadlessHost::Run(options);
    if (report) std::printf("%s\n", GameBoot::Report(ran).c_str());
    PlayerPrefs::Close();
    return 0;
}
