/*
 * Turns queued input events into the mouse, key and touch state that game code polls. Queue only
 * stores events; Update, run by the engine module registered here, clears the one-frame flags and
 * then applies the events in order, so the getters give the same answers until the next Update.
 * Mouse and key events apply at once, while a finger takes one phase change per frame and its
 * further events wait in a deferred list. All of it lives in one shared state object, which Reset
 * replaces.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/Engine.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <string>

namespace {

constexpr int kMouseButtons = 3;
constexpr int kKeyCount = 512;

struct InputState {
    // held lasts from press to release; down and up are true only for the frame in which the event
    // was applied. The key bitsets below split the same way.
    std::array<bool, kMouseButtons> held{};
    std::array<bool, kMouseButtons> down{};
    std::array<bool, kMouseButtons> up{};
    Vector2 mouse;
    Vector2 mouseDelta;
    Vector2 scroll;
    std::vector<Touch> touches;
    std::vector<int> changedFingers; // fingers whose phase changed in this frame
    std::bitset<kKeyCount> keysHeld, keysDown, keysUp;
    std::vector<InputEvent> queue;
    // Touch events carried over to the next frame, in arrival order. Mouse and key events never
    // enter it.
    std::vector<InputEvent> deferred;
    int lastFrame = -1;
};

// Built on first use, so it is ready whatever order static initialisers run in.
InputState& State() {
    static InputState s;
    return s;
}

// Maps a key to its bit, or -1 for zero, negative and too large codes. Callers must test for -1
// before indexing the bitsets.
int KeyIndex(KeyCode key) {
    int k = static_cast<int>(key);
    return k > 0 && k < kKeyCount ? k : -1;
}

bool ValidButton(int button) {
    return button >= 0 && button < kMouseButtons;
}

// The pointer goes stale as soon as the touch list grows or shrinks.
Touch* Find(InputState& s, int fingerId) {
    for (auto& t : s.touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool Changed(const InputState& s, int fingerId) {
    return std::find(s.changedFingers.begin(), s.changedFingers.end(), fingerId) != s.changedFingers.end();
}

// Applies one touch event, or returns false when it has to wait for the next
// frame (its finger already changed phase in this one).
bool ApplyTouch(InputState& s, const InputEvent& e) {
    // Example: begin, move and end of one finger queued together show as Began, Moved and Ended in
    // three successive frames, so polling code misses no phase of a quick tap.
    Touch* t = Find(s, e.id);
    bool changed = Changed(s, e.id);
    switch (e.kind) {
    case InputEvent::Kind::TouchBegin:
        if (changed) return false;
        if (t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled) {
            Debug::LogWarning("[Input]: finger " + std::to_string(e.id) +
                              " began again without ending; restarted");
        }
        if (!t) {
            s.touches.push_back({});
            t = &s.touches.back();
        }
        *t = Touch{};
        t->fingerId = e.id;
        t->position = e.position;
        t->phase = TouchPhase::Began;
        t->deltaTime = Time::unscaledDeltaTime;
        break;
    case InputEvent::Kind::TouchMove:
        if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
            if (changed) return false; // ends this frame; the move belongs to a later touch
            Debug::LogWarning("[Input]: move of finger " + std::to_string(e.id) +
                              " that is not down; ignored");
            return true;
        }
        // Moves within one frame merge instead of waiting: from x 10 to 15 to 18 the delta adds up
        // to 8. A move after this frame's Began waits, so that Began stays visible.
        if (changed && t->phase != TouchPhase::Moved) return false;
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        t->phase = TouchPhase::Moved;
        t->deltaTime = Time::unscaledDeltaTime;
        break;
    case InputEvent::Kind::TouchEnd:
    case InputEvent::Kind::TouchCancel:
        if (changed) return false;
        if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
            Debug::LogWarning("[Input]: end of finger " + std::to_string(e.id) +
                              " that is not down; ignored");
            return true;
        }
        // Plain assignment is enough: Update zeroed the delta, and a move applied this frame would
        // have made the end wait.
        t->deltaPosition = e.position - t->position;
        t->position = e.position;
        t->phase = e.kind == InputEvent::Kind::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
        t->deltaTime = Time::unscaledDeltaTime;
        break;
    default:
        return true;
    }
    // Merged moves reach this line again with changed already true, so a finger is listed once per
    // frame.
    if (!changed) s.changedFingers.push_back(e.id);
    return true;
}

void Apply(InputState& s, const InputEvent& e) {
    switch (e.kind) {
    case InputEvent::Kind::MouseDown:
        s.mouseDelta += e.position - s.mouse;
        s.mouse = e.position;
        if (ValidButton(e.id)) {
            s.down[e.id] = true;
            s.held[e.id] = true;
        }
        break;
    case InputEvent::Kind::MouseMove:
        s.mouseDelta += e.position - s.mouse;
        s.mouse = e.position;
        break;
    case InputEvent::Kind::MouseUp:
        s.mouseDelta += e.position - s.mouse;
        s.mouse = e.position;
        // A release with no press behind it raises no up flag. Press and release in one frame
        // leave down and up both true and held false.
        if (ValidButton(e.id) && (s.held[e.id] || s.down[e.id])) {
            s.up[e.id] = true;
            s.held[e.id] = false;
        }
        break;
    case InputEvent::Kind::Scroll:
        // For scroll events the position field carries the scroll amount, summed over the frame.
        s.scroll += e.position;
        break;
    case InputEvent::Kind::KeyDown:
        if (int k = KeyIndex(e.key); k >= 0) {
            // A repeated key-down while the key is held does not count as a new press.
            if (!s.keysHeld[k]) s.keysDown[k] = true;
            s.keysHeld[k] = true;
        }
        break;
    case InputEvent::Kind::KeyUp:
        if (int k = KeyIndex(e.key); k >= 0) {
            s.keysUp[k] = true;
            s.keysHeld[k] = false;
        }
        break;
    default:
        break;
    }
}

class InputModule final : public EngineModule {
public:
    void OnInput() override { Input::Update(); }
    void OnReset() override { Input::Reset(); }
};

InputModule& Module() {
    static InputModule module;
    return module;
}

// Registers the module during static initialisation; the comma expression only gives the constant
// a value to hold.
const bool registered = (Engine::RegisterModule(&Module()), true);

} // namespace

void Input::Update() {
    InputState& s = State();
    // A second call in the same frame must do nothing, or it would wipe the down and up flags
    // before the game read them. lastFrame starts at -1 so that frame 0 is processed.
    if (s.lastFrame == Time::frameCount) return;
    s.lastFrame = Time::frameCount;

    s.down = {};
    s.up = {};
    s.mouseDelta = {};
    s.scroll = {};
    s.keysDown.reset();
    s.keysUp.reset();
    s.changedFingers.clear();
    // Finished touches stay readable for the frame in which they ended and go here, before new
    // events can reuse their finger ids.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // A finger with no event this frame keeps this phase and a zero delta.
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }

    // Events that had to wait come first, then this frame's, in order.
    std::vector<InputEvent> events;
    // The swap also empties deferred, so the blocked test below sees only events put off during
    // this pass.
    events.swap(s.deferred);
    events.insert(events.end(), s.queue.begin(), s.queue.end());
    s.queue.clear();
    for (const auto& e : events) {
        bool isTouch = e.kind == InputEvent::Kind::TouchBegin || e.kind == InputEvent::Kind::TouchMove ||
                       e.kind == InputEvent::Kind::TouchEnd || e.kind == InputEvent::Kind::TouchCancel;
        if (!isTouch) {
            Apply(s, e);
            continue;
        }
        // A finger with an event waiting keeps its later events waiting too.
        bool blocked = std::any_of(s.deferred.begin(), s.deferred.end(),
                                   [&](const InputEvent& d) { return d.id == e.id; });
        if (blocked || !ApplyTouch(s, e)) s.deferred.push_back(e);
    }
    (void)registered;
}

void Input::Reset() {
    InputState& s = State();
    // Drops queued and deferred events too, and returns lastFrame to -1, so Update runs again even
    // if the frame number has not changed.
    s = InputState{};
    isHandheld = false;
}

void Input::Queue(const InputEvent& e) {
    State().queue.push_back(e);
}
// Includes deferred touch events, so it can stay above zero right after Update.
int Input::queuedCount() {
    return static_cast<int>(State().queue.size() + State().deferred.size());
}

bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && State().down[button];
}
bool Input::GetMouseButton(int button) {
    return ValidButton(button) && State().held[button];
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && State().up[button];
}
Vector3 Input::mousePosition() {
    return Vector3(State().mouse);
}
Vector2 Input::mouseScrollDelta() {
    return State().scroll;
}

int Input::touchCount() {
    return static_cast<int>(State().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& t = State().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) {
        Debug::LogError("[Input]: GetTouch(" + std::to_string(index) + ") with " + std::to_string(t.size()) +
                        " touches");
        // A bad index yields a default touch marked Ended, so callers do not take it for a live
        // finger.
        Touch none;
        none.phase = TouchPhase::Ended;
        return none;
    }
    return t[index];
}

const std::vector<Touch>& Input::touches() {
    return State().touches;
}

// The pointer is good only until the next Update or Reset. A finger that ended this frame is still
// found.
const Touch* Input::FindTouch(int fingerId) {
    for (const auto& t : State().touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool Input::GetKey(KeyCode key) {
    int k = KeyIndex(key);
    return k >= 0 && State().keysHeld[k];
}
bool Input::GetKeyDown(KeyCode key) {
    int k = KeyIndex(key);
    return k >= 0 && State().keysDown[k];
}
bool Input::GetKeyUp(KeyCode key) {
    int k = KeyIndex(key);
    return k >= 0 && State().keysUp[k];
}
bool Input::anyKey() {
    const auto& s = State();
    return s.keysHeld.any() || s.held[0] || s.held[1] || s.held[2];
}
bool Input::anyKeyDown() {
    const auto& s = State();
    return s.keysDown.any() || s.down[0] || s.down[1] || s.down[2];
}

// Axis values are a tenth of the frame's movement: a mouse delta of 30 reads as 3. Names must
// match exactly; any other logs an error on each call and reads as 0.
float Input::GetAxis(std::string_view axisName) {
    const auto& s = State();
    if (axisName == "Mouse ScrollWheel") return s.scroll.y * 0.1f;
    if (axisName == "Mouse X") return s.mouseDelta.x * 0.1f;
    if (axisName == "Mouse Y") return s.mouseDelta.y * 0.1f;
    Debug::LogError("[Input]: unknown axis \"" + std::string(axisName) + "\"");
    return 0.0f;
}
