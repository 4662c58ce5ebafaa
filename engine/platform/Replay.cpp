/*
 * Records a run as lines of text and plays it back frame by frame. Start writes the header and
 * hooks the input observer; BeforeFrame and AfterFrame then go around each frame, and Finish adds
 * the frame count, the report and a check hash. Timing and size are written only for frames that
 * depart from what playback would assume. Read verifies such a file and sorts its records by frame
 * number, after which Apply and DtOf give each frame its input, clock, size and step. Recording
 * state is one shared Recorder, so a process records one run at a time.
 */
#include "engine/platform/Replay.h"

#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "engine/input/InputInjector.h"
#include "engine/platform/Engine.h"
#include "engine/platform/Screen.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>

namespace {
constexpr std::string_view kMagic = "bulwark-replay";
constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

// FNV-1a: xor first, then multiply. Passing the returned hash back in continues it, so hashing a
// line and then "\n" equals hashing both joined, which lets Recorder::Line and Read arrive at the
// same value.
uint64_t Fnv(uint64_t hash, std::string_view bytes) {
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= kFnvPrime;
    }
    return hash;
}

// Fills from the last digit backwards and keeps leading zeros, so 255 becomes "00000000000000ff".
// The fixed 16 digits let Read compare the check as text.
std::string Hex(uint64_t value) {
    static const char digits[] = "0123456789abcdef";
    std::string out(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4)
        out[static_cast<size_t>(i)] = digits[value & 15];
    return out;
}

// Exact texts of numbers: "R" reads back to the same bits.
std::string Exact(double v) { return FormatNumber(v, "R"); }
std::string Exact(float v) { return FormatNumber(v, "R"); }

// Splits on runs of spaces, so the result holds no empty words. The words are views into the line
// and last only as long as its text.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

struct Recorder {
    std::ofstream out;
    bool active = false;
    bool ownsClock = false; // the host follows the system clock: read once a frame
    // Stays true once a write has failed, until the next Start or Finish.
    bool failed = false;
    uint64_t hash = kFnvOffset;
    // The frame that input and pauses are stamped with. AfterFrame moves it on, so events arriving
    // between frames belong to the frame to come.
    int nextFrame = 0;
    // The header's step. It does not follow later changes, because DtOf falls back to the header's
    // step for a frame without its own line.
    double dt = 0;
    // The clock as the last frame left it; BeforeFrame writes a line if it has moved since.
    int64_t expectedTicks = 0;
    int width = 0, height = 0;

    void Line(const std::string& text) {
        if (!active) return;
        out << text << '\n';
        hash = Fnv(hash, text);
        hash = Fnv(hash, "\n");
        if (!out) failed = true;
    }
};

Recorder& R() {
    static Recorder r;
    return r;
}

// The observer while recording. The order of the words is the order in which Read takes them
// apart, so the two must change together.
void RecordInput(const InputEvent& e) {
    Recorder& r = R();
    r.Line(Format("in {0} {1} {2} {3} {4} {5}", r.nextFrame, static_cast<int>(e.kind), e.id, Exact(e.position.x),
                  Exact(e.position.y), static_cast<int>(e.key)));
}

// A float is stored as its bit pattern, 1.0f as 1065353216, because JSON numbers cannot hold NaN
// or infinity. The dump escapes line breaks inside strings, which keeps a row on one line.
std::string RowLine(const std::string& key, const PrefsValue& value) {
    nlohmann::json row = nlohmann::json::array();
    row.push_back(key);
    if (const int32_t* i = std::get_if<int32_t>(&value)) {
        row.push_back("i");
        row.push_back(*i);
    } else if (const float* f = std::get_if<float>(&value)) {
        uint32_t bits = 0;
        std::memcpy(&bits, f, sizeof bits);
        row.push_back("f");
        row.push_back(bits);
    } else {
        row.push_back("s");
        row.push_back(std::get<std::string>(value));
    }
    return "row " + row.dump();
}

// The inverse of RowLine. Parsing with exceptions off turns bad JSON into a value that is not an
// array, so it fails the first test. An "i" value outside 32 bits, such as 2147483648, is refused
// and not wrapped.
bool ReadRow(std::string_view text, std::pair<std::string, PrefsValue>& out) {
    nlohmann::json row = nlohmann::json::parse(text, nullptr, false);
    if (!row.is_array() || row.size() != 3 || !row[0].is_string() || !row[1].is_string()) return false;
    const std::string type = row[1];
    out.first = row[0];
    if (type == "i" && row[2].is_number_integer()) {
        const int64_t v = row[2];
        if (v < INT32_MIN || v > INT32_MAX) return false;
        out.second = static_cast<int32_t>(v);
    } else if (type == "f" && row[2].is_number_unsigned()) {
        const uint64_t v = row[2];
        if (v > UINT32_MAX) return false;
        const uint32_t bits = static_cast<uint32_t>(v);
        float f = 0;
        std::memcpy(&f, &bits, sizeof f);
        out.second = f;
    } else if (type == "s" && row[2].is_string()) {
        out.second = row[2].get<std::string>();
    } else {
        return false;
    }
    return true;
}

