#pragma once
// The one way game code reads and changes gold and diamonds (reached through
// PlayerManager). Gold is a 64-bit floating-point amount, diamonds a whole
// number.
#include "game/economy/PrizeType.h"

namespace PlayerInfo {

class IGoldInterface {
public:
    virtual ~IGoldInterface() = default;

    virtual double Gold() const = 0;
    virtual int Diamond() const = 0;
    // Adds a signed amount; a negative amount spends (callers check first).
    virtual void AddGold(double addGold) = 0;
    virtual void AddDiamond(int addDiamond) = 0;
    // Gold adds `addNum` as gold; any other kind adds it, truncated toward
    // zero, as diamonds.
    virtual void AddPrize(PrizeType prizeType, double addNum) = 0;
    // Whether `count` of the kind is covered; when it is not and
    // `isShowMessage` is set, the player is told. Kinds other than Gold and
    // Diamond are logged and count as not enough.
    virtual bool CheckEnoughCount(PrizeType prizeType, double count, bool isShowMessage) = 0;
};

} // namespace PlayerInfo
