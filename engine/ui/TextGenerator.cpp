/*
 * Turns UTF-8 text into positioned glyph quads. Populate decodes the text into text_, picks a size
 * (a binary search through Fits when best fit is on), has BreakLines fill lines_, then walks the
 * visible lines placing glyphs with a pen. Fits overwrites lines_ at each trial, so the lines are
 * broken again at the chosen size. Measure, BreakLines and Fits read font_ without a check, so
 * they rely on Populate having set it.
 */
#include "engine/ui/TextGenerator.h"

#include "engine/ui/Font.h"

#include <algorithm>
#include <limits>

namespace {
constexpr float kFitSlack = 0.01f; // layout units a line may exceed its box by and still fit

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Scripts written without spaces: a line may break before or after any of these.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Both indices depend on the order of TextAnchor, three per row: MiddleRight is 5, so 5 % 3 = 2 is
// right and 5 / 3 = 1 is middle.
int HorizontalIndex(TextAnchor a) {
    return static_cast<int>(a) % 3;
} // 0 left, 1 centre, 2 right
int VerticalIndex(TextAnchor a) {
    return static_cast<int>(a) / 3;
} // 0 upper, 1 middle, 2 lower
} // namespace

// The lead byte gives the top bits and the number of bytes to follow, which add six bits each: C3
// A9 is 3 << 6 | 0x29 = U+00E9.
void TextGenerator::Decode(std::string_view s, std::vector<char32_t>& out) {
    out.clear();
    size_t i = 0, n = s.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        int extra;
        if (c < 0x80) {
            cp = c;
            extra = 0;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        if (i + static_cast<size_t>(extra) >= n) { // cut off at the end
            out.push_back(0xFFFD);
            break;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips one byte, not the whole sequence, so that E2 41 42 still yields A and B after
            // the U+FFFD.
            ++i;
            continue;
        }
        i += static_cast<size_t>(extra) + 1;
        out.push_back(cp > 0x10FFFF ? 0xFFFD : cp);
    }
}

float TextGenerator::Measure(int begin, int end, float size) {
    float pen = 0;
    const Font::Glyph* prev = nullptr;
    for (int i = begin; i < end; ++i) {
        const Font::Glyph* g = font_->GetGlyph(text_[static_cast<size_t>(i)]);
        // A missing glyph takes no width and leaves prev, so its neighbours kern with each other.
        if (!g) continue;
        if (prev) pen += font_->Kerning(*prev, *g) * size;
        pen += g->advance * size;
        prev = g;
    }
    return pen;
}

// Splits greedily, going back to the last break opportunity once a character no longer fits. It
// leaves at least one line, which the `size() - 1` in Fits needs.
void TextGenerator::BreakLines(float size, float maxWidth) {
    lines_.clear();
    const int n = static_cast<int>(text_.size());
    auto push = [&](int b, int e) {
        int te = e;
        while (te > b && IsSpace(text_[static_cast<size_t>(te - 1)]))
            --te;
        // Measured without the trailing spaces, which would shift centred and right-aligned lines.
        lines_.push_back({b, te, Measure(b, te, size)});
    };
    int start = 0;
    int lastBreak = -1; // where the next line would start if we broke at the last opportunity
    float pen = 0;
    const Font::Glyph* prev = nullptr;
    for (int i = 0; i < n; ++i) {
        char32_t c = text_[static_cast<size_t>(i)];
        if (c == U'\n') {
            push(start, i);
            start = i + 1;
            lastBreak = -1;
            pen = 0;
            prev = nullptr;
            continue;
        }
        if (c == U'\r') continue;
        if (BreaksAnywhere(c) && i > start) lastBreak = i;
        const Font::Glyph* g = font_->GetGlyph(c);
        float adv = 0;
        if (g) adv = (g->advance + (prev ? font_->Kerning(*prev, *g) : 0.0f)) * size;
        // `i > start` puts at least one character on a line, however narrow the box; a space may
        // run past the edge, as it is trimmed.
        if (pen + adv > maxWidth + kFitSlack && i > start && !IsSpace(c)) {
            int next = lastBreak > start ? lastBreak : i;
            push(start, next);
            start = next;
            while (start < i && IsSpace(text_[static_cast<size_t>(start)]))
                ++start;
            lastBreak = -1;
            // The characters carried over are measured again from the new start: when the d of "ab
            // cd" overflows, the line is "ab", start is 3 and pen is the width of c.
            pen = Measure(start, i, size);
            prev = nullptr;
            // Finds the last carried glyph so the kerning before the current one is counted.
            for (int k = i - 1; k >= start && !prev; --k)
                prev = font_->GetGlyph(text_[static_cast<size_t>(k)]);
            adv = g ? (g->advance + (prev ? font_->Kerning(*prev, *g) : 0.0f)) * size : 0.0f;
        }
        pen += adv;
        if (g) prev = g;
        if (IsSpace(c) || BreaksAnywhere(c)) lastBreak = i + 1;
    }
    push(start, n);
}

