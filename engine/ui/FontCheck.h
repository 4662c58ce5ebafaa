#pragma once
// Checks a TrueType file before the rasteriser sees it. stb_truetype trusts
// every offset and count in the file; a damaged or hostile font would make
// it read outside the file, assert, or recurse without end. This walks
// every structure that the rasteriser reads (the table directory, cmap,
// head, hhea, hmtx, maxp, loca, every glyph's outline, kern and the GPOS
// pair adjustments) and refuses the file when one of them points outside
// it or holds what the rasteriser cannot take. Fonts with CFF outlines are
// refused: the game ships TrueType outlines only.
#include <cstddef>
#include <string>

namespace FontCheck {

// True when the first font of `data` can be handed to stb_truetype; false
// with `why` naming the first problem found.
bool Validate(const unsigned char* data, size_t size, std::string& why);

} // namespace FontCheck
