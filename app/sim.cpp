// bulwark-sim: a balance simulator. Plays the game headless in large steps
// (nothing is drawn) with the built-in player for hours of game time, once
// per seed, each seed in a process of its own, and writes what happened over
// time as CSV and, through gnuplot, as PNG charts: the wave, the gold and the
// defeats against hours of play.
//
//   bulwark-sim --hours 10 --seeds 4 --out sim
//   sim/seed-1.csv ... one file a seed, sim/sim.csv all of them,
//   sim/wave.png, sim/gold.png, sim/defeats.png, sim/arrow.png, sim/health.png
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/battle/WorldComponent.h"
#include "game/sim/PlaySession.h"
#include "game/sim/WaveWatch.h"
#include "game/world/ClientInfo.h"
#include "game/world/LevelInfo.h"
#include "game/world/WorldManager.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
// Sets how many pairs of hero columns Header and Row write, so both stay in step: 15 fixed columns
// and 8 pairs make 31 in a line.
constexpr int kHeroes = 8;

// The defaults hold for options the command line leaves out. Each seed's process gets its own copy
// through fork.
struct SimOptions {
    double hours = 1.0;
    int seeds = 1;
    int firstSeed = 1;
    // 0 stands for one process a core; main works out the number.
    int jobs = 0;
    double dt = 0.25; // the coarsest step the step test plays alike
    double everyMinutes = 5.0;
    std::string assets;
    std::string out = "sim";
    bool charts = true;
    AutoPlayer::Diligence diligence;
};

// The order here is a contract: Row writes its values in the same order, and DrawCharts picks
// columns by number (3 wave, 6 gold, 11 defeats, 12 bestArrow, 14 waveStartHealth). A column put
// in the middle shifts those numbers.
std::string Header() {
    // bestArrow: the highest arrow level owned; heroes: how many are unlocked;
    // waveStartHealth: the rampart's share of its maximum when the current wave
    // began; lowestHealth: the lowest share in a fight since the row before.
    std::string h =
        "seed,hours,wave,world,worldWave,gold,diamonds,rampartLevel,recoveryLevel,arrowLevel,defeats,"
        "bestArrow,heroes,waveStartHealth,lowestHealth";
    for (int i = 1; i <= kHeroes; ++i)
        h += ",hero" + std::to_string(i) + "Level,hero" + std::to_string(i) + "Arrow";
    return h;
}

// One row of the CSV from the live game and its report.
std::string Row(int seed, const nlohmann::json& report, int defeats, WaveWatch& watch) {
    // Without a numeric wave there is no row to write: the empty text tells onSample to skip this
    // sample. Returning this early also leaves the watch's lowest health untaken, for a later row.
    if (!AutoPlayer::Field(report, "wave").is_number()) return {};
    std::ostringstream row;
    // The stream's usual six digits would turn 1234567 gold into 1.23457e+06; ten keep it as
    // 1234567.
    row.precision(10);
    ClientInfo* client = WorldManager::Current() ? WorldManager::Current()->ClientInfo() : nullptr;
    // A level that does not exist reads as 0, as does every column taken from the client when
    // there is none.
    auto level = [](const std::unique_ptr<LevelInfo>& info) { return info ? info->Level() : 0; };
    // Numbers the report lacks read as 0, so a row is always whole.
    auto number = [](const nlohmann::json& from, const char* key) {
        const nlohmann::json& v = AutoPlayer::Field(from, key);
        return v.is_number() ? v.get<double>() : 0.0;
    };
    // Cuts off any fraction and prints as an integer, so a large count never comes out in exponent
    // form as a double past ten digits would.
    auto whole = [&](const nlohmann::json& from, const char* key) {
        return static_cast<long long>(number(from, key));
    };
    // The report's game time is divided from seconds into hours: 5400 becomes 1.5. DrawCharts
    // relies on that unit in column 2.
    row << seed << ',' << number(report, "gameTime") / 3600.0 << ',' << whole(report, "wave") << ','
        << whole(report, "worldId") << ',' << whole(report, "worldWave") << ',' << number(report, "gold")
        << ',' << number(report, "diamonds") << ',' << (client ? level(client->HealthInfo) : 0) << ','
        << (client ? level(client->HealthRecoveryInfo) : 0) << ','
        << (client ? level(client->GenerateArrowInfo) : 0) << ',' << defeats << ','
        << (client ? client->GetMaxLevelArrowID() : 0) << ','
        << (client ? client->GetUnlockHeroList().size() : 0) << ',' << watch.WaveStartHealth() << ','
        << watch.TakeLowestHealth();
    const auto& heroes = AutoPlayer::Field(report, "heroes");
    for (int i = 0; i < kHeroes; ++i) {
        // Heroes the report does not list are filled with two zeros, and those past kHeroes are
        // left out, so the number of columns never depends on the report.
        if (heroes.is_array() && i < static_cast<int>(heroes.size()))
            row << ',' << whole(heroes[i], "level") << ',' << whole(heroes[i], "arrow");
        else
            row << ",0,0";
    }
    return row.str();
}

