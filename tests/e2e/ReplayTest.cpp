// A recorded session plays again to the same end: a short scripted session
// on a save of its own (taps, a drag, a trip to the background) is recorded
// and replayed without its script or its save; a replay that does not end as
// recorded, a damaged one and a file that is no replay at all are told apart.
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {
struct Result {
    int code = -1;
    std::string out;
};

Result RunApp(const std::string& args) {
    Result r;
    FILE* p = popen((std::string(BULWARK_APP_PATH) + " " + args + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The file's check line written again over its (edited) records.
std::string Resealed(const std::string& replay) {
    const size_t check = replay.rfind("check ");
    const std::string body = replay.substr(0, check);
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : body) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return body + "check " + hex + "\n";
}

class ReplayTest : public ::testing::Test {
protected:
    TempDir dir{"bulwark-replay"};
    const std::string replay = dir / "session.replay";

    void Record() {
        Write(dir / "session.txt", "wait 1.5\nclick btn_Create\nwait 0.5\nclick-if btnOK\nwait 2\n"
                                   "drag-node hecheng/0 HeroContent/0 0.3\nwait 1\nbackground 600\n"
                                   "click-if btnClose\nwait 2\ntap 375 900\nwait 1\n");
        const Result r = RunApp("--headless --seed 5 --save " + (dir / "save.db") + " --script " +
                             (dir / "session.txt") + " --record " + replay + " --report");
        ASSERT_EQ(r.code, 0) << r.out;
        recordedReport = r.out.substr(r.out.rfind("{\"gameState\""));
    }
    std::string recordedReport;
};
} // namespace

TEST_F(ReplayTest, ASessionReplaysToTheSameReport) {
    Record();
    const std::string text = Read(replay);
    EXPECT_EQ(text.rfind("bulwark-replay 1\nseed 5\n", 0), 0u) << text.substr(0, 200);
    EXPECT_NE(text.find("\npause "), std::string::npos) << "the trip to the background is in it";
    EXPECT_NE(text.find("\nin "), std::string::npos) << "the taps are in it";

    // The save goes on without the replay: it holds its own copy.
    Write(dir / "save.db", "");
    const Result r = RunApp("--replay " + replay + " --report");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("ends as it was recorded"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(recordedReport.substr(0, recordedReport.find('\n'))), std::string::npos)
        << "the same report line: " << r.out;
}

TEST_F(ReplayTest, AReplayThatEndsOtherwiseSaysHowAndFails) {
    Record();
    // The session without its input: the recorded end does not come.
    std::istringstream lines(Read(replay));
    std::string text, line;
    while (std::getline(lines, line))
        if (line.rfind("in ", 0) != 0) text += line + "\n";
    Write(replay, Resealed(text));
    const Result r = RunApp("--replay " + replay);
    EXPECT_EQ(r.code, 3) << r.out;
    EXPECT_NE(r.out.find("the replay " + replay + " does not end as it was recorded"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(": recorded "), std::string::npos) << "names what differs: " << r.out;
}

TEST_F(ReplayTest, DamagedOrForeignFilesAreRefusedByName) {
    Record();
    const std::string good = Read(replay);
    struct Case {
        const char* label;
        std::string text;
        const char* says;
    };
    std::string flipped = good;
    flipped[good.find("\nin ") + 4] ^= 1; // a frame number changed
    const Case cases[] = {
        {"a changed byte", flipped, "is damaged"},
        {"cut short", good.substr(0, good.size() / 2), "is damaged"},
        {"its check line lost", good.substr(0, good.rfind("check ")), "is damaged"},
        {"a script", "wait 1\ntap 10 10\n", "is not a Bulwark replay"},
        {"empty", "", "is empty"},
        {"a newer format", Resealed("bulwark-replay 9\n" + good.substr(good.find('\n') + 1)), "was written by another version"},
    };
    for (const Case& c : cases) {
        const std::string file = dir / "other.replay";
        Write(file, c.text);
        const Result r = RunApp("--replay " + file);
        EXPECT_EQ(r.code, 2) << c.label << ": " << r.out;
        EXPECT_NE(r.out.find("the replay " + file + " " + c.says), std::string::npos) << c.label << ": " << r.out;
    }
}
