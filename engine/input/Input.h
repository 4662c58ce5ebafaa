#pragma once
// Input as the game reads it: the state of mouse, touches and keys for the
// current frame. Everything here changes only in the frame's input phase,
// when the events queued since the previous frame (by the window host, by
// scripts, by tests: see InputInjector) are applied; between two input phases
// the values stay put, so every component of a frame sees the same input.
//
// Positions are pixels with the origin at the bottom-left, y up.
// Mouse buttons: 0 left, 1 right, 2 middle.
//
// Not offered: text entry, gamepads, accelerometer, mouse emulation from
// touches (handheld code reads touches, desktop code reads the mouse).
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector.h"

#include <string_view>
#include <vector>

struct InputEvent;

class Input {
public:
    static bool GetMouseButtonDown(int button); // went down in this frame
    static bool GetMouseButton(int button);     // held at the end of this frame's events
    static bool GetMouseButtonUp(int button);   // went up in this frame
    static Vector3 mousePosition();             // z is always 0
    static Vector2 mouseScrollDelta();          // wheel notches this frame (y > 0: forwards)

    static int touchCount();
    // Touch i of this frame, in the order the fingers went down. Out of range:
    // an error is logged and a default (ended) touch returned.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    // The touch of this finger, or nullptr.
    static const Touch* FindTouch(int fingerId);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();

    // Named axes: "Mouse ScrollWheel" (0.1 per wheel notch), "Mouse X" and
    // "Mouse Y" (0.1 per pixel moved this frame). Unknown names log an error
    // and read 0.
    static float GetAxis(std::string_view axisName);

    // Whether the device is a phone or tablet (touch path) rather than a
    // desktop (mouse path). Hosts set it; Engine::Reset sets it back to false.
    static inline bool isHandheld = false;

    // Applies the queued events for the frame now starting. The engine runs it
    // at the start of every frame; running it again in the same frame does
    // nothing, so modules that need fresh input may call it first.
    static void Update();
    // Forgets all state and queued events (Engine::Reset does this).
    static void Reset();

private:
    friend class InputInjector;
    static void Queue(const InputEvent& e);
    static int queuedCount();
};
