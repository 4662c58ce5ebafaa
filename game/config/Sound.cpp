/*
 * Registers the sound table so the loader can fill its tableList.
 */
#include "game/config/Sound.h"

#include "engine/assets/TypeRegistrar.h"

REGISTER_DATA_ASSET(Sound, tableList);
