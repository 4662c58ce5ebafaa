// Fonts come from files: a damaged one is refused before the rasteriser
// reads it, and the game falls back to the system's font.
#include "UIFixture.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontCheck.h"

#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace {
// A file that cannot be opened gives an empty vector, so tests that index into the bytes assert on
// the size first. The braces pick the iterator-range constructor, because a stream iterator does
// not convert to a byte.
std::vector<unsigned char> ShippedFont() {
    std::ifstream in(std::string(BULWARK_TEST_ASSETS) + "/Fonts/Main.ttf", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// TrueType stores numbers high byte first, so 0x0102 becomes 01 02. The caller must make sure that
// at + 1 is inside the data.
void PutU16(std::vector<unsigned char>& d, size_t at, uint16_t v) {
    d[at] = static_cast<unsigned char>(v >> 8);
    d[at + 1] = static_cast<unsigned char>(v);
}

// The offset of a table of the font, found through its directory.
size_t TableOffset(const std::vector<unsigned char>& d, const char* tag) {
    const size_t count = (d[4] << 8) | d[5];
    for (size_t i = 0; i < count; ++i) {
        // The 12-byte header is followed by records of 16 bytes: the tag in bytes 0 to 3, the
        // table's offset in bytes 8 to 11. Record 1 thus starts at 28 and holds its offset at 36.
        const size_t rec = 12 + 16 * i;
        if (std::equal(tag, tag + 4, d.begin() + static_cast<long>(rec)))
            return (static_cast<size_t>(d[rec + 8]) << 24) | (d[rec + 9] << 16) | (d[rec + 10] << 8) | d[rec + 11];
    }
    return 0;
}

class FontTest : public UITest {};
} // namespace

TEST_F(FontTest, TheShippedFontPassesTheCheck) {
    std::vector<unsigned char> font = ShippedFont();
    ASSERT_GT(font.size(), 1000u);
    std::string why;
    EXPECT_TRUE(FontCheck::Validate(font.data(), font.size(), why)) << why;
}

TEST_F(FontTest, DamagedFontsAreRefusedWithTheReason) {
    const std::vector<unsigned char> good = ShippedFont();
    ASSERT_FALSE(good.empty());
    struct Case {
        const char* name;
        void (*damage)(std::vector<unsigned char>&);
        const char* says;
    };
    // The patched fields sit at fixed places in their tables: units per em at head + 18, the
    // location format at head + 50 (only 0 and 1 are defined), the metric count at hhea + 34, the
    // glyph count at maxp + 4. Cutting to 8 bytes breaks the 12-byte header itself.
    const Case cases[] = {
        {"cut short", [](std::vector<unsigned char>& d) { d.resize(d.size() / 3); }, "outside the file"},
        {"no header", [](std::vector<unsigned char>& d) { d.resize(8); }, "font header"},
        {"not a font", [](std::vector<unsigned char>& d) { d[0] = 'P'; }, "not a TrueType font"},
        {"directory past the end", [](std::vector<unsigned char>& d) { PutU16(d, 4, 0xFFFF); }, "table directory"},
        {"units per em", [](std::vector<unsigned char>& d) { PutU16(d, TableOffset(d, "head") + 18, 0); },
         "units per em"},
        {"location format", [](std::vector<unsigned char>& d) { PutU16(d, TableOffset(d, "head") + 50, 7); },
         "index-to-location"},
        {"no metrics", [](std::vector<unsigned char>& d) { PutU16(d, TableOffset(d, "hhea") + 34, 0); },
         "no horizontal metrics"},
        {"too many glyphs", [](std::vector<unsigned char>& d) { PutU16(d, TableOffset(d, "maxp") + 4, 0xFFFF); },
         "shorter than its glyphs need"},
    };
    for (const Case& c : cases) {
        // Each case damages its own copy, so the reason found must come from that one change.
        std::vector<unsigned char> font = good;
        c.damage(font);
        std::string why;
        EXPECT_FALSE(FontCheck::Validate(font.data(), font.size(), why)) << c.name;
        EXPECT_NE(why.find(c.says), std::string::npos) << c.name << ": " << why;
        std::string error;
        EXPECT_EQ(Font::LoadFromMemory(font, &error), nullptr) << c.name;
    }
}

TEST_F(FontTest, RandomDamageNeverCrashesALoadOrAGlyph) {
    const std::vector<unsigned char> good = ShippedFont();
    ASSERT_FALSE(good.empty());
    // The fixed seed gives the same 300 damaged fonts on each run, so a failure can be repeated.
    std::mt19937 random(1234);
    int refused = 0;
    for (int trial = 0; trial < 300; ++trial) {
        std::vector<unsigned char> font = good;
        // A few bytes anywhere, and a run of bytes in the first few kilobytes
        // where the directory and the small tables live.
        for (int i = 0; i < 4; ++i)
            font[random() % font.size()] = static_cast<unsigned char>(random());
        // A start of 4095 damages bytes 4095 to 4102; the loop's bound stops the run at the end of
        // the file.
        const size_t at = random() % std::min<size_t>(font.size(), 4096);
        for (size_t i = at; i < std::min(font.size(), at + 8); ++i)
            font[i] = static_cast<unsigned char>(random());
        std::string error;
        std::unique_ptr<Font> loaded = Font::LoadFromMemory(font, &error);
        // Random bytes can miss everything the check looks at, so a load that succeeds is no
        // failure; its glyphs are then asked for, to work on the damaged data.
        if (!loaded) {
            ++refused;
            continue;
        }
        // The range covers the literal's terminating zero too, so code point 0 is asked for as
        // well.
        for (char32_t c : U"Ag0%金") {
            const Font::Glyph* g = loaded->GetGlyph(c);
            const Font::Glyph* a = loaded->GetGlyph(U'A');
            if (g && a) (void)loaded->Kerning(*a, *g);
        }
    }
    EXPECT_GT(refused, 0) << "some of the damage must have been found";
}

TEST_F(FontTest, ADamagedFontOfTheGameFallsBackToTheSystemFont) {
    if (!std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"))
        GTEST_SKIP() << "no system font here";
    TempDir temp{"bulwark-font"};
    std::filesystem::create_directories(temp.path() + "/Fonts");
    std::vector<unsigned char> font = ShippedFont();
    font.resize(font.size() / 2);
    // The stream is a temporary, destroyed at the end of this statement, which flushes and closes
    // the file before Load reads it.
    std::ofstream(temp.path() + "/Fonts/Broken.ttf", std::ios::binary)
        .write(reinterpret_cast<const char*>(font.data()), static_cast<std::streamsize>(font.size()));
    Resources::SetRoot(temp.path());
    LogCapture log;
    Font* loaded = Resources::Load<Font>("Fonts/Broken");
    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(loaded->GetGlyph(U'A'), nullptr);
    EXPECT_TRUE(log.Contains("Fonts/Broken.ttf: not a usable TrueType font")) << log.entries().size();
    EXPECT_TRUE(log.Contains("using the system font")) << log.entries().size();
    Resources::UnloadAll();
}
