#include "game/economy/AdStandIn.h"

AdStandIn::AdStandIn() { isRewardAdAvailable = std::make_unique<SaveBoolData>(SaveKey, true); }