// Plays one seed and writes its CSV; the process's exit code.
int PlaySeed(const SimOptions& o, int seed, const std::string& file) {
    // Opening the file empties it, so a second run into the same folder replaces the rows of the
    // first.
    std::ofstream csv(file);
    if (!csv) {
        std::fprintf(stderr, "bulwark-sim: cannot write %s\n", file.c_str());
        return 1;
    }
    csv << Header() << '\n';
    PlaySessionOptions session;
    session.seconds = o.hours * 3600.0;
    session.dt = o.dt;
    session.seed = seed;
    session.assets = o.assets;
    // Every seed starts at the same moment, so only the seed tells runs apart.
    session.startTicks = DateTime::FromDate(2026, 1, 5, 9).ticks;
    session.diligence = o.diligence;
    session.sampleEverySeconds = o.everyMinutes * 60.0;
    // Shared by both callbacks below: onFrame feeds it and Row reads it at each sample. The
    // callbacks hold it by reference, so it has to outlive the call to Run.
    WaveWatch watch;
    session.onFrame = [&watch] {
        WorldManager* world = WorldManager::Current();
        // Each link from the world to the battle may be missing on a given frame; such a frame is
        // simply not observed.
        ClientInfo* client = world ? world->ClientInfo() : nullptr;
        ::LoadComponent* loader = world ? world->loadComponent.get() : nullptr;
        WorldComponent* battle = loader ? loader->childComponent.get() : nullptr;
        if (client && battle)
            watch.Observe(battle->CurrentState(), client->CurrentHealth, client->GetShowMaxHealth());
    };
    session.onSample = [&](const nlohmann::json& report, const AutoPlayer& player) {
        std::string row = Row(seed, report, player.defeats(), watch);
        if (!row.empty()) csv << row << '\n';
    };
    PlaySessionResult result = PlaySession::Run(session);
    // The CSV then holds its header alone, and the exit code 1 keeps main from merging it.
    if (!result.started) {
        std::fprintf(stderr, "bulwark-sim: the game cannot start from the assets in '%s'\n",
                     o.assets.c_str());
        return 1;
    }
    // Moves that failed are reported but do not fail the seed: its rows are kept and the exit code
    // stays 0.
    if (result.moveErrors > 0)
        std::fprintf(stderr, "bulwark-sim: seed %d: %d moves could not be played, the first: %s\n", seed,
                     result.moveErrors, result.firstMoveError.c_str());
    // Rows may still sit in the stream's buffer, and a full disk shows only when they are written.
    // Flushing first lets the check below see it, which the destructor would not report.
    csv.flush();
    if (!csv) {
        std::fprintf(stderr, "bulwark-sim: cannot write %s\n", file.c_str());
        return 1;
    }
    return 0;
}

// A gnuplot string literal: single quotes, doubled inside.
std::string Quoted(const std::string& text) {
    std::string q = "'";
    for (char c : text)
        q += c == '\'' ? std::string("''") : std::string(1, c);
    return q + "'";
}

