#pragma once
// Replays a script of timed input, one command a line ('#' starts a comment),
// so a whole playthrough runs unattended (headless runs and tests):
//
//   wait SECONDS                   advance game time
//   tap X Y                        press and release at screen pixels (origin bottom-left)
//   drag X1 Y1 X2 Y2 SECONDS       press at 1, move over SECONDS, release at 2
//   click NAME                     press and release at the centre of the active UI node
//                                  whose path ends with NAME ("btn_Create", "hecheng/3")
//   click-if NAME                  the same when such a node is active (a popup that may
//                                  or may not have opened); otherwise nothing
//   drag-node NAME1 NAME2 SECONDS  drag between two such nodes' centres
//   drag ... hold, drag-node ... hold
//                                  the same drag without the release: the finger stays
//                                  down at the end (a screenshot of a drag in progress)
//   release                        lets go where the held drag ended (nothing when none is held);
//                                  a later drag, tap or click lets a held drag go first
//   clock SECONDS                  move the wall clock forward
//   background SECONDS             go to the background, move the wall clock, come back
//   screenshot PATH                write the current frame (through the host's callback)
//   report                         print the report line now (through the host's callback)
//   clipboard TEXT                 put TEXT (the rest of the line) on the clipboard, as if
//                                  the player had copied it (a save code to import)
//
// Input goes in through the engine's injection API as the mouse, one phase
// per frame: a press, then the moves, then the release in a later frame.
// Time in a script is its own: a wait ends once the script has run as long
// as its waits and drags add up to, so the frames that input takes (a press
// and a release take one each) come out of the next wait, and a script plays
// the same at any step.
// A command that cannot be parsed, or fails when it runs (no node of that
// name, a screenshot that cannot be written), stops the script with an error
// naming the file and line ("run.txt:7: ..."); the host exits with code 2.
// Times are bounded so a typo cannot run for hours or overflow: a wait or a
// drag at most MaxWaitSeconds of game time, a clock or background move at
// most MaxClockSeconds either way.
//
// A time warp may give taps short frames of their own (SetTapStep): the
// frames that carry a press or a release then last the tap step, whatever
// the host's step, so a tap takes as little of the game's time as it does
// on a screen at sixty frames a second, and the wait after it plays in the
// host's long frames. The host asks frameSeconds() after BeforeFrame.
//
// A script can also be read from a stream as it runs (`--script -` reads the
// standard input): the next line is read only when the previous command has
// finished, so a program on the other end can look at a report and decide
// what to do next, and the game stands still while it decides.
#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

class ScriptRunner {
public:
    struct Callbacks {
        // Writes the current frame to `path`; false with `error` set when it cannot.
        std::function<bool(const std::string& path, std::string& error)> screenshot;
        std::function<void()> report;
    };

    static constexpr int ErrorExitCode = 2;
    static constexpr double MaxWaitSeconds = 86400.0;            // one day of play
    static constexpr double MaxClockSeconds = 10.0 * 366 * 86400; // ten years away

    explicit ScriptRunner(Callbacks callbacks = {});

    // Reads and parses a script file; false (with error()) on the first bad line.
    bool LoadFile(const std::string& file);
    // Parses script text; `name` is used in messages.
    bool LoadText(std::string_view text, const std::string& name = "script");
    // Reads the script from `in` line by line as it runs (`in` must outlive
    // the run); the script ends at the end of the stream.
    void ReadFrom(std::istream& in, const std::string& name = "stdin");

    // Runs the script up to the next frame: call before every frame with the
    // frame's length. False once the script has ended or failed (no frame is
    // to be run for it then).
    bool BeforeFrame(double dt);

    // Frames that carry a press or a release last `seconds` (when shorter than
    // the host's step); 0, the default: every frame lasts the host's step.
    void SetTapStep(double seconds) { tapStep_ = seconds; }
    // How long the frame that BeforeFrame just prepared is to last.
    double frameSeconds() const { return frameSeconds_; }

    bool finished() const {
        return !stream_ && index_ >= commands_.size() && pendingAt_ >= pending_.size() && waitFrames_ == 0;
    }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    int exitCode() const { return failed() ? ErrorExitCode : 0; }
    // Frames the script asked for so far (tests).
    int framesUsed() const { return framesUsed_; }

    // The screen centre of the active UI node whose slash path ends with
    // `name` (the topmost such node when several match). False when none.
    static bool FindNodeCenter(std::string_view name, float& x, float& y);

private:
    enum class Kind {
        Wait,
        Tap,
        Drag,
        Click,
        ClickIf,
        DragNode,
        Release,
        Clock,
        Background,
        Screenshot,
        Report,
        Clipboard
    };
    struct Command {
        Kind kind;
        int line = 0;
        double a = 0, b = 0, c = 0, d = 0, seconds = 0;
        bool hold = false; // a drag that keeps the finger down
        std::string name, name2, path;
    };
    // One frame's worth of injected input (or none): what happens before it.
    struct Step {
        // Sweep moves the pointer from (x, y) to the sweep's end, one move a
        // frame, without a step per move (a long drag queues nothing).
        enum class Action { None, Down, Sweep, Up, Pause, Resume };
        Action action = Action::None;
        float x = 0, y = 0;
        double clockSeconds = 0; // moved before the frame (Resume)
        bool consumesFrame = true;
    };

    bool Parse(std::string_view line, int number, Command& out, std::string& why);
    // Parses one line into commands_ (blank lines and comments add nothing).
    bool ParseLine(std::string_view line, int number);
    // Reads stream lines until one holds a command; false at the end of the stream or on an error.
    bool ReadNextCommand();
    bool Start(const Command& command, double dt);
    void QueueDrag(float x1, float y1, float x2, float y2, double seconds, double dt, bool hold);
    void Fail(int line, const std::string& message);
    // Queues the release of a held drag, if one is held.
    void LetGo();

    Callbacks callbacks_;
    std::string name_;
    std::vector<Command> commands_;
    size_t index_ = 0;
    std::istream* stream_ = nullptr; // where further lines come from, if anywhere
    int streamLine_ = 0;
    std::vector<Step> pending_; // steps of the running command, in order
    size_t pendingAt_ = 0;
    long long waitFrames_ = 0; // frames of a running wait
    struct Sweep {
        float x2 = 0, y2 = 0;
        long long moves = 0, done = 0;
    } sweep_;
    // Where a held drag keeps the finger down.
    bool held_ = false;
    float heldX_ = 0, heldY_ = 0;
    std::string error_;
    int framesUsed_ = 0;
    // The script's own time (its waits and drags) and the time its frames
    // took; a wait makes up the difference.
    double scriptSeconds_ = 0;
    double usedSeconds_ = 0;
    double tapStep_ = 0;
    double frameSeconds_ = 0;
};
