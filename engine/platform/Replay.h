#pragma once
// Deterministic replays: a run written down so that it plays again exactly,
// and a bug report can carry it.
//
// A replay holds what the game cannot work out for itself: the random seed,
// the wall clock at the start, the step, the screen size and the whole store
// as the game found it, then, frame by frame, every input event, every trip
// to the background (with the wall clock at that moment) and every frame
// whose step, clock or screen size was not what the fixed step predicts (the
// window's frames all are), and at the end the number of frames and the
// report line the run ended with. The game itself is deterministic given
// those: playing them back must end in the same report.
//
// The file is text, one record a line:
//
//   bulwark-replay 1                      the format and its version
//   seed S / clock TICKS / dt SECONDS / size W H
//   row ["key","i",12]                    a row of the starting store ("f": a float by its bits, "s": text)
//   in FRAME KIND ID X Y KEY              an input event queued before frame FRAME (0-based)
//   pause FRAME 1|0 TICKS                 to the background (1) or back (0), the clock then
//   frame FRAME DT TICKS W H              a frame that did not go as the fixed step predicts
//   frames N / report {...}               how the run ended
//   check HEX                             FNV-1a 64 of every byte before this line
//
// Recording: Start() before the game starts, then the host calls
// BeforeFrame(i, dt) after its own input for frame i is in and AfterFrame()
// once the frame (and the host's clock step) is done; Finish() writes the end.
// Events reach the recorder through InputInjector's observer and
// Engine::SetApplicationPause.
//
// Playing back: Read() refuses a file that is not a replay, was written by a
// newer version, or is damaged (a changed byte, a cut-off end), with a
// message naming the file; Apply(i) feeds frame i's records before frame i
// runs; DtOf(i) is frame i's step. Differences() compares two report lines.
#include "engine/input/InputEvent.h"
#include "engine/storage/PrefsValue.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct ReplayHeader {
    int seed = 0;
    int64_t startTicks = 0;
    double dt = 1.0 / 60.0;
    int width = 750, height = 1334;
    std::vector<std::pair<std::string, PrefsValue>> rows; // the store at the start
};

class Replay {
public:
    static constexpr int kVersion = 1;

    // What happened before one frame, in order.
    struct Entry {
        enum class Kind { Input, Pause } kind = Kind::Input;
        InputEvent event;
        bool paused = false;
        int64_t ticks = 0;
    };
    struct Frame {
        std::vector<Entry> entries;
        bool timed = false; // dt, ticks and size below hold for this frame
        double dt = 0;
        int64_t ticks = 0;
        int width = 0, height = 0;
    };

    ReplayHeader header;
    std::map<int, Frame> frames; // by frame index, only frames with something in them
    int frameCount = 0;
    std::string report;

    // ---- playing back ----
    // False with `error` naming the file and what is wrong with it.
    static bool Read(const std::string& file, Replay& out, std::string& error);
    // Queues frame i's input and replays its trips to the background, sets
    // its clock and screen size: call right before frame i.
    void Apply(int frame) const;
    double DtOf(int frame) const;
    // The keys whose values differ between two report lines, each as
    // "key: recorded X, replayed Y" (values shortened); empty when alike.
    static std::vector<std::string> Differences(const std::string& recorded, const std::string& replayed);

    // ---- recording ----
    // Starts writing to `file` (replacing it); false with `error` set.
    static bool Start(const std::string& file, const ReplayHeader& header, std::string& error);
    static bool recording();
    static void BeforeFrame(int frame, double dt);
    static void AfterFrame();
    // Writes the end; false with `error` set when the file could not be written whole.
    static bool Finish(int frames, const std::string& report, std::string& error);
    // For the engine: a trip to the background or back, as it happens.
    static void NotePause(bool paused);
};