bool TextGenerator::Fits(float size, const TextGenerationSettings& s) {
    bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    BreakLines(size, wrap ? s.rect.width : std::numeric_limits<float>::infinity());
    // Wrapping can still leave a line too wide, when one character exceeds the box.
    for (const auto& l : lines_)
        if (l.width > s.rect.width + kFitSlack) return false;
    float lineHeight = size * font_->lineHeight() * s.lineSpacing;
    float height =
        lineHeight * static_cast<float>(lines_.size() - 1) + size * (font_->ascent() - font_->descent());
    return height <= s.rect.height + kFitSlack;
}

void TextGenerator::Populate(std::string_view text, const TextGenerationSettings& s) {
    quads_.clear();
    renderedWidth_ = renderedHeight_ = 0;
    visibleLines_ = 0;
    fontSizeUsed_ = s.fontSize;
    font_ = s.font;
    if (!font_ || text.empty()) return;
    Decode(text, text_);

    int size = std::max(1, s.fontSize);
    if (s.resizeTextForBestFit) {
        // The largest size in [min, max] that fits; the minimum when none does.
        int lo = std::max(1, s.resizeTextMinSize), hi = std::max(lo, s.resizeTextMaxSize);
        int best = lo;
        // Assumes that a size fits whenever a larger one does. With 10 to 40, 25 is tried first;
        // if it fits, 33 is next, otherwise 17.
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            if (Fits(static_cast<float>(mid), s)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = best;
    }
    fontSizeUsed_ = size;
    float fs = static_cast<float>(size);
    bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    BreakLines(fs, wrap ? s.rect.width : std::numeric_limits<float>::infinity());

    float lineHeight = fs * font_->lineHeight() * s.lineSpacing;
    float glyphHeight = fs * (font_->ascent() - font_->descent());
    int count = static_cast<int>(lines_.size());
    if (s.verticalOverflow == VerticalWrapMode::Truncate) {
        int fit = 1;
        // With lineHeight and glyphHeight 12 and a box 30 high, two lines need 24 and fit, three
        // need 36 and do not, so 2 show.
        while (fit < count && lineHeight * static_cast<float>(fit) + glyphHeight <= s.rect.height + kFitSlack)
            ++fit;
        count = fit;
    }
    visibleLines_ = count;
    float blockHeight = lineHeight * static_cast<float>(count - 1) + glyphHeight;
    renderedHeight_ = blockHeight;

    // y grows upward, so the block hangs down from `top` and the baseline falls by lineHeight per
    // line.
    float top;
    switch (VerticalIndex(s.alignment)) {
    case 0:
        top = s.rect.yMax();
        break;
    case 1:
        top = s.rect.center().y + blockHeight * 0.5f;
        break;
    default:
        top = s.rect.yMin() + blockHeight;
        break;
    }
    float baseline = top - fs * font_->ascent();
    int h = HorizontalIndex(s.alignment);
    for (int li = 0; li < count; ++li, baseline -= lineHeight) {
        const Line& line = lines_[static_cast<size_t>(li)];
        renderedWidth_ = std::max(renderedWidth_, line.width);
        float pen = h == 0 ? s.rect.xMin()
                           : (h == 1 ? s.rect.center().x - line.width * 0.5f : s.rect.xMax() - line.width);
        const Font::Glyph* prev = nullptr;
        for (int i = line.begin; i < line.end; ++i) {
            const Font::Glyph* g = font_->GetGlyph(text_[static_cast<size_t>(i)]);
            if (!g) continue;
            // The same sums as in Measure, so the drawn line is as wide as line.width, on which
            // the alignment rests.
            if (prev) pen += font_->Kerning(*prev, *g) * fs;
            if (g->hasBitmap) {
                Rect q(pen + g->quad.x * fs, baseline + g->quad.y * fs, g->quad.width * fs,
                       g->quad.height * fs);
                quads_.push_back({q, g->uv});
            }
            pen += g->advance * fs;
            prev = g;
        }
    }
}
