/*
 * Holds a plain pointer to the gold interface in use, and falls back to a store it owns when none
 * is installed.
 */
#include "game/economy/PlayerManager.h"

#include "game/economy/WorldGoldManager.h"

namespace PlayerInfo {

PlayerManager::PlayerManager() = default;
// Defined here because unique_ptr needs the complete WorldGoldManager to delete it, and the header
// only declares that class.
PlayerManager::~PlayerManager() = default;

void PlayerManager::Init(IGoldInterface* gold) {
    Log("PlayerManager init");
    goldInterface = gold;
}

void PlayerManager::Init() {
    Log("PlayerManager init");
    ownGold = std::make_unique<WorldGoldManager>(0);
    goldInterface = ownGold.get();
}

void PlayerManager::ChangeGoldInfo(IGoldInterface* gold) {
    goldInterface = gold;
}

IGoldInterface* PlayerManager::GoldInterface() {
    if (!goldInterface) {
        ErrLog("no gold interface installed; using the store of world 0");
        Init();
    }
    return goldInterface;
}

} // namespace PlayerInfo
