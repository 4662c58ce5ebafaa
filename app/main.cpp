// bulwark: plays the game in a window, or runs it headless for tests,
// screenshots and benchmarks.
#include "engine/assets/Resources.h"
#include "engine/assets/SceneAssets.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Engine.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/platform/Offscreen.h"
#include "engine/platform/Replay.h"
#include "engine/platform/Screen.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/platform/WindowHost.h"
#include "engine/render/Screenshot.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/GameBoot.h"
#include "game/save/SaveTransfer.h"
#include "game/ui/SaveInUseScreen.h"
#include "game/economy/AdManager.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {
std::string DefaultSavePath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/bulwark/save.db";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/bulwark/save.db";
    return "bulwark-save.db";
}

// Plain decimal digits only: "0x10", "1e3" or "12abc" are not frame counts.
const CLI::Validator DecimalInteger(
    [](std::string& value) {
        const char* first = value.data() + (!value.empty() && value[0] == '-' ? 1 : 0);
        const char* last = value.data() + value.size();
        if (first == last) return std::string("wants a whole number");
        for (const char* c = first; c != last; ++c)
            if (*c < '0' || *c > '9') return "wants a whole number in decimal digits (got \"" + value + "\")";
        return std::string();
    },
    "INT");

const CLI::Validator NotEmpty(
    [](std::string& value) { return value.empty() ? std::string("wants a value, not an empty text") : std::string(); },
    "TEXT");

// A finite number (NaN and infinities pass a plain range check).
const CLI::Validator FiniteNumber(
    [](std::string& value) {
        char* end = nullptr;
        errno = 0;
        const double v = std::strtod(value.c_str(), &end);
        if (value.empty() || errno != 0 || end != value.c_str() + value.size() || !std::isfinite(v))
            return "wants a finite number (got \"" + value + "\")";
        return std::string();
    },
    "NUMBER");

// "750x1334": two decimal numbers and nothing else.
bool ParseSize(const std::string& text, int& width, int& height) {
    const char* p = text.data();
    const char* end = p + text.size();
    auto [afterW, ecW] = std::from_chars(p, end, width);
    if (ecW != std::errc() || afterW == p || afterW == end || *afterW != 'x') return false;
    auto [afterH, ecH] = std::from_chars(afterW + 1, end, height);
    return ecH == std::errc() && afterH != afterW + 1 && afterH == end;
}

// The folder a file is to be written into must exist and take files, so a
// long run does not end by failing to write its result.
std::string CheckWritableTarget(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return "the folder '" + folder.string() + "' does not exist";
    if (::access(folder.c_str(), W_OK) != 0)
        return "the folder '" + folder.string() + "' cannot be written: " + std::strerror(errno);
    return {};
}
// --report-every: the report line once `every` seconds of real time have
// passed since the last one (0: never).
void ReportWhenDue(double every, int frames) {
    static double next = 0;
    if (every <= 0 || Time::realtimeSinceStartupAsDouble < next) return;
    if (next > 0) {
        std::printf("%s\n", GameBoot::Report(frames).c_str());
        std::fflush(stdout);
    }
    next = Time::realtimeSinceStartupAsDouble + every;
}

// --assets, else $BULWARK_ASSETS, else the build's staged assets.
std::string AssetRoot(const std::string& assetDir) {
    if (!assetDir.empty()) return assetDir;
    const char* env = std::getenv("BULWARK_ASSETS");
    return env && *env ? env : BULWARK_DEFAULT_ASSETS;
}

// The window of a game that found its save held by another: a screen that
// says so until the player closes it. It touches no save.
void ShowSaveInUse(const std::string& savePath, const std::string& assetDir, int maxFrames) {
    Resources::SetRoot(AssetRoot(assetDir));
    if (!SaveInUseScreen::Build(savePath)) return;
    WindowOptions window;
    window.maxAspect = 0.75f;
    window.sound = false;
    window.maxFrames = maxFrames;
    std::string error;
    if (WindowHost::Run(window, {}, &error) != 0) std::fprintf(stderr, "bulwark: %s\n", error.c_str());
    Engine::Reset();
}

// The end of a game's run: every node is torn down while the store is
// still open (values changed in the last frame write themselves), then the
// store is committed and closed, and the process ends without freeing what
// the game built (see Engine::Shutdown).
[[noreturn]] void EndRun(int code) {
    Engine::Shutdown();
    std::fflush(nullptr);
    std::_Exit(code);
}
} // namespace

