/*
 * Registers the picture table so the loader can fill its tableList.
 */
#include "game/config/SpriteConfig.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/ui/Sprite.h"

REGISTER_DATA_ASSET(SpriteConfig, tableList);
