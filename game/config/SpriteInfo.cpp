/*
 * Registers a picture record, with Explain optional, and rejects one that has no name or whose
 * sprite did not load.
 */
#include "game/config/SpriteInfo.h"

#include "engine/ui/Sprite.h"
#include "game/config/ConfigRecordCheck.h"

REGISTER_CONFIG_RECORD(SpriteInfo, ImageName, ImageSprite, Explain);
CONFIG_OPTIONAL_FIELDS(SpriteInfo, Explain);

std::string_view SpriteInfo::BadField() const {
    if (ImageName.empty()) return "ImageName";
    if (!ImageSprite) return "ImageSprite";
    return {};
}
