#pragma once
// The heroes (keys 1 to 8) and their models, pooled; a hero model receives
// its record and its HeroInfo.
#include "game/config/BasePoolDataConfigurationTable.h"
#include "game/config/HeroConfigInfo.h"

class HeroComponent;
class HeroInfo;

class HeroConfig : public BasePoolDataConfigurationTable<HeroConfigInfo, HeroComponent, HeroInfo> {};
