/*
 * Turns script text into commands and plays them as injected input, frame by frame. Loaded text is
 * parsed up front, a stream only as the run reaches each line. BeforeFrame drives the run: it
 * takes command after command, which Start either carries out at once or turns into a count of
 * wait frames or a queue of pending steps, until something needs a frame. A parse or run error
 * lands in error_ and makes BeforeFrame return false. Nodes are looked up when their command
 * starts, against the UI as it is then.
 */
#include "engine/platform/ScriptRunner.h"

#include "engine/core/Clock.h"
#include "engine/platform/Clipboard.h"
#include "engine/input/InputInjector.h"
#include "engine/platform/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <fast_float/fast_float.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace {
// The words are views into the line and last only as long as its text. A carriage return counts as
// a blank because LoadFile reads in binary and keeps it.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole text must be one finite number: "12px" leaves characters over, and "inf" parses but is
// not finite, so both are refused.
bool Number(std::string_view text, double& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = fast_float::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// A node's slash path ("Canvas/UIPlay/btn_Create"), read from the node up
// rather than built: a click matches its name against every UI node's path.
struct NodePath {
    const Node* node;
};
NodePath PathOf(const Node* n) { return {n}; }

// True when `name` ("btn_Create", "hecheng/3") is the end of the path, cut
// at a slash: its last part is the node's name, the part before it the
// parent's, and so on.
bool EndsWithPath(NodePath path, std::string_view name) {
    // For "hecheng/3" the first pass compares the node's name with "3" and the second its parent's
    // with "hecheng". Parts must be equal as a whole, so "Create" does not match "btn_Create".
    for (const Node* n = path.node;; n = n->parentNode()) {
        const size_t slash = name.rfind('/');
        const std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
        if (!n || n->name != last) return false;
        if (slash == std::string_view::npos) return true;
        name = name.substr(0, slash);
    }
}

// Lists a parent before its children, and an inactive node cuts off its whole subtree. Only nodes
// with a RectTransform are kept, which the cast in FindNodeCenter relies on.
void Collect(Node* n, std::string_view name, std::vector<Node*>& out) {
    if (!n->activeSelf()) return;
    if (ComponentCast<RectTransform>(n->transform) && EndsWithPath(PathOf(n), name)) out.push_back(n);
    for (const auto& child : n->children())
        Collect(child.get(), name, out);
}
} // namespace

ScriptRunner::ScriptRunner(Callbacks callbacks) : callbacks_(std::move(callbacks)) {}

bool ScriptRunner::LoadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error_ = file + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), file);
}

bool ScriptRunner::LoadText(std::string_view text, const std::string& name) {
    name_ = name;
    commands_.clear();
    index_ = 0;
    stream_ = nullptr;
    pending_.clear();
    pendingAt_ = 0;
    waitFrames_ = 0;
    error_.clear();
    int number = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        if (!ParseLine(text.substr(pos, end - pos), ++number)) return false;
        if (end == text.size()) break;
        pos = end + 1;
    }
    return true;
}

void ScriptRunner::ReadFrom(std::istream& in, const std::string& name) {
    // Loading empty text clears the previous script and its error. It also sets stream_ to null,
    // so the new stream must be stored after it.
    LoadText("", name);
    stream_ = &in;
    streamLine_ = 0;
}

bool ScriptRunner::ParseLine(std::string_view line, int number) {
    // The cut comes before the line is split into words, so it works inside a word too: "clipboard
    // a#b" copies just "a".
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    if (Words(line).empty()) return true;
    Command command;
    std::string why;
    if (!Parse(line, number, command, why)) {
        Fail(number, why);
        return false;
    }
    commands_.push_back(std::move(command));
    return true;
}

bool ScriptRunner::ReadNextCommand() {
    if (!stream_) return false;
    // Every command read so far has run: a long-running stream keeps none of them.
    commands_.clear();
    index_ = 0;
    std::string line;
    while (stream_ && commands_.empty()) {
        // Blocks until a line arrives. Both the end of the stream and a bad line return false;
        // failed() tells them apart.
        if (!std::getline(*stream_, line)) {
            stream_ = nullptr; // the end of the script
            return false;
        }
        if (!ParseLine(line, ++streamLine_)) return false;
    }
    return !commands_.empty();
}

