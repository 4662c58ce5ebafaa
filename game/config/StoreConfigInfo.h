#pragma once
// One store offer.
#include "game/config/BaseConfig.h"
#include "game/config/StoreType.h"
#include "game/economy/PrizeType.h"

#include <string>

class StoreConfigInfo : public BaseConfig {
public:
    int ID = 0;
    double Cost = 0;                           // the price, in PrizeType
    ::PrizeType PrizeType = ::PrizeType::None; // the currency that pays
    int Num = 0;     // GoldEarn: seconds of the gold rate paid out; buffs: the buff's seconds
    std::string Img; // sprite name of the offer's picture (SpriteConfig)
    StoreType type = StoreType::GoldEarn;

    int GetKey() const override { return ID; }
    std::string_view BadField() const override;
};
