#pragma once
// The app store's "rate this game" prompt. No store exists on the desktop or
// headless: Show() only counts (tests read the count). Engine::Reset sets
// the count back to 0.
class RatingPrompt {
public:
    static void Show() { ++shownCount_; }
    static int shownCount() { return shownCount_; }
    static void ResetCount() { shownCount_ = 0; }

private:
    static inline int shownCount_ = 0;
};
