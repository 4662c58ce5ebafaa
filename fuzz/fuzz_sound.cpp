// A sound file of arbitrary bytes, decoded as the clip loader decodes it.
#include "FuzzSupport.h"

#include "engine/audio/AudioClip.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::Init();
    std::string error;
    (void)AudioClip::FromWav(std::string_view(reinterpret_cast<const char*>(data), size), "Fuzz", &error);
    return 0;
}
