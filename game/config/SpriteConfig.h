/*
 * A table of pictures looked up by text, whose key field is ImageName.
 */
#pragma once
// Pictures by name.
#include "game/config/BaseStrConfigurationTable.h"
#include "game/config/SpriteInfo.h"

class SpriteConfig : public BaseStrConfigurationTable<SpriteInfo> {
protected:
    const char* KeyField() const override { return "ImageName"; }
};
