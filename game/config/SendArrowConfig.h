#pragma once
// The flying arrows, pooled (the game asks for record 1).
#include "game/config/BasePoolConfigurationTable.h"
#include "game/config/SendArrowConfigInfo.h"

class SendArrowComponent;

class SendArrowConfig : public BasePoolConfigurationTable<SendArrowConfigInfo, SendArrowComponent> {};
