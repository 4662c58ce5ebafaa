#pragma once
// An upgradable quantity: a persisted level, a maximum, and a cost function
// giving the gold price of the next level from the current one. The base's
// four upgrades and every hero's level are LevelInfos.
#include "game/core/LogClass.h"
#include "game/save/SaveValues.h"

#include <functional>
#include <memory>
#include <string_view>

class LevelInfo : public LogClass {
public:
    using CostFun = std::function<double(int)>;

    // A stored level below defaultLevel or above maxLevel is repaired on reading.
    LevelInfo(std::string_view key, int maxLevel, CostFun costFun, int defaultLevel);

    int Level() const { return levelData->Data(); }
    int MaxLevel() const { return maxLevel_; }
    // The price of the next level (from the current one).
    double GetLevelUpCost() const;
    // Raises the level by one. At the maximum it refuses with the warning
    // "level is Max", also when free. Unless `passCheckMoney` is set, the
    // price is taken from the player's gold, and a price the gold does not
    // cover (an infinite one included) refuses silently.
    bool LevelUp(bool passCheckMoney);

    std::unique_ptr<SaveIntData> levelData;
    CostFun getLevelCostFun;

private:
    int maxLevel_;
};
