#pragma once
// The lucky wheel's slices, keyed 1 to the number of slices.
#include "game/config/BaseConfigurationTable.h"
#include "game/config/SpinInfo.h"

class SpinConfig : public BaseConfigurationTable<SpinInfo> {};
