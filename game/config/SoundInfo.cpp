/*
 * Registers a sound record, with Explain optional, and rejects one that has no name or whose clip
 * did not load.
 */
#include "game/config/SoundInfo.h"

#include "engine/audio/AudioClip.h"
#include "game/config/ConfigRecordCheck.h"

REGISTER_CONFIG_RECORD(SoundInfo, SoundName, SoundAudioClip, Explain);
CONFIG_OPTIONAL_FIELDS(SoundInfo, Explain);

std::string_view SoundInfo::BadField() const {
    if (SoundName.empty()) return "SoundName";
    if (!SoundAudioClip) return "SoundAudioClip";
    return {};
}