// Writes one gnuplot script for all the charts and runs it. files must be in seed order from
// firstSeed, as the legend is worked out from the index. False means no complete set of charts,
// and the reason has been printed.
bool DrawCharts(const SimOptions& o, const std::vector<std::string>& files) {
    namespace fs = std::filesystem;
    const std::string script = (fs::path(o.out) / "charts.gp").string();
    std::ofstream gp(script);
    // Runs of two hours or less are read in minutes.
    const bool minutes = o.hours <= 2.0;
    const std::string unit = minutes ? "minutes" : "hours";
    // Column 2 holds hours. A bare 2 plots it as it is, while the bracketed form is a gnuplot
    // expression: 0.5 hours is drawn at 30 minutes.
    const std::string x = minutes ? "($2*60)" : "2";
    // The columnhead setting also makes gnuplot take each file's first line as titles, not as
    // data.
    gp << "set terminal pngcairo size 900,500 font 'DejaVu Sans,11'\n"
          "set datafile separator ','\n"
          "set key autotitle columnhead\n"
          "set grid\nset xlabel "
       << Quoted(unit + " of play") << "\n";
    struct Chart {
        const char* file;
        const char* title;
        // Counted from 1 in the order of Header, as gnuplot counts.
        int column;
        bool log;
        const char* yrange; // "" for gnuplot's own
        const char* key;    // where the legend goes
    };
    for (auto [file, title, column, log, yrange, key] :
         {Chart{"wave.png", "wave", 3, false, "", "top left"}, Chart{"gold.png", "gold", 6, true, "", "top left"},
          Chart{"defeats.png", "defeats", 11, false, "", "top left"},
          Chart{"arrow.png", "best arrow level", 12, false, "", "bottom right"},
          Chart{"health.png", "rampart health at wave start", 14, false, "[0:1.05]", "bottom right"}}) {
        gp << "set output " << Quoted((fs::path(o.out) / file).string()) << "\n";
        gp << "set title " << Quoted(std::string(title) + " against " + unit + " of play") << "\nset ylabel "
           << Quoted(title) << "\n";
        // Settings carry over from one plot to the next in a script, so each chart sets or clears
        // them all. Without the unset, the defeats would inherit the gold's log scale.
        gp << (log ? "set logscale y\n" : "unset logscale y\n") << "set key " << key << "\n";
        gp << (*yrange ? std::string("set yrange ") + yrange + "\n" : std::string("set autoscale y\n"));
        gp << "plot ";
        for (size_t i = 0; i < files.size(); ++i) {
            if (i) gp << ", ";
            // A log scale has no place for zero, so for gold the column becomes (($6)>0?$6:1/0):
            // 1/0 is undefined to gnuplot, which leaves that point out.
            gp << Quoted(files[i]) << " using " << x << ":"
               << (log ? "(($" + std::to_string(column) + ")>0?$" + std::to_string(column) + ":1/0)"
                       : std::to_string(column))
               << " with lines lw 2 title "
               << Quoted("seed " + std::to_string(o.firstSeed + static_cast<int>(i)));
        }
        gp << "\n";
    }
    // gnuplot reads the script as another process, so it must be fully written out first.
    gp.close();
    if (std::system("command -v gnuplot >/dev/null 2>&1") != 0) {
        std::fprintf(stderr,
                     "bulwark-sim: gnuplot is not installed (scripts/setup installs it): no charts\n");
        return false;
    }
    // The script's path is quoted for the shell as for gnuplot: single quotes.
    if (std::system(("gnuplot " + Quoted(script)).c_str()) != 0) {
        std::fprintf(stderr, "bulwark-sim: gnuplot could not draw %s\n", script.c_str());
        return false;
    }
    return true;
}
} // namespace

