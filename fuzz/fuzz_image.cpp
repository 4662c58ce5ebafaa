// An image file of arbitrary bytes, read as the sprite loader reads it.
#include "FuzzSupport.h"

#include "engine/render/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::Init();
    const std::string file = FuzzSupport::Scratch() + "/input.png";
    if (!FuzzSupport::WriteFile(file, data, size)) return 0;
    std::string error;
    (void)Texture::LoadFromFile(file, &error);
    return 0;
}
