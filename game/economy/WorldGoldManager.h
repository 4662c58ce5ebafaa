#pragma once
// The gold and diamond store of one world key, persisted under
// "Player_Gold_World_{0}" (emits GoldChange when it changes) and
// "Player_Diamond_World_{0}" (emits DiamondChange). The game uses world 0
// only, through the base (ClientInfo derives from this class).
#include "game/core/LogClass.h"
#include "game/economy/GoldChangeType.h"
#include "game/economy/IGoldInterface.h"
#include "game/save/SaveValues.h"

#include <memory>

namespace PlayerInfo {

class WorldGoldManager : public LogClass, public IGoldInterface {
public:
    explicit WorldGoldManager(int worldID);

    double Gold() const override { return gold->Data(); }
    int Diamond() const override { return diamond->Data(); }
    // gold += addGold (no floor at 0), then GetGold is emitted with addGold.
    void AddGold(double addGold) override;
    // The source of the change is not used.
    void AddGold(double addGold, GoldChangeType getType);
    // diamonds += addDiamond, held within the range of an int.
    void AddDiamond(int addDiamond) override;
    void AddPrize(PrizeType prizeType, double count) override;
    bool CheckEnoughCount(PrizeType prizeType, double count, bool isShowMessage) override;
    // The same for gold.
    bool CheckEnoughCount(double count, bool isShowMessage);

    int WorldID() const { return worldID; }

protected:
    std::unique_ptr<SaveDoubleData> gold;
    std::unique_ptr<SaveIntData> diamond;
    int worldID;

private:
    static void ShowMessage(const char* text);
};

} // namespace PlayerInfo