// Exit codes: 0 when every seed was played, even if the charts failed; 1 when the folder or a seed
// failed; 2 for a bad command line.
int main(int argc, char** argv) {
    CLI::App app{"bulwark-sim: plays Bulwark headless for hours with a built-in player and charts the game."};
    SimOptions o;
    app.add_option("--hours", o.hours, "Hours of game time to play per seed")
        ->check(CLI::Range(0.001, 10000.0));
    app.add_option("--seeds", o.seeds, "How many seeds to play (one process each)")
        ->check(CLI::Range(1, 1000));
    app.add_option("--first-seed", o.firstSeed, "The first seed; the others follow it");
    app.add_option("--jobs", o.jobs, "Processes at a time (default: one a core)")->check(CLI::Range(0, 256));
    app.add_option("--dt", o.dt, "Seconds of game time per frame (default 0.25; taps take 1/60)")
        ->check(CLI::Range(0.005, 0.25));
    app.add_option("--every", o.everyMinutes, "Minutes of game time between CSV rows")
        ->check(CLI::Range(0.05, 6000.0));
    app.add_option("--assets", o.assets, "Asset folder (default: the build's staged assets)");
    app.add_option("--out", o.out, "Folder for the CSV files and charts (default: sim)");
    app.add_option("--taps-per-minute", o.diligence.tapsPerMinute,
                   "The player's taps a minute at most (0: no limit)")
        ->check(CLI::Range(0.0, 6000.0));
    app.add_option("--look-every", o.diligence.lookEverySeconds,
                   "Seconds the player waits before it looks again when there is nothing to do")
        ->check(CLI::Range(0.1, 3600.0));
    // The leading ! makes the flag store false, so giving --no-charts clears a value that is
    // otherwise true.
    app.add_flag("!--no-charts", o.charts, "Write the CSV only");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Prints the help or the error. Asking for help ends with 0, and every other parse code
        // becomes 2.
        int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    if (o.assets.empty()) {
        const char* env = std::getenv("BULWARK_ASSETS");
        o.assets = env && *env ? env : BULWARK_DEFAULT_ASSETS;
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    // A folder that already exists is no error here.
    fs::create_directories(o.out, ec);
    if (ec) {
        std::fprintf(stderr, "bulwark-sim: cannot make the folder %s: %s\n", o.out.c_str(),
                     ec.message().c_str());
        return 1;
    }
    // The simulated game's own warnings would drown the summary.
    Debug::SetSink([](LogType type, std::string_view text) {
        // Set before the forks, so every seed's process inherits it.
        if (type == LogType::Error)
            std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    });

    // hardware_concurrency may return 0 when it cannot tell; with no job allowed the loop below
    // would start nothing.
    const int jobs = o.jobs > 0 ? o.jobs : std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::string> files;
    // Named before any process starts, so child and parent agree: first seed 5 and three seeds
    // give seed-5.csv to seed-7.csv.
    for (int i = 0; i < o.seeds; ++i)
        files.push_back((fs::path(o.out) / ("seed-" + std::to_string(o.firstSeed + i) + ".csv")).string());
    int failed = 0, running = 0, next = 0;
    // fork copies unwritten output too, and a child could then print it a second time.
    std::fflush(stdout);
    std::fflush(stderr);
    // Starts processes until the limit is reached, then waits for one to end before starting
    // another. With 3 seeds and 2 jobs: two start, one ends, the third starts, and two more waits
    // finish the loop.
    while (next < o.seeds || running > 0) {
        if (next < o.seeds && running < jobs) {
            const int seed = o.firstSeed + next;
            pid_t pid = fork();
            // The child must never return into this loop, or it would start seeds itself. _exit
            // also skips the exit handlers it inherited; PlaySeed has closed its CSV by then.
            if (pid == 0) _exit(PlaySeed(o, seed, files[static_cast<size_t>(next)]));
            if (pid < 0) {
                std::fprintf(stderr, "bulwark-sim: cannot start a process for seed %d\n", seed);
                ++failed;
            } else {
                ++running;
            }
            // Moves on even when fork failed: that seed counts as failed and is not tried again.
            ++next;
            continue;
        }
        int status = 0;
        // Takes whichever child ends first. Its pid is not kept, so the summary can count failures
        // but not name the seeds.
        if (wait(&status) < 0) break;
        --running;
        // A child killed by a signal has no exit code, so it is tested for first; a crash costs
        // only its own seed.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
    }
    // One failed seed is enough to stop before the merge and the charts. The CSV files already
    // written stay in the folder.
    if (failed > 0) {
        std::fprintf(stderr, "bulwark-sim: %d of %d seeds failed\n", failed, o.seeds);
        return 1;
    }
    // All seeds in one file, one header.
    const std::string all = (fs::path(o.out) / "sim.csv").string();
    std::ofstream merged(all);
    merged << Header() << '\n';
    // Goes by seed, not by which process ended first, so the order of the merged rows does not
    // depend on timing.
    for (const std::string& file : files) {
        std::ifstream in(file);
        std::string line;
        std::getline(in, line); // its header
        while (std::getline(in, line))
            merged << line << '\n';
    }
    merged.close();
    std::printf("bulwark-sim: %d seed%s, %g hours each: %s\n", o.seeds, o.seeds == 1 ? "" : "s", o.hours,
                all.c_str());
    // The charts read the file of each seed, not the merged one, which gives every seed its own
    // line.
    if (o.charts && DrawCharts(o, files))
        std::printf("bulwark-sim: charts %s, %s, %s, %s, %s\n", (fs::path(o.out) / "wave.png").c_str(),
                    (fs::path(o.out) / "gold.png").c_str(), (fs::path(o.out) / "defeats.png").c_str(),
                    (fs::path(o.out) / "arrow.png").c_str(), (fs::path(o.out) / "health.png").c_str());
    return 0;
}
