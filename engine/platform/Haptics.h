#pragma once
// The device's haptic presets. Each call is counted (tests read the counts);
// a host with a vibration motor (a phone's browser) sets one and each preset
// becomes a pulse of its length. Desktop and headless hosts have none.
// Engine::Reset sets the counts back to 0 and keeps the motor.
class Haptics {
public:
    // The motor gets a pulse length in milliseconds; null for none.
    using Motor = void (*)(int milliseconds);
    static void SetMotor(Motor motor) { motor_ = motor; }

    static void Selection() { ++selectionCount_; Pulse(10); }
    static void LightImpact() { ++lightImpactCount_; Pulse(20); }
    static void HeavyImpact() { ++heavyImpactCount_; Pulse(50); }

    static int selectionCount() { return selectionCount_; }
    static int lightImpactCount() { return lightImpactCount_; }
    static int heavyImpactCount() { return heavyImpactCount_; }
    static void ResetCounts();

private:
    static void Pulse(int milliseconds) {
        if (motor_) motor_(milliseconds);
    }
    static inline Motor motor_ = nullptr;
    static inline int selectionCount_ = 0;
    static inline int lightImpactCount_ = 0;
    static inline int heavyImpactCount_ = 0;
};
