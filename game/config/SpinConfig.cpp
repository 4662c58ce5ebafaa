/*
 * Registers the table of wheel slices with the asset loader.
 */
#include "game/config/SpinConfig.h"

#include "engine/assets/TypeRegistrar.h"

REGISTER_DATA_ASSET(SpinConfig, tableList);
