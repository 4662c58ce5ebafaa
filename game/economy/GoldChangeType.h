#pragma once
// Where a gold change came from. Carried by AddGold(addGold, getType) for the
// reader of the code; the gold store does not use it.
#include "game/core/EnumNames.h"

enum class GoldChangeType {
    None = 0,
    Debug = 1,
    WorkShopGet = 2,
    WorkLevel = 3,
    WorkUnLock = 4,
    FactoryUnlock = 5,
    WatchVideo = 6,
    Offline = 7,
    OfflineByVideo = 8,
    OfflineByDiamond = 9,
    StoreBuy = 10,
    Research = 11,
    SellGoldCan = 12,
    RandomGift = 13,
    RandomGiftAd = 14,
    TurnTable = 15,
    FlyGold = 16,
    TaskReward = 17,
    AddItem = 18,
};
ENUM_NAMES(GoldChangeType, None, Debug, WorkShopGet, WorkLevel, WorkUnLock, FactoryUnlock, WatchVideo,
           Offline, OfflineByVideo, OfflineByDiamond, StoreBuy, Research, SellGoldCan, RandomGift,
           RandomGiftAd, TurnTable, FlyGold, TaskReward, AddItem);
