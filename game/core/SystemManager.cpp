/*
 * Creates the two saved settings, both on by default, and lets a haptic through only while
 * vibration is on; the rating prompt does not ask that setting.
 */
#include "game/core/SystemManager.h"

#include "game/services/Haptics.h"

SystemManager::SystemManager() {
    Log("SystemManager init");
    isSound = std::make_unique<SaveBoolData>("isSound", true);
    isVibration = std::make_unique<SaveBoolData>("isVibration", true);
}

void SystemManager::PlayVibrate(HapticTypes presetType) {
    if (!Vibration()) return;
    GameHaptics::Play(presetType);
}

void SystemManager::PlayButtonVibrate() {
    if (!Vibration()) return;
    GameHaptics::Play(HapticTypes::Selection);
}

void SystemManager::ShowLikeInfo() { GameHaptics::ShowRatingPrompt(); }
