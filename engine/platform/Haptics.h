#pragma once
// The device's haptic presets. Desktop and headless hosts have no vibration
// motor: each call is counted (tests read the counts) and otherwise does
// nothing. Engine::Reset sets the counts back to 0.
class Haptics {
public:
    static void Selection() { ++selectionCount_; }
    static void LightImpact() { ++lightImpactCount_; }
    static void HeavyImpact() { ++heavyImpactCount_; }

    static int selectionCount() { return selectionCount_; }
    static int lightImpactCount() { return lightImpactCount_; }
    static int heavyImpactCount() { return heavyImpactCount_; }
    static void ResetCounts();

private:
    static inline int selectionCount_ = 0;
    static inline int lightImpactCount_ = 0;
    static inline int heavyImpactCount_ = 0;
};
