#pragma once
// One queued input event (internal to engine/input: InputInjector queues
// them, Input applies them in the frame's input phase).
#include "engine/input/KeyCode.h"
#include "engine/math/Vector.h"

struct InputEvent {
    enum class Kind {
        MouseDown,
        MouseMove,
        MouseUp,
        Scroll,
        TouchBegin,
        TouchMove,
        TouchEnd,
        TouchCancel,
        KeyDown,
        KeyUp
    };
    Kind kind = Kind::MouseMove;
    Vector2 position; // mouse or touch position; the wheel delta for Scroll
    int id = 0;       // mouse button or finger id
    KeyCode key = KeyCode::None;
};