bool ParseFrame(std::string_view word, int& out) { return TryParseInt(word, out) && out >= 0; }
} // namespace

// ---- recording ----

bool Replay::Start(const std::string& file, const ReplayHeader& header, std::string& error) {
    Recorder& r = R();
    r.out = std::ofstream(file, std::ios::binary | std::ios::trunc);
    if (!r.out) {
        error = "the replay " + file + " cannot be written: " + std::strerror(errno);
        return false;
    }
    // Must be set before the first Line, which drops its text while inactive.
    r.active = true;
    r.failed = false;
    r.hash = kFnvOffset;
    r.nextFrame = 0;
    r.dt = header.dt;
    // A clock that is already fixed belongs to the host and is left alone here and in Finish.
    r.ownsClock = !Clock::IsFixed();
    if (r.ownsClock) Clock::SetFixed(header.startTicks);
    // If the host's fixed clock stands elsewhere, the first BeforeFrame sees the difference and
    // writes a frame line.
    r.expectedTicks = header.startTicks;
    r.width = header.width;
    r.height = header.height;
    r.Line(std::string(kMagic) + " " + std::to_string(kVersion));
    r.Line("seed " + std::to_string(header.seed));
    r.Line("clock " + std::to_string(header.startTicks));
    r.Line("dt " + Exact(header.dt));
    r.Line(Format("size {0} {1}", header.width, header.height));
    for (const auto& [key, value] : header.rows)
        r.Line(RowLine(key, value));
    // Hooked up last so that no input line can come before the header.
    InputInjector::SetObserver(RecordInput);
    return true;
}

bool Replay::recording() { return R().active; }

void Replay::BeforeFrame(int frame, double dt) {
    Recorder& r = R();
    if (!r.active) return;
    r.nextFrame = frame;
    // A host on the system clock reads it once a frame, so the frame sees
    // one moment that the replay can give it again.
    if (r.ownsClock) Clock::SetFixed(Clock::SystemTicks());
    const int64_t ticks = Clock::NowTicks();
    const int w = Screen::hostWidth(), h = Screen::hostHeight();
    // A frame with the header's step, an untouched clock and the same size writes nothing. A dt of
    // 0.02 against a header dt of 0.01 writes a line for each such frame.
    if (dt != r.dt || ticks != r.expectedTicks || w != r.width || h != r.height) {
        r.Line(Format("frame {0} {1} {2} {3} {4}", frame, Exact(dt), std::to_string(ticks), w, h));
        // Unlike the step, a size set during playback stays until the next change, so it becomes
        // the new value to compare with.
        r.width = w;
        r.height = h;
    }
}

void Replay::AfterFrame() {
    Recorder& r = R();
    if (!r.active) return;
    ++r.nextFrame;
    r.expectedTicks = Clock::NowTicks();
}

// The clock is read afresh and written with the pause, so that Apply can set the same moment
// before components hear of it. The pause belongs to the coming frame.
void Replay::NotePause(bool paused) {
    Recorder& r = R();
    if (!r.active) return;
    if (r.ownsClock) Clock::SetFixed(Clock::SystemTicks());
    r.Line(Format("pause {0} {1} {2}", r.nextFrame, paused ? 1 : 0, std::to_string(Clock::NowTicks())));
}

// Ends the recording and returns true when none is running. On a failed write it returns false
// with a reason, but the recorder is reset and the clock given back all the same.
bool Replay::Finish(int frames, const std::string& report, std::string& error) {
    Recorder& r = R();
    if (!r.active) return true;
    InputInjector::SetObserver(nullptr);
    r.Line("frames " + std::to_string(frames));
    std::string oneLine = report;
    // The report must fit on one record line. JSON between tokens does not mind the spaces, which
    // is why Differences compares parsed values.
    std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
    r.Line("report " + oneLine);
    const std::string check = "check " + Hex(r.hash);
    // Written past Line, since the check holds the hash of the lines before it and cannot be part
    // of it.
    r.out << check << '\n';
    r.out.flush();
    const bool ok = r.out.good() && !r.failed;
    r.out.close();
    // Has to come before the reset below, which clears ownsClock.
    if (r.ownsClock) Clock::UseSystem();
    r = Recorder{};
    if (!ok) error = "the replay could not be written whole";
    return ok;
}

