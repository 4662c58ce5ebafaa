#pragma once
// A TrueType font drawn from a signed-distance atlas: every glyph is
// rasterised once, as distances to its outline, into one texture shared by
// all sizes, and stays sharp at any scale. Glyphs are added on demand, so
// any text can ask for any character; characters the font does not have
// render as nothing (no quad, no advance), never as an error.
//
// Resources::Load<Font>("Fonts/Main") reads Fonts/Main.ttf. Font::Default()
// is that font (nullptr, after one logged error, when it cannot be loaded).
//
// Metrics are in ems: multiply by the font size in pixels.
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class Font : public Object {
public:
    struct Glyph {
        float advance = 0; // ems
        Rect quad;         // ems, relative to the pen on the baseline (y up)
        Rect uv;           // pixels of the atlas (origin bottom-left); empty for blank glyphs
        int index = 0;     // glyph index in the font
        bool hasBitmap = false;
    };

    Font();
    ~Font() override;

    static std::unique_ptr<Font> LoadFromFile(const std::string& file, std::string* error = nullptr);
    static std::unique_ptr<Font> LoadFromMemory(std::vector<unsigned char> data,
                                                std::string* error = nullptr);
    static Font* Default();

    // The glyph of a character, adding it to the atlas first when needed;
    // nullptr when the font has no such character.
    const Glyph* GetGlyph(char32_t codepoint);
    bool HasCharacter(char32_t codepoint) const;
    // The glyph of a character, 0 when the font has none (also when its
    // character map names a glyph past the font's last).
    int GlyphIndex(char32_t codepoint) const;
    // Extra advance between two glyphs (ems).
    float Kerning(const Glyph& left, const Glyph& right) const;

    float ascent() const { return ascent_; }   // ems above the baseline
    float descent() const { return descent_; } // ems below the baseline (negative)
    float lineGap() const { return lineGap_; }
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }

    Texture* atlas() const { return atlas_.get(); }
    // Changes whenever the atlas is resized (texture coordinates move).
    int atlasVersion() const { return atlasVersion_; }
    // Counts atlas resizes of every font (a canvas that saw it change while
    // building redoes the texts it built before).
    static int atlasResizes() { return atlasResizes_; }
    // The distance that maps to 1 in the atlas, in ems (for shaders that
    // want a crisp edge at any scale).
    float distanceRange() const;

    size_t glyphCount() const { return glyphs_.size(); }

    // The em size glyphs are rasterised at, and the distance padding around them.
    static constexpr int kEmPixels = 40;
    static constexpr int kPadding = 6;
    static constexpr int kMaxAtlas = 4096;
    // How much the atlas alpha changes per em of distance from the outline.
    static constexpr float kAlphaPerEm =
        static_cast<float>(kEmPixels) * 128.0f / (static_cast<float>(kPadding) * 255.0f);

private:
    struct Impl;
    bool Pack(int w, int h, int& x, int& y);
    bool Grow();

    std::unique_ptr<Impl> impl_;
    std::unique_ptr<Texture> atlas_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<char32_t, bool> missing_;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    float emScale_ = 0; // font units -> ems
    int atlasVersion_ = 0;
    static inline int atlasResizes_ = 0;
    bool atlasFullReported_ = false;
    // Shelf packing.
    struct Shelf {
        int y, height, x;
    };
    std::vector<Shelf> shelves_;
    int nextShelfY_ = 0;
};
