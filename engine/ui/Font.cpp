/*
 * Loads TrueType fonts and draws their glyphs, on first request, into one signed-distance atlas
 * through stb_truetype. LoadFromFile reads the bytes and hands them to LoadFromMemory, which lets
 * FontCheck::Validate pass them before stb_truetype parses them, then fills in the metrics and
 * creates the atlas. GetGlyph finds the glyph's index, rasterises it, asks Pack for a place and
 * caches the result; Pack calls Grow when no shelf has room. Growth keeps packed glyphs at the
 * same pixel position, so stored glyphs stay valid while normalised texture coordinates change.
 */
#include "engine/ui/Font.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/ui/FontCheck.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#pragma GCC diagnostic pop

// `info` keeps a pointer into `data`, so the bytes must live as long as the font and must not be
// reallocated once stbtt_InitFont has run.
struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float rasterScale = 0; // font units -> atlas pixels
};

namespace {
constexpr int kInitialAtlas = 512;
constexpr int kGap = 1; // empty pixels between glyphs, so filtering never bleeds

// Where the system's font package puts the face the game ships, and a
// plainer one: a damaged font of ours falls back to one of them.
const char* const kSystemFallbacks[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

// Runs during static initialisation. The loader tries the requested file first, then each fallback
// in order, and returns null only when all of them fail.
[[maybe_unused]] const bool fontLoaderRegistered = [] {
    Resources::RegisterLoader<Font>({".ttf", ".otf"}, [](const std::string& file) {
        std::string error;
        auto f = Font::LoadFromFile(file, &error);
        if (f) return f;
        for (const char* fallback : kSystemFallbacks) {
            // The fallback's own error is dropped, so that the log names what was wrong with the
            // requested font.
            std::string ignored;
            if (auto g = Font::LoadFromFile(fallback, &ignored)) {
                Debug::LogError("[Font]: " + error + "; using the system font " + fallback + " instead");
                return g;
            }
        }
        Debug::LogError("[Font]: " + error);
        return f;
    });
    return true;
}();
} // namespace

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::LoadFromFile(const std::string& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open font " + file;
        return nullptr;
    }
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    auto font = LoadFromMemory(std::move(data), &why);
    if (!font) {
        if (error) *error = file + ": " + why;
        return nullptr;
    }
    font->name = Resources::FileStem(file);
    return font;
}

std::unique_ptr<Font> Font::LoadFromMemory(std::vector<unsigned char> data, std::string* error) {
    auto font = std::unique_ptr<Font>(new Font());
    Impl& impl = *font->impl_;
    impl.data = std::move(data);
    std::string why;
    // This has to come before the first stbtt call: stb_truetype follows the offsets in the file
    // without checking them against its size.
    if (!FontCheck::Validate(impl.data.data(), impl.data.size(), why)) {
        if (error) *error = "not a usable TrueType font: " + why;
        return nullptr;
    }
    // Index 0 picks the first font of a collection, the same one the check walked.
    int offset = stbtt_GetFontOffsetForIndex(impl.data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl.info, impl.data.data(), offset)) {
        if (error) *error = "not a TrueType font";
        return nullptr;
    }
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&impl.info, &ascent, &descent, &lineGap);
    // Both scales turn font units into something else: at 2048 units per em, emScale_ is 1/2048,
    // so an advance of 1024 becomes 0.5 em, and rasterScale is 40/2048 pixels per unit.
    font->emScale_ = stbtt_ScaleForMappingEmToPixels(&impl.info, 1.0f);
    impl.rasterScale = stbtt_ScaleForMappingEmToPixels(&impl.info, static_cast<float>(kEmPixels));
    font->ascent_ = static_cast<float>(ascent) * font->emScale_;
    font->descent_ = static_cast<float>(descent) * font->emScale_;
    font->lineGap_ = static_cast<float>(lineGap) * font->emScale_;
    font->atlas_ = std::make_unique<Texture>(kInitialAtlas, kInitialAtlas);
    font->atlas_->name = "FontAtlas";
    return font;
}

Font* Font::Default() {
    // Looked up once per load: texts ask for it every frame.
    static Ref<Font> cached;
    // A failed load leaves `cached` empty, so the next call asks Resources again.
    if (!cached) cached = Resources::Load<Font>("Fonts/Main");
    return cached.get();
}

int Font::GlyphIndex(char32_t codepoint) const {
    // Values past the last Unicode code point count as missing, which also keeps the cast to int
    // below from going negative.
    if (codepoint > 0x10FFFF) return 0;
    int index = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
    // A character map may name glyphs the font does not have.
    return index > 0 && index < impl_->info.numGlyphs ? index : 0;
}

bool Font::HasCharacter(char32_t codepoint) const {
    return GlyphIndex(codepoint) != 0;
}

float Font::distanceRange() const {
    // 6 pixels of padding at 40 pixels per em give 0.15 em.
    return static_cast<float>(kPadding) / static_cast<float>(kEmPixels);
}

float Font::Kerning(const Glyph& left, const Glyph& right) const {
    // Both fields are table offsets, 0 when the font has no such table; then there is no pair to
    // search for.
    if (!impl_->info.kern && !impl_->info.gpos) return 0.0f;
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&impl_->info, left.index, right.index)) * emScale_;
}