bool ScriptRunner::Parse(std::string_view line, int number, Command& out, std::string& why) {
    std::vector<std::string_view> w = Words(line);
    const std::string_view verb = w[0];
    out.line = number;
    // The count leaves out the verb. This check must come before number_at, which indexes w
    // without testing its size.
    auto expect = [&](size_t count, const char* usage) {
        if (w.size() == count + 1) return true;
        why = std::string("expected \"") + usage + "\"";
        return false;
    };
    auto number_at = [&](size_t i, double& v, bool nonNegative, double limit = 1e9) {
        if (!Number(w[i], v) || !std::isfinite(v)) {
            why = "\"" + std::string(w[i]) + "\" is not a number";
            return false;
        }
        if (nonNegative && v < 0) {
            why = "\"" + std::string(w[i]) + "\" must not be negative";
            return false;
        }
        // The limit holds for both signs: a clock move may go back as far as 316224000 seconds,
        // while "wait 90000" is past 86400 and refused.
        if (std::fabs(v) > limit) {
            why = "\"" + std::string(w[i]) + "\" is beyond the limit of " + std::to_string(std::llround(limit));
            return false;
        }
        return true;
    };
    constexpr double kWait = MaxWaitSeconds, kClock = MaxClockSeconds;
    if (verb == "wait") {
        out.kind = Kind::Wait;
        return expect(1, "wait SECONDS") && number_at(1, out.seconds, true, kWait);
    }
    if (verb == "tap") {
        out.kind = Kind::Tap;
        return expect(2, "tap X Y") && number_at(1, out.a, false) && number_at(2, out.b, false);
    }
    // A drag may end in "hold": the finger stays down.
    auto holds = [&](size_t count) {
        // Dropping the word lets the later checks see the same list with or without it. "drag 1 2
        // 3 4 0.5 hold" has 7 words and loses one; "drag 1 2 3 4 hold" has 6, keeps them all and
        // fails because "hold" is read as the seconds.
        if (w.size() == count + 2 && w.back() == "hold") {
            out.hold = true;
            w.pop_back();
        }
    };
    if (verb == "drag") {
        out.kind = Kind::Drag;
        holds(5);
        return expect(5, "drag X1 Y1 X2 Y2 SECONDS [hold]") && number_at(1, out.a, false) &&
               number_at(2, out.b, false) && number_at(3, out.c, false) && number_at(4, out.d, false) &&
               number_at(5, out.seconds, true, kWait);
    }
    if (verb == "click") {
        out.kind = Kind::Click;
        if (!expect(1, "click NAME")) return false;
        // Copied because w points into the line's text, which may be gone when the command runs.
        out.name = std::string(w[1]);
        return true;
    }
    if (verb == "click-if") {
        out.kind = Kind::ClickIf;
        if (!expect(1, "click-if NAME")) return false;
        out.name = std::string(w[1]);
        return true;
    }
    if (verb == "drag-node") {
        out.kind = Kind::DragNode;
        holds(3);
        if (!expect(3, "drag-node NAME1 NAME2 SECONDS [hold]")) return false;
        out.name = std::string(w[1]);
        out.name2 = std::string(w[2]);
        return number_at(3, out.seconds, true, kWait);
    }
    if (verb == "release") {
        out.kind = Kind::Release;
        return expect(0, "release");
    }
    if (verb == "clock") {
        out.kind = Kind::Clock;
        return expect(1, "clock SECONDS") && number_at(1, out.seconds, false, kClock);
    }
    if (verb == "background") {
        out.kind = Kind::Background;
        return expect(1, "background SECONDS") && number_at(1, out.seconds, true, kClock);
    }
    if (verb == "screenshot") {
        out.kind = Kind::Screenshot;
        if (!expect(1, "screenshot PATH")) return false;
        out.path = std::string(w[1]);
        return true;
    }
    if (verb == "report") {
        out.kind = Kind::Report;
        return expect(0, "report");
    }
    if (verb == "clipboard") {
        out.kind = Kind::Clipboard;
        if (w.size() < 2) {
            why = "expected \"clipboard TEXT\"";
            return false;
        }
        // Joins the words with single spaces, so a run of blanks or tabs in the text shrinks to
        // one space.
        for (size_t i = 1; i < w.size(); ++i)
            out.name += (i > 1 ? " " : "") + std::string(w[i]);
        return true;
    }
    why = "unknown command \"" + std::string(verb) +
          "\" (wait, tap, drag, click, click-if, drag-node, release, clock, background, screenshot, report, "
          "clipboard)";
    return false;
}

void ScriptRunner::Fail(int line, const std::string& message) {
    error_ = name_ + ":" + std::to_string(line) + ": " + message;
}

