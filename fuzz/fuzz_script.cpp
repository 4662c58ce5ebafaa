// A play script of arbitrary text: parsed, and its first commands started.
#include "FuzzSupport.h"

#include "engine/platform/ScriptRunner.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::Init();
    ScriptRunner script;
    if (!script.LoadText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz")) return 0;
    // A few frames: long waits and drags must not queue anything up front.
    for (int frame = 0; frame < 64 && script.BeforeFrame(1.0 / 60.0); ++frame) {
    }
    return 0;
}
