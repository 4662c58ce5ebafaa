/*
 * Registers the hero table so the asset loader can fill its tableList.
 */
#include "game/config/HeroConfig.h"

#include "engine/assets/TypeRegistrar.h"

REGISTER_DATA_ASSET(HeroConfig, tableList);
