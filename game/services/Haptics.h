#pragma once
// The game's way to the device's haptics and rating prompt, through the
// engine's platform services (which on desktop and headless count the calls
// and otherwise do nothing). Counts per game preset are kept for tests.
#include <array>

enum class HapticTypes;

class GameHaptics {
public:
    static void Init() { initialised_ = true; }
    static bool initialised() { return initialised_; }
    static void Play(HapticTypes preset);
    static int Count(HapticTypes preset);
    static void ShowRatingPrompt();
    static int ratingPrompts() { return ratingPrompts_; }
    static void Reset();

private:
    static inline bool initialised_ = false;
    static inline std::array<int, 8> counts_{};
    static inline int ratingPrompts_ = 0;
};
