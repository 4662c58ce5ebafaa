#pragma once
// A sound by name, as the code plays it.
#include "engine/scene/Object.h"
#include "game/config/BaseConfig.h"

#include <string>

class AudioClip;

class SoundInfo : public BaseConfig {
public:
    std::string SoundName;         // the key
    Ref<AudioClip> SoundAudioClip; // "@Sounds/<name>"
    std::string Explain;           // a note for the content's editors; not read

    int GetKey() const override { return 0; }
    const std::string& GetStrKey() const { return SoundName; }
    std::string_view BadField() const override;
};