bool ScriptRunner::FindNodeCenter(std::string_view name, float& x, float& y) {
    // Topmost first: the canvases in reverse drawing order, then the rest.
    std::vector<Canvas*> order;
    Canvas::GetDrawOrder(order);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Canvas* canvas = *it;
        if (!canvas->node->activeInHierarchy()) continue;
        std::vector<Node*> found;
        Collect(canvas->node, name, found);
        // The first match that passes both tests wins, so within one canvas the node earlier in
        // the hierarchy is taken.
        for (Node* n : found) {
            if (!n->activeInHierarchy()) continue;
            // The nearest canvas that draws this node must be this one.
            Canvas* own = n->GetComponentInParent<Canvas>();
            // Roots are compared, so a node under a nested canvas is accepted as long as both
            // canvases share a root.
            if (own && own->rootCanvas() != canvas->rootCanvas() && own != canvas) continue;
            auto* rt = static_cast<RectTransform*>(n->transform);
            Vector3 corners[4];
            rt->GetWorldCorners(corners);
            Vector3 centre = (corners[0] + corners[2]) * 0.5f;
            Vector2 screen = RectTransformUtility::WorldToScreenPoint(canvas->eventCamera(), centre);
            x = screen.x;
            y = screen.y;
            return true;
        }
    }
    return false;
}

void ScriptRunner::QueueDrag(float x1, float y1, float x2, float y2, double seconds, double dt, bool hold) {
    // One move a frame: 0.5 seconds at a step of 1/60 gives 30 moves, 32 frames with the press and
    // the release. A zero step or duration still gives one move, so the pointer reaches the end
    // before the release.
    long long moves = dt > 0 ? std::llround(seconds / dt) : 1;
    if (moves < 1) moves = 1;
    // Must run before the new press is queued and before the held position is overwritten below,
    // since the old drag's release uses that position.
    LetGo();
    pending_.push_back({Step::Action::Down, x1, y1, 0, true});
    // Holds only the start point; the end and the progress live in sweep_. One sweep_ is enough
    // because a command queues at most one drag and Start runs only once pending_ is used up.
    pending_.push_back({Step::Action::Sweep, x1, y1, 0, true});
    if (!hold) pending_.push_back({Step::Action::Up, x2, y2, 0, true});
    sweep_ = {x2, y2, moves, 0};
    held_ = hold;
    heldX_ = x2;
    heldY_ = y2;
}

void ScriptRunner::LetGo() {
    if (held_) pending_.push_back({Step::Action::Up, heldX_, heldY_, 0, true});
    held_ = false;
}

bool ScriptRunner::Start(const Command& c, double dt) {
    pending_.clear();
    pendingAt_ = 0;
    // A tap or a click while a drag is held lets that drag go first.
    if (c.kind == Kind::Tap || c.kind == Kind::Click || c.kind == Kind::ClickIf) LetGo();
    switch (c.kind) {
    case Kind::Wait: {
        // The wait ends when the script's own time is reached: the frames
        // that input took before it (a press and a release take one each)
        // come out of it, so a script plays the same at any step.
        scriptSeconds_ += c.seconds;
        const double left = scriptSeconds_ - usedSeconds_;
        // At a step of 1/60 a tap takes 2 frames, so a "wait 1" after it has 58/60 left and takes
        // 58. The totals carry over, so rounding does not add up: three waits of 0.02 from the
        // start take 1, 1 and 2 frames. When input has already used up the wait, it takes none.
        waitFrames_ = dt > 0 && left > 0 ? std::llround(left / dt) : 0;
        return true;
    }
    case Kind::Tap: {
        float x = static_cast<float>(c.a), y = static_cast<float>(c.b);
        pending_.push_back({Step::Action::Down, x, y, 0, true});
        pending_.push_back({Step::Action::Up, x, y, 0, true});
        return true;
    }
    case Kind::Drag:
        scriptSeconds_ += c.seconds;
        QueueDrag(static_cast<float>(c.a), static_cast<float>(c.b), static_cast<float>(c.c),
                  static_cast<float>(c.d), c.seconds, dt, c.hold);
        return true;
    case Kind::Click: {
        float x = 0, y = 0;
        // The centre is taken once, so the press and the release both go there even if the node
        // moves in between.
        if (!FindNodeCenter(c.name, x, y)) {
            Fail(c.line, "no active UI node whose path ends with \"" + c.name + "\"");
            return false;
        }
        pending_.push_back({Step::Action::Down, x, y, 0, true});
        pending_.push_back({Step::Action::Up, x, y, 0, true});
        return true;
    }
    case Kind::ClickIf: {
        float x = 0, y = 0;
        // LetGo has already run, so a held drag is released even when no node is found.
        if (!FindNodeCenter(c.name, x, y)) return true; // nothing to dismiss: go on
        pending_.push_back({Step::Action::Down, x, y, 0, true});
        pending_.push_back({Step::Action::Up, x, y, 0, true});
        return true;
    }
    case Kind::DragNode: {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        // Both ends are found before anything is queued, so a missing second node never leaves a
        // press behind.
        if (!FindNodeCenter(c.name, x1, y1)) {
            Fail(c.line, "no active UI node whose path ends with \"" + c.name + "\"");
            return false;
        }
        if (!FindNodeCenter(c.name2, x2, y2)) {
            Fail(c.line, "no active UI node whose path ends with \"" + c.name2 + "\"");
            return false;
        }
        scriptSeconds_ += c.seconds;
        QueueDrag(x1, y1, x2, y2, c.seconds, dt, c.hold);
        return true;
    }
    case Kind::Release:
        LetGo();
        return true;
    case Kind::Clock:
        Clock::AdvanceSeconds(c.seconds);
        return true;
    case Kind::Background:
        pending_.push_back({Step::Action::Pause, 0, 0, 0, true});
        // Takes no frame of its own: the game resumes in the same BeforeFrame call that goes on to
        // the next command. After a last command that call still resumes the game, then returns
        // false.
        pending_.push_back({Step::Action::Resume, 0, 0, c.seconds, false});
        return true;
    case Kind::Screenshot: {
        std::string why;
        // Calling an empty std::function would throw, so its absence becomes a script error here.
        if (!callbacks_.screenshot) {
            Fail(c.line, "screenshots need the offscreen renderer, which this run does not have");
            return false;
        }
        if (!callbacks_.screenshot(c.path, why)) {
            Fail(c.line, why.empty() ? "the screenshot could not be written to " + c.path : why);
            return false;
        }
        return true;
    }
    case Kind::Report:
        if (callbacks_.report) callbacks_.report();
        return true;
    case Kind::Clipboard:
        Clipboard::SetText(c.name);
        return true;
    }
    return true;
}

