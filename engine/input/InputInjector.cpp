/*
 * Turns each call into one InputEvent and sends it through Push, which shows it to the observer
 * and then queues it in Input. Nothing here changes the state the game reads; that waits until
 * Input applies the queue. Mouse, touch and key events share one record, so the meaning of its id
 * and position depends on its kind. The mapping from GLFW keys stands apart from the queue: it
 * only translates a code, and its caller passes the result on to KeyDown or KeyUp.
 */
#include "engine/input/InputInjector.h"

#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"

#include <GLFW/glfw3.h>

// Events replayed through Inject pass here as well, so an observer sees those too. It runs before
// the event is queued: one that injected an event itself would re-enter Push, and that event would
// land ahead of this one.
void InputInjector::Push(const InputEvent& event) {
    if (observer_) observer_(event);
    Input::Queue(event);
}

namespace {
using K = InputEvent::Kind;
// Moves, scrolls and keys leave id at 0, which is also the left button, so an id means something
// only together with its kind.
InputEvent Event(K kind, Vector2 position, int id = 0, KeyCode key = KeyCode::None) {
    InputEvent e;
    e.kind = kind;
    e.position = position;
    e.id = id;
    e.key = key;
    return e;
}
} // namespace

void InputInjector::MouseDown(Vector2 position, int button) {
    Push(Event(K::MouseDown, position, button));
}
void InputInjector::MouseMove(Vector2 position) {
    Push(Event(K::MouseMove, position));
}
void InputInjector::MouseUp(Vector2 position, int button) {
    Push(Event(K::MouseUp, position, button));
}
// The wheel delta travels in the position field; a reader must check the kind before taking
// position for pixels.
void InputInjector::Scroll(Vector2 delta) {
    Push(Event(K::Scroll, delta));
}
void InputInjector::TouchBegin(int fingerId, Vector2 position) {
    Push(Event(K::TouchBegin, position, fingerId));
}
void InputInjector::TouchMove(int fingerId, Vector2 position) {
    Push(Event(K::TouchMove, position, fingerId));
}
void InputInjector::TouchEnd(int fingerId, Vector2 position) {
    Push(Event(K::TouchEnd, position, fingerId));
}
void InputInjector::TouchCancel(int fingerId, Vector2 position) {
    Push(Event(K::TouchCancel, position, fingerId));
}
// KeyCode::None is not filtered out here, so a caller that maps an unnamed key and passes it on
// still queues an event.
void InputInjector::KeyDown(KeyCode key) {
    Push(Event(K::KeyDown, {}, 0, key));
}
void InputInjector::KeyUp(KeyCode key) {
    Push(Event(K::KeyUp, {}, 0, key));
}
int InputInjector::pendingCount() {
    return Input::queuedCount();
}

// Letters, digits, function keys and keypad digits are mapped by their distance from the first key
// of their range, the rest one by one. This needs KeyCode to number each of these ranges
// consecutively, as GLFW does: GLFW_KEY_C is 2 past GLFW_KEY_A and becomes KeyCode::A + 2.
KeyCode InputInjector::KeyCodeFromGlfwKey(int k) {
    // GLFW numbers printable keys by their upper-case ASCII code.
    if (k >= GLFW_KEY_A && k <= GLFW_KEY_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - GLFW_KEY_A));
    if (k >= GLFW_KEY_0 && k <= GLFW_KEY_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - GLFW_KEY_0));
    // GLFW's function keys go on past F12; those miss this range and the switch and come out as
    // None.
    if (k >= GLFW_KEY_F1 && k <= GLFW_KEY_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - GLFW_KEY_F1));
    if (k >= GLFW_KEY_KP_0 && k <= GLFW_KEY_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad0) + (k - GLFW_KEY_KP_0));
    switch (k) {
    case GLFW_KEY_SPACE:
        return KeyCode::Space;
    case GLFW_KEY_COMMA:
        return KeyCode::Comma;
    case GLFW_KEY_MINUS:
        return KeyCode::Minus;
    case GLFW_KEY_PERIOD:
        return KeyCode::Period;
    case GLFW_KEY_SLASH:
        return KeyCode::Slash;
    case GLFW_KEY_SEMICOLON:
        return KeyCode::Semicolon;
    case GLFW_KEY_EQUAL:
        return KeyCode::Equals;
    case GLFW_KEY_LEFT_BRACKET:
        return KeyCode::LeftBracket;
    case GLFW_KEY_BACKSLASH:
        return KeyCode::Backslash;
    case GLFW_KEY_RIGHT_BRACKET:
        return KeyCode::RightBracket;
    case GLFW_KEY_GRAVE_ACCENT:
        return KeyCode::BackQuote;
    case GLFW_KEY_ESCAPE:
        return KeyCode::Escape;
    case GLFW_KEY_ENTER:
        return KeyCode::Return;
    // Kept apart from Return, so code that accepts either Enter key has to ask for both.
    case GLFW_KEY_KP_ENTER:
        return KeyCode::KeypadEnter;
    case GLFW_KEY_TAB:
        return KeyCode::Tab;
    case GLFW_KEY_BACKSPACE:
        return KeyCode::Backspace;
    case GLFW_KEY_INSERT:
        return KeyCode::Insert;
    case GLFW_KEY_DELETE:
        return KeyCode::Delete;
    case GLFW_KEY_RIGHT:
        return KeyCode::RightArrow;
    case GLFW_KEY_LEFT:
        return KeyCode::LeftArrow;
    case GLFW_KEY_DOWN:
        return KeyCode::DownArrow;
    case GLFW_KEY_UP:
        return KeyCode::UpArrow;
    case GLFW_KEY_PAGE_UP:
        return KeyCode::PageUp;
    case GLFW_KEY_PAGE_DOWN:
        return KeyCode::PageDown;
    case GLFW_KEY_HOME:
        return KeyCode::Home;
    case GLFW_KEY_END:
        return KeyCode::End;
    case GLFW_KEY_PAUSE:
        return KeyCode::Pause;
    case GLFW_KEY_LEFT_SHIFT:
        return KeyCode::LeftShift;
    case GLFW_KEY_RIGHT_SHIFT:
        return KeyCode::RightShift;
    case GLFW_KEY_LEFT_CONTROL:
        return KeyCode::LeftControl;
    case GLFW_KEY_RIGHT_CONTROL:
        return KeyCode::RightControl;
    case GLFW_KEY_LEFT_ALT:
        return KeyCode::LeftAlt;
    case GLFW_KEY_RIGHT_ALT:
        return KeyCode::RightAlt;
    // GLFW_KEY_UNKNOWN (-1) ends here too, since it lies below every range.
    default:
        return KeyCode::None;
    }
}
