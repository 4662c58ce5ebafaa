#pragma once
// Text the player copies out of the game or pastes into it (a save code).
// A host with a system clipboard installs it (the window host: the desktop's,
// through GLFW), so other programs see what the game copies and the game
// reads what they copied. Without one (headless runs, tests, a page that has
// not installed the browser's) the clipboard is the engine's own text: what
// the game copied, or what a script or test put there. Engine::Reset empties
// that text; an installed clipboard stays until the host removes it.
#include <functional>
#include <string>
#include <string_view>

class Clipboard {
public:
    static void SetText(std::string_view text);
    // The clipboard's text, or empty when it holds none (or no text).
    static std::string GetText();
    // Whether the text reaches the system's clipboard (other programs).
    static bool IsSystem() { return static_cast<bool>(system_.get); }

    struct System {
        std::function<void(const std::string&)> set;
        std::function<std::string()> get;
    };
    // The host's clipboard; an empty one goes back to the engine's own text.
    static void Install(System system) { system_ = std::move(system); }
    static void ResetText() { own_.clear(); }

private:
    static inline System system_;
    static inline std::string own_;
};
