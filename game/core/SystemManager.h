#pragma once
// The player's two device settings, sound and vibration, and the haptics
// that follow the vibration setting.
#include "game/core/Singleton.h"
#include "game/save/SaveValues.h"

#include <memory>

enum class HapticTypes { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };

class SystemManager : public Singleton<SystemManager> {
public:
    SystemManager();

    bool Sound() const { return isSound->Data(); }
    bool Vibration() const { return isVibration->Data(); }
    void SetSound(bool value) { isSound->SetValue(value); }
    void SetVibration(bool value) { isVibration->SetValue(value); }
    void SetSound() { SetSound(!Sound()); }
    void SetVibration() { SetVibration(!Vibration()); }

    void PlayVibrate(HapticTypes presetType);
    void PlayButtonVibrate();
    // The app-store rating prompt; the desktop build has none and says so in the log.
    void ShowLikeInfo();

private:
    std::unique_ptr<SaveBoolData> isSound;
    std::unique_ptr<SaveBoolData> isVibration;
};
