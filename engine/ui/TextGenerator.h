#pragma once
// Lays text out in a rectangle: decodes UTF-8, breaks lines, aligns them,
// shrinks to fit when asked, and gives one quad per visible glyph. Pure
// maths over the font's metrics; glyphs are added to the font's atlas as
// they are met. Keeps its buffers between calls, so laying out again
// allocates nothing once warmed up.
#include "engine/math/Rect.h"
#include "engine/ui/TextAnchor.h"

#include <string_view>
#include <vector>

class Font;

struct TextGenerationSettings {
    Font* font = nullptr;
    int fontSize = 14;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    Rect rect; // where the text goes (local space)
};

class TextGenerator {
public:
    struct GlyphQuad {
        Rect position; // local space
        Rect uv;       // atlas pixels
    };

    void Populate(std::string_view text, const TextGenerationSettings& settings);

    const std::vector<GlyphQuad>& quads() const { return quads_; }
    float renderedWidth() const { return renderedWidth_; }   // widest visible line
    float renderedHeight() const { return renderedHeight_; } // visible lines, ascent to descent
    int fontSizeUsed() const { return fontSizeUsed_; }
    int lineCount() const { return visibleLines_; }

    // UTF-8 to code points; malformed bytes become U+FFFD.
    static void Decode(std::string_view text, std::vector<char32_t>& out);

private:
    struct Line {
        int begin, end; // code point range, trailing spaces excluded
        float width;
    };
    void BreakLines(float size, float maxWidth);
    float Measure(int begin, int end, float size);
    bool Fits(float size, const TextGenerationSettings& s);

    std::vector<char32_t> text_;
    std::vector<Line> lines_;
    std::vector<GlyphQuad> quads_;
    Font* font_ = nullptr;
    float renderedWidth_ = 0, renderedHeight_ = 0;
    int fontSizeUsed_ = 0;
    int visibleLines_ = 0;
};
