// The settings window through the real executable: the player turns sound
// and vibration off, quits, and finds both still off after a restart.
#include "engine/storage/PlayerPrefs.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {
// Runs the game headless on `save` with the script's text; the report lines it printed.
std::vector<nlohmann::json> PlayScript(const TempDir& dir, const std::string& save, const std::string& script) {
    std::string file = dir / "script.txt";
    std::ofstream(file) << script;
    // Standard error is dropped, so only what the game prints on standard output is searched for
    // reports.
    std::string cmd =
        std::string(BULWARK_APP_PATH) + " --headless --save " + save + " --script " + file + " 2>/dev/null";
    std::vector<nlohmann::json> reports;
    FILE* p = popen(cmd.c_str(), "r");
    // An empty list makes the caller's check on the number of reports fail.
    if (!p) return reports;
    std::string out;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0)
        out.append(buf.data(), n);
    pclose(p);
    size_t start = 0;
    while (start < out.size()) {
        size_t end = out.find('\n', start);
        // A last line without a line break runs to the end of the output.
        if (end == std::string::npos) end = out.size();
        // Parsing without exceptions turns other text into a discarded value, which is no object
        // and is skipped.
        auto j = nlohmann::json::parse(out.substr(start, end - start), nullptr, false);
        if (j.is_object()) reports.push_back(j);
        start = end + 1;
    }
    return reports;
}

// Gets a fresh save past its opening steps. click-if allows for a popup that may not be there.
constexpr const char* kStart = "wait 1.5\nclick btn_Create\nwait 0.5\nclick-if btnOK\nwait 0.5\n";
} // namespace

TEST(SettingsWindow, TogglesApplyAtOnceAndOutliveARestart) {
    TempDir dir("bulwark-settings");
    const std::string save = dir / "save.db";
    auto first = PlayScript(dir, save,
                     std::string(kStart) + "report\nclick btn_setting\nwait 0.5\nclick btn_sound\nreport\n"
                                           "click btn_vibration\nclick btn_close\nwait 0.5\nreport\n");
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0]["settings"]["sound"], true);
    EXPECT_EQ(first[0]["settings"]["vibration"], true);
    // The counts run on through the whole run. The vibration switch and the close button come
    // after this report, so an equal count later means both were silent.
    int clicks = first[1]["sounds"].value("Click", 0);
    EXPECT_GE(clicks, 2) << "the gear and the switch were heard";
    EXPECT_EQ(first[1]["settings"]["sound"], false);
    EXPECT_EQ(first[2]["settings"]["vibration"], false);
    EXPECT_EQ(first[2]["sounds"].value("Click", 0), clicks) << "with sound off the next presses are silent";

    // Read after the game has exited, straight from its file. The default of -1 tells a setting
    // never stored from one stored as 0. The file is closed again before the second run opens it.
    PlayerPrefs::UseFile(save);
    EXPECT_EQ(PlayerPrefs::GetInt("isSound", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("isVibration", -1), 0);
    PlayerPrefs::Close();
    PlayerPrefs::UseMemory();

    auto second =
        PlayScript(dir, save, "wait 1.5\nclick btn_setting\nwait 0.5\nreport\nclick btn_sound\nwait 0.2\nreport\n");
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0]["settings"]["sound"], false);
    EXPECT_EQ(second[0]["settings"]["vibration"], false);
    // The gear was pressed before this report, so an empty list shows that the stored setting was
    // already in force.
    EXPECT_TRUE(second[0]["sounds"].empty()) << second[0]["sounds"];
    EXPECT_EQ(second[1]["settings"]["sound"], true);
    EXPECT_EQ(second[1]["sounds"].value("Click", 0), 1) << "turning sound on answers with a click";
}