bool ScriptRunner::BeforeFrame(double dt) {
    // Set afresh on each call, since a press or release may have shortened the previous frame.
    frameSeconds_ = dt;
    while (true) {
        if (failed()) return false;
        if (waitFrames_ > 0) {
            --waitFrames_;
            ++framesUsed_;
            usedSeconds_ += dt;
            return true;
        }
        if (pendingAt_ < pending_.size() && pending_[pendingAt_].action == Step::Action::Sweep) {
            const Step& from = pending_[pendingAt_];
            if (sweep_.done < sweep_.moves) {
                ++sweep_.done;
                // Worked out from the move's number, not added up, so rounding does not build up:
                // 100 to 400 in 3 moves passes about 200 and 300.
                float t = static_cast<float>(static_cast<double>(sweep_.done) / static_cast<double>(sweep_.moves));
                InputInjector::MouseMove(
                    Vector2(from.x + (sweep_.x2 - from.x) * t, from.y + (sweep_.y2 - from.y) * t));
                ++framesUsed_;
                return true;
            }
            // A finished sweep takes no frame, so the release goes in during this call, for the
            // frame right after the last move.
            ++pendingAt_;
            continue;
        }
        if (pendingAt_ < pending_.size()) {
            const Step step = pending_[pendingAt_++];
            switch (step.action) {
            case Step::Action::Down:
                InputInjector::MouseMove(Vector2(step.x, step.y));
                InputInjector::MouseDown(Vector2(step.x, step.y));
                break;
            case Step::Action::Sweep: // handled above
                break;
            case Step::Action::Up:
                InputInjector::MouseUp(Vector2(step.x, step.y));
                break;
            case Step::Action::Pause:
                Engine::SetApplicationPause(true);
                break;
            case Step::Action::Resume:
                // The clock moves before the game resumes, so code run on resume already sees the
                // later time.
                Clock::AdvanceSeconds(step.clockSeconds);
                Engine::SetApplicationPause(false);
                break;
            case Step::Action::None:
                break;
            }
            if (step.consumesFrame) {
                const bool tap = step.action == Step::Action::Down || step.action == Step::Action::Up;
                // Only ever shortens the frame: with a step of 0.5 and a tap step of 1/60, a press
                // frame lasts 1/60. The shortened length is also what counts as used, so the next
                // wait makes up the rest.
                if (tap && tapStep_ > 0 && tapStep_ < dt) frameSeconds_ = tapStep_;
                ++framesUsed_;
                usedSeconds_ += frameSeconds_;
                return true;
            }
            continue;
        }
        // ReadNextCommand empties commands_, so it is called only when every command held has been
        // started and its steps have run. Without a stream the script ends here.
        if (index_ >= commands_.size() && !ReadNextCommand()) return false;
        const Command& command = commands_[index_++];
        if (!Start(command, dt)) return false;
    }
}
