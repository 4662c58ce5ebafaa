#include "game/config/SoundInfo.h"

#include "game/config/ConfigRecordCheck.h"

// The clip field joins the registration once the engine has audio clips;
// until then the table names the sounds and plays none.
REGISTER_CONFIG_RECORD(SoundInfo, SoundName, Explain);
CONFIG_OPTIONAL_FIELDS(SoundInfo, Explain);

std::string_view SoundInfo::BadField() const {
    if (SoundName.empty()) return "SoundName";
    return {};
}