// ---- playing back ----

bool Replay::Read(const std::string& file, Replay& out, std::string& error) {
    // Each failure returns through here. Parsing fills a local Replay, so `out` keeps its old
    // value unless the whole file is accepted.
    auto fail = [&](const std::string& why) {
        error = "the replay " + file + " " + why;
        return false;
    };
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail(std::string("cannot be read: ") + std::strerror(errno));
    std::ostringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();

    Replay r;
    uint64_t hash = kFnvOffset;
    bool checked = false, sawFrames = false, sawReport = false;
    size_t at = 0;
    int number = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        // Recorder::Line and Finish end each line with a newline, so a last line without one means
        // the file was cut short.
        if (end == std::string::npos) return fail("is damaged: its last line is cut off");
        const std::string_view line(text.data() + at, end - at);
        ++number;
        at = end + 1;
        if (checked) return fail("is damaged: there is more after its check line");
        const std::vector<std::string_view> w = Words(line);
        auto bad = [&](const char* what) {
            return fail("is damaged: line " + std::to_string(number) + " (" + what + ")");
        };
        if (number == 1) {
            int version = 0;
            if (w.size() != 2 || w[0] != kMagic || !TryParseInt(w[1], version))
                return fail("is not a Bulwark replay");
            if (version > kVersion || version < 1)
                return fail("was written by another version of the game (format " + std::string(w[1]) +
                            "; this one reads " + std::to_string(kVersion) + ")");
        } else if (w.empty()) {
            return bad("an empty line");
        } else if (w[0] == "check") {
            // At this point the hash covers the lines before this one, newlines included, as it
            // did when Finish wrote the check.
            if (w.size() != 2 || w[1] != Hex(hash)) return fail("is damaged: its check does not match what it holds");
            checked = true;
            continue;
        } else if (w[0] == "seed") {
            if (w.size() != 2 || !TryParseInt(w[1], r.header.seed)) return bad("seed");
        } else if (w[0] == "clock") {
            if (w.size() != 2 || !TryParseLong(w[1], r.header.startTicks)) return bad("clock");
        } else if (w[0] == "dt") {
            // The range test is negated as a whole so that NaN, which fails both comparisons, is
            // refused too.
            if (w.size() != 2 || !TryParseDouble(w[1], r.header.dt) || !(r.header.dt > 0 && r.header.dt <= 1))
                return bad("dt");
        } else if (w[0] == "size") {
            if (w.size() != 3 || !TryParseInt(w[1], r.header.width) || !TryParseInt(w[2], r.header.height))
                return bad("size");
        } else if (w[0] == "row") {
            std::pair<std::string, PrefsValue> row;
            if (!ReadRow(line.substr(4), row)) return bad("row");
            r.header.rows.push_back(std::move(row));
        } else if (w[0] == "in") {
            int frame = 0, kind = 0, id = 0, key = 0;
            // An Entry keeps input and pauses in one list per frame, in file order, because Apply
            // has to repeat them in the order they happened.
            Entry e;
            if (w.size() != 7 || !ParseFrame(w[1], frame) || !TryParseInt(w[2], kind) ||
                kind < 0 || kind > static_cast<int>(InputEvent::Kind::KeyUp) || !TryParseInt(w[3], id) ||
                !TryParseFloat(w[4], e.event.position.x) || !TryParseFloat(w[5], e.event.position.y) ||
                !TryParseInt(w[6], key))
                return bad("input");
            e.event.kind = static_cast<InputEvent::Kind>(kind);
            e.event.id = id;
            e.event.key = static_cast<KeyCode>(key);
            r.frames[frame].entries.push_back(e);
        } else if (w[0] == "pause") {
            int frame = 0, paused = 0;
            Entry e;
            e.kind = Entry::Kind::Pause;
            if (w.size() != 4 || !ParseFrame(w[1], frame) || !TryParseInt(w[2], paused) || paused < 0 ||
                paused > 1 || !TryParseLong(w[3], e.ticks))
                return bad("pause");
            e.paused = paused == 1;
            r.frames[frame].entries.push_back(e);
        } else if (w[0] == "frame") {
            int frame = 0;
            Frame f;
            if (w.size() != 6 || !ParseFrame(w[1], frame) || !TryParseDouble(w[2], f.dt) || !(f.dt >= 0 && f.dt <= 1) ||
                !TryParseLong(w[3], f.ticks) || !TryParseInt(w[4], f.width) || !TryParseInt(w[5], f.height))
                return bad("frame");
            // Input stamped for this frame usually stands before its frame line, so the slot may
            // already hold entries; copying the fields one by one keeps them.
            Frame& slot = r.frames[frame];
            slot.timed = true;
            slot.dt = f.dt;
            slot.ticks = f.ticks;
            slot.width = f.width;
            slot.height = f.height;
        } else if (w[0] == "frames") {
            if (w.size() != 2 || !ParseFrame(w[1], r.frameCount)) return bad("frames");
            sawFrames = true;
        } else if (w[0] == "report") {
            // Skips the 7 characters of "report "; the min keeps substr in range when the line is
            // just "report".
            r.report = std::string(line.substr(std::min(line.size(), size_t{7})));
            sawReport = true;
        } else {
            return bad("unknown record");
        }
        hash = Fnv(hash, line);
        hash = Fnv(hash, "\n");
    }
    if (number == 0) return fail("is empty");
    if (!checked || !sawFrames || !sawReport) return fail("is damaged: it ends before its end was written");
    auto sizeOk = [](int w, int h) { return w >= 16 && h >= 16 && w <= 8192 && h <= 8192; };
    if (!sizeOk(r.header.width, r.header.height)) return fail("is damaged: its screen size is out of range");
    for (const auto& [frame, f] : r.frames) {
        // A frame number equal to the count is allowed: after 600 frames, numbered 0 to 599, input
        // that still arrives is stamped 600.
        if (frame > r.frameCount) return fail("is damaged: it holds input after its last frame");
        if (f.timed && !sizeOk(f.width, f.height)) return fail("is damaged: a frame's screen size is out of range");
    }
    out = std::move(r);
    return true;
}

