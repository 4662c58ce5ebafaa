/*
 * Raises a saved level step by step, first checking the maximum, then taking the gold, then
 * writing the level, so a refusal changes nothing.
 */
#include "game/world/LevelInfo.h"

#include "game/economy/PlayerManager.h"

LevelInfo::LevelInfo(std::string_view key, int maxLevel, CostFun costFun, int defaultLevel)
    : levelData(std::make_unique<SaveIntData>(key, defaultLevel, SaveRange<int>{defaultLevel, maxLevel})),
      getLevelCostFun(std::move(costFun)),
      maxLevel_(maxLevel) {}

double LevelInfo::GetLevelUpCost() const {
    // An empty cost function makes the upgrade free.
    return getLevelCostFun ? getLevelCostFun(Level()) : 0.0;
}

bool LevelInfo::LevelUp(bool passCheckMoney) {
    if (Level() >= maxLevel_) {
        WarnLog("level is Max");
        return false;
    }
    if (!passCheckMoney) {
        // The price is computed once, so the amount checked is the amount taken.
        double cost = GetLevelUpCost();
        PlayerInfo::IGoldInterface* gold = PlayerInfo::PlayerManager::Instance()->GoldInterface();
        if (!gold->CheckEnoughCount(PrizeType::Gold, cost, false)) return false;
        gold->AddGold(-cost);
    }
    levelData->SetValue(Level() + 1);
    return true;
}
