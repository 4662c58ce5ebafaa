/*
 * Registers the table of flying arrows with the asset loader.
 */
#include "game/config/SendArrowConfig.h"

#include "engine/assets/TypeRegistrar.h"

REGISTER_DATA_ASSET(SendArrowConfig, tableList);
