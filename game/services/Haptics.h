#pragma once
// The game's way to the device's haptics and rating prompt. The desktop and
// headless builds have neither: calls are counted (tests read the counts)
// and otherwise do nothing.
#include <array>

enum class HapticTypes;

class GameHaptics {
public:
    static void Init() { initialised_ = true; }
    static bool initialised() { return initialised_; }
    static void Play(HapticTypes preset);
    static int Count(HapticTypes preset);
    static void ShowRatingPrompt() { ++ratingPrompts_; }
    static int ratingPrompts() { return ratingPrompts_; }
    static void Reset();

private:
    static inline bool initialised_ = false;
    static inline std::array<int, 8> counts_{};
    static inline int ratingPrompts_ = 0;
};