// Call before the frame runs. Entries are replayed in recorded order, and a frame without records
// leaves the clock and the screen size as they stand.
void Replay::Apply(int frame) const {
    auto it = frames.find(frame);
    if (it == frames.end()) return;
    for (const Entry& e : it->second.entries) {
        if (e.kind == Entry::Kind::Input) {
            InputInjector::Inject(e.event);
        } else {
            Clock::SetFixed(e.ticks);
            Engine::SetApplicationPause(e.paused);
        }
    }
    // Comes after the entries because a pause sets the clock to its own moment, while the frame
    // must start at the ticks noted in BeforeFrame.
    if (it->second.timed) {
        Clock::SetFixed(it->second.ticks);
        Screen::SetHostSize(it->second.width, it->second.height);
    }
}

double Replay::DtOf(int frame) const {
    auto it = frames.find(frame);
    return it != frames.end() && it->second.timed ? it->second.dt : header.dt;
}

// Compares two reports by their top-level keys. {"score":5} against {"score":6} gives "score:
// recorded 5, replayed 6". Texts that differ only in spacing or key order give an empty list, and
// if either is not a JSON object one line shows the start of both.
std::vector<std::string> Replay::Differences(const std::string& recorded, const std::string& replayed) {
    std::vector<std::string> out;
    if (recorded == replayed) return out;
    auto shortened = [](const nlohmann::json& v) {
        std::string text = v.dump();
        // Cuts to 77 characters plus the dots, so a value takes at most 80.
        return text.size() > 80 ? text.substr(0, 77) + "..." : text;
    };
    const nlohmann::json a = nlohmann::json::parse(recorded, nullptr, false);
    const nlohmann::json b = nlohmann::json::parse(replayed, nullptr, false);
    if (!a.is_object() || !b.is_object()) {
        out.push_back("the report: recorded " + recorded.substr(0, 80) + ", replayed " + replayed.substr(0, 80));
        return out;
    }
    static const nlohmann::json missing = "(missing)";
    for (auto it = a.begin(); it != a.end(); ++it) {
        const auto other = b.find(it.key());
        const nlohmann::json& mine = other == b.end() ? missing : *other;
        if (mine != it.value())
            out.push_back(it.key() + ": recorded " + shortened(it.value()) + ", replayed " + shortened(mine));
    }
    // The first pass walks only the recorded keys, so keys that appear in the replayed report
    // alone are picked up here.
    for (auto it = b.begin(); it != b.end(); ++it)
        if (!a.contains(it.key())) out.push_back(it.key() + ": recorded (missing), replayed " + shortened(it.value()));
    return out;
}
