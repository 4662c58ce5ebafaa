// A font of arbitrary bytes: checked, and when accepted, a few glyphs drawn.
#include "FuzzSupport.h"

#include "engine/ui/Font.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::Init();
    std::string error;
    auto font = Font::LoadFromMemory(std::vector<unsigned char>(data, data + size), &error);
    if (!font) return 0;
    const Font::Glyph* a = font->GetGlyph(U'A');
    for (char32_t c : U"Vg0%金\U0001F600") {
        const Font::Glyph* g = font->GetGlyph(c);
        if (a && g) (void)font->Kerning(*a, *g);
    }
    return 0;
}