int main(int argc, char** argv) {
    // A reader that goes away (a closed pipe) must not kill the run before
    // it commits the save: writes to it fail instead.
    std::signal(SIGPIPE, SIG_IGN);
    CLI::App app{"Bulwark: hold the rampart, merge the arrows."};
    bool headless = false, memorySave = false, report = false;
    int frames = 600;
    double dt = 1.0 / 60.0;
    int seed = 0;
    std::string savePath;
    std::string assetDir;
    app.add_flag("--headless", headless, "Run without a window at a fixed step");
    app.add_option("--frames", frames, "Frames to run (headless; in a window: close after them)")
        ->check(DecimalInteger)
        ->check(CLI::Range(0, 100000000));
    app.add_option("--dt", dt, "Seconds per headless frame")->check(FiniteNumber)->check(CLI::Range(0.0001, 1.0));
    app.add_option("--seed", seed, "Random seed")->check(DecimalInteger);
    auto* saveOpt = app.add_option("--save", savePath, "Save file (default: $XDG_DATA_HOME/bulwark/save.db)")
                        ->check(NotEmpty);
    app.add_flag("--memory-save", memorySave, "Keep the save in memory only")->excludes(saveOpt);
    app.add_option("--assets", assetDir, "Asset folder (default: the build's staged assets)")
        ->check(NotEmpty)
        ->check(CLI::ExistingDirectory);
    app.add_flag("--report", report, "Print one line of JSON describing the game at exit");
    double reportEvery = 0;
    app.add_option("--report-every", reportEvery,
                   "Also print the report line every SECONDS of the run's real time (in a window: of the clock)")
        ->check(FiniteNumber)
        ->check(CLI::Range(0.01, 3600.0));
    std::string scriptPath, screenshotPath, size = "750x1334";
    app.add_option("--script", scriptPath,
                   "Replay a script of timed input (headless); - reads it from stdin as it runs")
        ->check(CLI::Validator(
            [](std::string& value) { return value == "-" ? std::string() : CLI::ExistingFile(value); },
            "FILE|-"));
    app.add_option("--screenshot", screenshotPath, "Write the last frame of a headless run as a PNG")
        ->check(NotEmpty)
        ->check(CLI::Validator([](std::string& value) { return CheckWritableTarget(value); }, "PNG"));
    app.add_option("--size", size, "Screen size of a headless run, WIDTHxHEIGHT (default 750x1334)");
    std::string sceneName;
    app.add_option("--scene", sceneName, "Start this scene asset instead of the game (e.g. Showcase)")
        ->check(NotEmpty);
    std::string adverts;
    app.add_option("--adverts", adverts,
                   "Whether a rewarded advert counts as available (yes|no; kept in the save). No advert "
                   "is ever shown: with yes the advert buttons give their reward at once, with no the "
                   "screens that need an advert hide them")
        ->check(CLI::IsMember({"yes", "no"}));
    // Moving and checking a save (see game/save/SaveTransfer.h).
    std::string exportPath, importPath, checkPath;
    auto* exportOpt = app.add_option("--export-save", exportPath,
                                     "Write the whole save as one text code to FILE (- for standard output), then exit")
                          ->check(NotEmpty);
    auto* importOpt = app.add_option("--import-save", importPath,
                                     "Replace the save with the code in FILE (- for standard input), keeping a backup "
                                     "of what it replaces, then exit")
                          ->check(NotEmpty)
                          ->excludes(exportOpt);
    app.add_option("--check-save", checkPath,
                   "Read the save file PATH without changing it, list what it holds and every value out of "
                   "range, then exit (0: all in range, 1: not)")
        ->check(NotEmpty)
        ->excludes(exportOpt)
        ->excludes(importOpt);
    // Replays (see engine/platform/Replay.h).
    std::string recordPath, replayPath;
    auto* recordOpt = app.add_option("--record", recordPath,
                                     "Write a replay of this run to FILE: the seed, the starting save and every "
                                     "input with its frame, and the report it ends with")
                          ->check(NotEmpty)
                          ->check(CLI::Validator([](std::string& value) { return CheckWritableTarget(value); }, "FILE"))
                          ->excludes("--export-save")
                          ->excludes("--import-save")
                          ->excludes("--check-save");
    app.add_option("--replay", replayPath,
                   "Play the replay in FILE again headless, on its own copy of the save, and check that it ends "
                   "with the report it recorded (exit code 3 when it does not)")
        ->check(CLI::ExistingFile)
        ->excludes(recordOpt)
        ->excludes(saveOpt)
        ->excludes("--frames")
        ->excludes("--dt")
        ->excludes("--seed")
        ->excludes("--size")
        ->excludes("--script")
        ->excludes("--export-save")
        ->excludes("--import-save")
        ->excludes("--check-save");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }

    int width = 750, height = 1334;
    if (!ParseSize(size, width, height) || width < 16 || height < 16 || width > 8192 || height > 8192) {
        std::fprintf(stderr, "bulwark: --size wants WIDTHxHEIGHT, such as 750x1334 (got \"%s\")\n",
                     size.c_str());
        return 2;
    }

    Engine::Reset();
    // A replay brings its own seed, clock, step, screen and save.
    Replay replay;
    const bool replaying = !replayPath.empty();
    if (replaying) {
        std::string error;
        if (!Replay::Read(replayPath, replay, error)) {
            std::fprintf(stderr, "bulwark: %s\n", error.c_str());
            return 2;
        }
        seed = replay.header.seed;
        dt = replay.header.dt;
        width = replay.header.width;
        height = replay.header.height;
        PlayerPrefs::UseMemory(replay.header.rows);
        memorySave = headless = true;
        frames = replay.frameCount;
        Clock::SetFixed(replay.header.startTicks);
    }
    Random::InitState(seed);
    // A save being checked is read into memory and the game started on it
    // for a moment: every value meets the game's own checks.
    SaveCode::Rows checkedRows;
    if (!checkPath.empty()) {
        std::string error;
        if (!PlayerPrefs::ReadFile(checkPath, checkedRows, error)) {
            std::fprintf(stderr, "bulwark: %s\n", error.c_str());
            return 1;
        }
        PlayerPrefs::UseMemory(checkedRows);
        memorySave = headless = true;
        frames = 30;
        scriptPath.clear();
        screenshotPath.clear();
        report = false;
    }
    if (!memorySave) {
        if (savePath.empty()) savePath = DefaultSavePath();
        PlayerPrefs::OpenResult r = PlayerPrefs::UseFile(savePath);
        if (!r.message.empty()) std::fprintf(stderr, "bulwark: %s\n", r.message.c_str());
        // Two games on one save would mix their progress: the second one stops
        // (in a window, once the player has read why).
        if (r.inUse) {
            if (!headless && exportPath.empty() && importPath.empty())
                ShowSaveInUse(savePath, assetDir, app.count("--frames") > 0 ? frames : 0);
            // Ends as every run does, without freeing what the window built
            // (the GL driver's own allocations among it).
            std::fflush(nullptr);
            std::_Exit(2);
        }
    }
    if (!exportPath.empty() || !importPath.empty()) {
        const int code = exportPath.empty() ? SaveTransfer::Import(importPath) : SaveTransfer::Export(exportPath);
        PlayerPrefs::Close();
        return code;
    }
    if (!adverts.empty()) AdManager::SetRewardADReady(adverts == "yes");

    assetDir = AssetRoot(assetDir);
    Resources::SetRoot(assetDir);
    Screen::SetHostSize(width, height);

    // The script's screenshots and reports happen between frames.
    ScriptRunner::Callbacks callbacks;
    callbacks.screenshot = [width, height](const std::string& path, std::string& error) {
        bool written = Screenshot::Capture(path, width, height, &error);
        // Without a context the frames between screenshots are not drawn,
        // which keeps long scripted runs fast.
        Offscreen::Shutdown();
        Screen::SetHostSize(width, height);
        return written;
    };
    callbacks.report = [] {
        std::printf("%s\n", GameBoot::Report(HeadlessHost::framesRun()).c_str());
        std::fflush(stdout); // report lines stay whole and in order with the messages on stderr
    };
    ScriptRunner script(callbacks);
    const bool scripted = !scriptPath.empty();
    if (scriptPath == "-") {
        script.ReadFrom(std::cin);
    } else if (scripted && !script.LoadFile(scriptPath)) {
        std::fprintf(stderr, "bulwark: %s\n", script.error().c_str());
        PlayerPrefs::Close();
        return ScriptRunner::ErrorExitCode;
    }

    if (!recordPath.empty()) {
        // The clock a headless run starts at is the replay's, fixed before
        // the game first reads it; the window's follows the system.
        if (headless) Clock::SetFixed(Clock::SystemTicks());
        ReplayHeader header;
        header.seed = seed;
        header.startTicks = Clock::IsFixed() ? Clock::NowTicks() : Clock::SystemTicks();
        header.dt = dt;
        header.width = width;
        header.height = height;
        header.rows = PlayerPrefs::All();
        std::string error;
        if (!Replay::Start(recordPath, header, error)) {
            std::fprintf(stderr, "bulwark: %s\n", error.c_str());
            PlayerPrefs::Close();
            return 1;
        }
    }
    // The end of a recorded run: its frames and report close the replay.
    auto finishRecording = [&](int ran) {
        std::string error;
        if (Replay::recording() && !Replay::Finish(ran, GameBoot::Report(ran), error)) {
            std::fprintf(stderr, "bulwark: %s: %s\n", recordPath.c_str(), error.c_str());
            return false;
        }
        return true;
    };

    const bool started = sceneName.empty() ? GameBoot::CreateFirstScene() : SceneAssets::Build(sceneName);
    if (!started) {
        std::fprintf(stderr,
                     "bulwark: cannot start: the game's assets in '%s' are missing or broken (see above)\n",
                     assetDir.c_str());
        Engine::Reset(); // what did start is torn down; the store is committed and closed
        return 1;
    }
    if (!headless) {
        if (scripted)
            std::fprintf(stderr, "bulwark: --script plays headless only; ignoring it in the window\n");
        WindowOptions window;
        // A portrait game: a window wider than a tablet's 3:4 shows it between bars.
        window.maxAspect = 0.75f;
        // --frames closes the window after that many frames (tests, demos).
        if (app.count("--frames") > 0) window.maxFrames = frames;
        std::string error;
        int windowFrame = 0;
        auto frame = [&](double frameDt) {
            Replay::BeforeFrame(windowFrame, frameDt);
            Engine::Frame(frameDt);
            Replay::AfterFrame();
            ++windowFrame;
            ReportWhenDue(reportEvery, windowFrame);
        };
        int rc = WindowHost::Run(window, frame, &error);
        if (rc != 0) std::fprintf(stderr, "bulwark: %s\n", error.c_str());
        if (!finishRecording(WindowHost::framesRun()) && rc == 0) rc = 1;
        if (report) std::printf("%s\n", GameBoot::Report(WindowHost::framesRun()).c_str());
        EndRun(rc);
    }

    HeadlessOptions options;
    // A script runs to its end unless --frames caps it.
    options.frames = scripted && app.count("--frames") == 0 ? 100000000 : frames;
    options.dt = dt;
    if (replaying) options.frameDt = [&replay](int i) { return replay.DtOf(i); };
    int ran = HeadlessHost::Run(options, [&](int i) {
        if (i > 0) Replay::AfterFrame();
        ReportWhenDue(reportEvery, i);
        if (scripted && !script.BeforeFrame(dt)) return false;
        if (replaying) replay.Apply(i);
        Replay::BeforeFrame(i, dt);
        return true;
    });
    if (ran > 0) Replay::AfterFrame();
    int code = 0;
    if (script.failed()) {
        std::fprintf(stderr, "bulwark: %s\n", script.error().c_str());
        code = ScriptRunner::ErrorExitCode;
    }
    if (code == 0 && !screenshotPath.empty()) {
        std::string error;
        if (!Screenshot::Capture(screenshotPath, width, height, &error)) {
            std::fprintf(stderr, "bulwark: the screenshot %s could not be written: %s\n",
                         screenshotPath.c_str(), error.c_str());
            code = 1;
        }
    }
    if (report) std::printf("%s\n", GameBoot::Report(ran).c_str());
    if (!finishRecording(ran) && code == 0) code = 1;
    if (replaying && code == 0) {
        const std::vector<std::string> differences = Replay::Differences(replay.report, GameBoot::Report(ran));
        if (!differences.empty()) {
            std::fprintf(stderr, "bulwark: the replay %s does not end as it was recorded:\n", replayPath.c_str());
            for (const std::string& d : differences)
                std::fprintf(stderr, "  %s\n", d.c_str());
            code = 3;
        } else {
            std::fprintf(stderr, "bulwark: the replay %s ends as it was recorded (%d frames)\n",
                         replayPath.c_str(), ran);
        }
    }
    if (!checkPath.empty()) code = SaveTransfer::PrintCheck(checkPath, checkedRows);
    EndRun(code);
}