const Font::Glyph* Font::GetGlyph(char32_t codepoint) {
    // Entries are never erased, and an unordered_map keeps its elements in place when it rehashes,
    // so a returned pointer stays valid as long as the font.
    if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return &it->second;
    if (missing_.count(codepoint)) return nullptr;
    int index = GlyphIndex(codepoint);
    // Glyph 0 stands for "no such character". Remembering the miss spares later calls the
    // character map search.
    if (index == 0) {
        missing_[codepoint] = true;
        return nullptr;
    }
    Glyph g;
    g.index = index;
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, index, &advance, &lsb);
    g.advance = static_cast<float>(advance) * emScale_;

    int w = 0, h = 0, xoff = 0, yoff = 0;
    // The outline itself gets 128 and each pixel of distance changes the value by 128/6, about
    // 21.3: 6 pixels outside gives 0, 6 pixels inside reaches the top of the byte. A glyph without
    // an outline, such as a space, yields null and keeps only its advance.
    unsigned char* sdf = stbtt_GetGlyphSDF(&impl_->info, impl_->rasterScale, index, kPadding, 128,
                                           128.0f / static_cast<float>(kPadding), &w, &h, &xoff, &yoff);
    if (sdf) {
        int ax = 0, ay = 0;
        // Pack may resize the atlas, so its pixels and width must be fetched after this call, not
        // before.
        if (Pack(w, h, ax, ay)) {
            auto& px = atlas_->pixels();
            int aw = atlas_->width();
            // Bitmaps come top row first; the atlas keeps the bottom row first.
            for (int row = 0; row < h; ++row) {
                const unsigned char* src = sdf + static_cast<size_t>(row) * static_cast<size_t>(w);
                // With ay = 20 and h = 10, bitmap row 0 lands in atlas row 29 and row 9 in row 20.
                Color32* dst =
                    px.data() + static_cast<size_t>(ay + h - 1 - row) * static_cast<size_t>(aw) + ax;
                for (int x = 0; x < w; ++x)
                    dst[x] = Color32(255, 255, 255, src[x]);
            }
            atlas_->Apply();
            float em = static_cast<float>(kEmPixels);
            g.uv = Rect(static_cast<float>(ax), static_cast<float>(ay), static_cast<float>(w),
                        static_cast<float>(h));
            // yoff runs downwards from the baseline to the bitmap's top, while the quad's y runs
            // up. With yoff = -30 and h = 36 the bottom edge is -6/40 = -0.15 em and the height
            // 0.9 em.
            g.quad = Rect(static_cast<float>(xoff) / em, -static_cast<float>(yoff + h) / em,
                          static_cast<float>(w) / em, static_cast<float>(h) / em);
            g.hasBitmap = true;
        } else if (!atlasFullReported_) {
            // Warns once per font. The glyph is still cached below without a bitmap, so it keeps
            // its advance and is not rasterised again.
            atlasFullReported_ = true;
            Debug::LogWarning("[Font]: the glyph atlas of '" + name +
                              "' is full; further characters render blank");
        }
        stbtt_FreeSDF(sdf, nullptr);
    }
    return &glyphs_.emplace(codepoint, g).first->second;
}

// Finds room for a w by h bitmap plus its gap and returns its bottom-left pixel. It prefers a
// close-fitting shelf, then a new shelf, then a looser one, and grows the atlas last. The loop
// ends because Grow either enlarges the atlas or returns false.
bool Font::Pack(int w, int h, int& x, int& y) {
    int pw = w + kGap, ph = h + kGap;
    for (;;) {
        int aw = atlas_->width(), ah = atlas_->height();
        // The lowest shelf that is tall enough and has room.
        Shelf* best = nullptr;
        for (auto& s : shelves_)
            if (s.height >= ph && s.x + pw <= aw && (!best || s.height < best->height)) best = &s;
        // Limits wasted height: for ph = 20 a shelf up to 30 high is taken at once, a taller one
        // only when no new shelf can be opened.
        if (best && best->height <= ph + ph / 2) {
            x = best->x;
            y = best->y;
            best->x += pw;
            return true;
        }
        if (nextShelfY_ + ph <= ah && pw <= aw) {
            // The shelf starts with x = pw, already past the glyph being placed at 0.
            shelves_.push_back({nextShelfY_, ph, pw});
            x = 0;
            y = nextShelfY_;
            nextShelfY_ += ph;
            return true;
        }
        if (best) {
            x = best->x;
            y = best->y;
            best->x += pw;
            return true;
        }
        if (!Grow()) return false;
    }
}

// Doubles both sides up to kMaxAtlas: 512, 1024, 2048, 4096, then false. Existing shelves gain
// room too, since Pack compares them with the current width.
bool Font::Grow() {
    int ow = atlas_->width(), oh = atlas_->height();
    if (ow >= kMaxAtlas && oh >= kMaxAtlas) return false;
    int nw = std::min(ow * 2, kMaxAtlas), nh = std::min(oh * 2, kMaxAtlas);
    // The pixels are moved out before Resize. They go back row by row because the row length has
    // changed, each to the same x and y, so shelves and stored uv rectangles still match.
    std::vector<Color32> old = std::move(atlas_->pixels());
    atlas_->Resize(nw, nh);
    auto& px = atlas_->pixels();
    for (int row = 0; row < oh; ++row)
        std::memcpy(px.data() + static_cast<size_t>(row) * static_cast<size_t>(nw),
                    old.data() + static_cast<size_t>(row) * static_cast<size_t>(ow),
                    sizeof(Color32) * static_cast<size_t>(ow));
    atlas_->Apply();
    // The first counter tells users of this font that normalised coordinates moved; the second is
    // shared by all fonts.
    ++atlasVersion_;
    ++atlasResizes_;
    return true;
}
