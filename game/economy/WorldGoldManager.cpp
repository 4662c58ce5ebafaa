/*
 * Keeps gold and diamonds in two saved values whose keys carry the world number, and makes every
 * change through AddGold or AddDiamond. AddPrize picks between those two by kind. CheckEnoughCount
 * only answers whether a price is covered; it deducts nothing, so the caller spends afterwards by
 * adding a negative amount.
 */
#include "game/economy/WorldGoldManager.h"

#include "engine/core/Format.h"
#include "game/core/EventManager.h"
#include "game/ui/UI.h"
#include "game/ui/UIMessage.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace PlayerInfo {

namespace {
// Truncates toward zero into the range of an int (NaN counts as 0), so an
// absurd reward cannot wrap the diamond count around.
int ToDiamondCount(double value) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    // Otherwise 2.9 gives 2, -2.9 gives -2 and 3e9 gives 2147483647.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
} // namespace

WorldGoldManager::WorldGoldManager(int worldID_) : worldID(worldID_) {
    Log("PlayerManager init");
    gold = std::make_unique<SaveDoubleData>(Format("Player_Gold_World_{0}", worldID), 0.0, EventEnum::GoldChange,
                                            SaveRange<double>{0.0, std::numeric_limits<double>::max()});
    diamond = std::make_unique<SaveIntData>(Format("Player_Diamond_World_{0}", worldID), 0, EventEnum::DiamondChange,
                                            SaveRange<int>{0, std::numeric_limits<int>::max()});
}

void WorldGoldManager::AddGold(double addGold) {
    // The store changes before GetGold goes out, so a listener that reads Gold() sees the changed
    // amount. Spending emits the event too, with a negative amount.
    gold->SetValue(gold->Data() + addGold);
    EventManager::Instance()->EmitEvent(EventEnum::GetGold, addGold);
}

void WorldGoldManager::AddGold(double addGold, GoldChangeType) {
    AddGold(addGold);
}

void WorldGoldManager::AddDiamond(int addDiamond) {
    // Summed in 64 bits because int overflow is undefined: 2147483647 + 1 becomes 2147483648 here
    // and is then held at 2147483647.
    int64_t sum = static_cast<int64_t>(diamond->Data()) + addDiamond;
    if (sum > std::numeric_limits<int>::max()) sum = std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) sum = std::numeric_limits<int>::min();
    diamond->SetValue(static_cast<int>(sum));
}

void WorldGoldManager::AddPrize(PrizeType prizeType, double count) {
    if (prizeType == PrizeType::Gold) {
        AddGold(count);
        return;
    }
    AddDiamond(ToDiamondCount(count));
}

bool WorldGoldManager::CheckEnoughCount(PrizeType prizeType, double count, bool isShowMessage) {
    switch (prizeType) {
    case PrizeType::Diamond: {
        // An int converts to double exactly, so fractions count: with 5 diamonds a price of 5 is
        // covered and 5.5 is not.
        bool enough = count <= static_cast<double>(Diamond());
        if (!enough && isShowMessage) ShowMessage("Not much diamonds");
        return enough;
    }
    case PrizeType::Gold: {
        bool enough = count <= Gold();
        if (!enough && isShowMessage) ShowMessage("Not much cash");
        return enough;
    }
    default:
        // Logged whatever isShowMessage says, and even a count of 0 is refused for these kinds.
        ErrLog("没有找到货币类型 prizeType:" + EnumName(prizeType));
        return false;
    }
}

bool WorldGoldManager::CheckEnoughCount(double count, bool isShowMessage) {
    return CheckEnoughCount(PrizeType::Gold, count, isShowMessage);
}

void WorldGoldManager::ShowMessage(const char* text) {
    UI::Instance()->ShowForm<UIMessage>(std::string(text));
}

} // namespace PlayerInfo
