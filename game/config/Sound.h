/*
 * A table of sounds looked up by text, whose key field is SoundName.
 */
#pragma once
// Sounds by name.
#include "game/config/BaseStrConfigurationTable.h"
#include "game/config/SoundInfo.h"

class Sound : public BaseStrConfigurationTable<SoundInfo> {
protected:
    const char* KeyField() const override { return "SoundName"; }
};
