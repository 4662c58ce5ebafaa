// The balance simulator plays two seeds side by side and writes what the
// designer reads: one CSV row per sample, the same columns for every seed,
// the wave going back only after a defeat, and the charts.
#include "game/ui/StagedAssets.h" // tests/game/ui

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {
// Plain splitting with no quoting. An empty cell in the middle is kept, but one after a last comma
// is lost: "a,,b" gives three cells and "a," one.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream s(line);
    std::string cell;
    while (std::getline(s, cell, ','))
        cells.push_back(cell);
    return cells;
}

// Looks at the letters in bytes 1 to 3 of the signature. A missing file or one shorter than 8
// bytes fails the read and gives false.
bool IsPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    return in && std::string(magic + 1, 3) == "PNG";
}
} // namespace

TEST(SimTest, TwoSeedsWriteTheirCsvAndCharts) {
    TempDir dir("bulwark-sim");
    const std::string out = dir / "out";
    // 0.1 hours are 6 minutes, so a sample every 0.5 minutes makes about 12 rows for each seed.
    const std::string cmd = std::string(BULWARK_SIM_PATH) + " --hours 0.1 --seeds 2 --every 0.5 --assets " +
                            StagedAssets::Root() + " --out " + out + " > " + (dir / "log.txt") + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    std::ifstream csv(out + "/sim.csv");
    ASSERT_TRUE(csv) << "sim.csv is written";
    std::string line;
    std::getline(csv, line);
    const std::vector<std::string> header = Split(line);
    // Eleven general columns, of which defeats at index 10 is the last, then two for each of eight
    // heroes.
    ASSERT_GE(header.size(), 11u + 16u) << line;
    EXPECT_EQ(header[0], "seed");
    EXPECT_EQ(header[1], "hours");
    EXPECT_EQ(header[2], "wave");
    EXPECT_EQ(header[10], "defeats");
    EXPECT_EQ(header.back(), "hero8Arrow");
    // 0 stands for a missing column. It is also the index of seed, which is not looked up here, so
    // the assertion below can take any 0 as missing.
    auto column = [&](const char* name) {
        const auto it = std::find(header.begin(), header.end(), name);
        return it == header.end() ? size_t{0} : static_cast<size_t>(it - header.begin());
    };
    const size_t bestArrow = column("bestArrow"), heroes = column("heroes"),
                 waveStartHealth = column("waveStartHealth"), lowestHealth = column("lowestHealth"),
                 hero1Arrow = column("hero1Arrow");
    ASSERT_TRUE(bestArrow && heroes && waveStartHealth && lowestHealth && hero1Arrow) << line;

    // The last row seen of one seed. Starting at -1 hours and wave 0 lets the first row pass, even
    // at 0 hours, without counting as a step back.
    struct Last {
        double hours = -1;
        int wave = 0, defeats = 0, rows = 0;
    };
    // Kept by seed, so the checks hold even if the rows of the two seeds are mixed.
    std::map<std::string, Last> bySeed;
    while (std::getline(csv, line)) {
        const std::vector<std::string> row = Split(line);
        ASSERT_EQ(row.size(), header.size()) << line;
        Last& last = bySeed[row[0]];
        const double hours = std::stod(row[1]);
        const int wave = std::stoi(row[2]), defeats = std::stoi(row[10]);
        EXPECT_GT(hours, last.hours) << line;
        EXPECT_GE(wave, 1) << line;
        if (wave < last.wave) {
            EXPECT_GT(defeats, last.defeats) << "the wave went back without a defeat: " << line;
        }
        // Each hero's arrow stands two columns after the one before, so hero 8 is at hero1Arrow +
        // 14.
        EXPECT_GE(defeats, last.defeats) << line;
        // The best arrow is at least what every hero carries; a hero is
        // unlocked by the first arrow; the rampart reads as a share.
        for (int hero = 0; hero < 8; ++hero)
            EXPECT_GE(std::stoi(row[bestArrow]), std::stoi(row[hero1Arrow + 2 * hero])) << line;
        EXPECT_GE(std::stoi(row[heroes]), 1) << line;
        EXPECT_LE(std::stoi(row[heroes]), 8) << line;
        for (size_t share : {waveStartHealth, lowestHealth}) {
            EXPECT_GE(std::stod(row[share]), 0.0) << line;
            EXPECT_LE(std::stod(row[share]), 1.0) << line;
        }
        // Stored after the checks, which compare the row with the one before it.
        last = {hours, wave, defeats, last.rows + 1};
    }
    ASSERT_EQ(bySeed.size(), 2u) << "both seeds are in sim.csv";
    for (const auto& [seed, last] : bySeed) {
        // Leaves room for two of the twelve expected samples to be missing.
        EXPECT_GE(last.rows, 10) << "seed " << seed << ": six minutes sampled every half minute";
        EXPECT_NEAR(last.hours, 0.1, 0.01) << "seed " << seed << ": the last row is the end of the run";
        EXPECT_GT(last.wave, 5) << "seed " << seed << ": six minutes of play clear a few waves";
    }
    // The charts are only checked on a machine that has gnuplot; elsewhere the CSV alone decides.
    if (std::system("command -v gnuplot >/dev/null 2>&1") == 0) {
        for (const char* chart : {"wave.png", "gold.png", "defeats.png", "arrow.png", "health.png"})
            EXPECT_TRUE(IsPng(out + "/" + chart)) << chart;
    }
}
