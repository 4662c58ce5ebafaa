#pragma once
// The one way input enters the engine: the window host feeds its callbacks in
// here, scripts and tests inject taps and drags. Events are queued in order
// and applied in the next frame's input phase (see Input).
//
// Within one frame:
// - mouse: every event is applied, so a press and a release queued together
//   are both seen (GetMouseButtonDown and GetMouseButtonUp true in that frame);
// - touches: each finger changes phase at most once per frame, so every phase
//   is seen by the game. Moves of a finger queued together merge into one
//   move; an end queued after a begin or a move of the same finger waits for
//   the next frame.
// Positions are pixels, origin bottom-left.
#include "engine/input/KeyCode.h"
#include "engine/math/Vector.h"

struct InputEvent;

class InputInjector {
public:
    static void MouseDown(Vector2 position, int button = 0);
    static void MouseMove(Vector2 position);
    static void MouseUp(Vector2 position, int button = 0);
    static void Scroll(Vector2 delta); // notches; y > 0 is the wheel turned forwards

    static void TouchBegin(int fingerId, Vector2 position);
    static void TouchMove(int fingerId, Vector2 position);
    static void TouchEnd(int fingerId, Vector2 position);
    static void TouchCancel(int fingerId, Vector2 position);

    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);

    // Convenience for scripts and tests: a full tap (down and up queued together).
    static void MouseClick(Vector2 position, int button = 0) {
        MouseDown(position, button);
        MouseUp(position, button);
    }
    static void KeyPress(KeyCode key) {
        KeyDown(key);
        KeyUp(key);
    }

    // Events queued and not yet applied.
    static int pendingCount();

    // An event as it was recorded (a replay plays it back).
    static void Inject(const InputEvent& event) { Push(event); }
    // Sees every event as it is queued (a replay being recorded); null: none.
    static void SetObserver(void (*observer)(const InputEvent& event)) { observer_ = observer; }

    // For the window host: a GLFW key code (GLFW_KEY_*) as a KeyCode
    // (KeyCode::None for keys the game has no name for).
    static KeyCode KeyCodeFromGlfwKey(int glfwKey);

private:
    static void Push(const InputEvent& event);
    static inline void (*observer_)(const InputEvent&) = nullptr;
};
