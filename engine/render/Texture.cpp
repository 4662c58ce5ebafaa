/*
 * Holds a picture as CPU pixels, which may still be waiting to be decoded, and uploads it to GL
 * when asked for a handle. LoadFromFile checks the file and gives DeferPixels a function that
 * decodes it; the first access through EnsurePixels runs that function. Pixel writes move
 * contentVersion_ on and drop the cached opacity answers, while gpuDirty decides whether
 * BindableHandle uploads again, so pixels written after an upload reach GL once Apply has set it.
 * A GL handle counts only together with the context generation it was made in.
 */
#include "engine/render/Texture.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/GL.h"
#include "engine/render/GpuContext.h"

#include <stb_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {
// Resources::Load<Texture>("Sprites/Gold") reads Sprites/Gold.png.
[[maybe_unused]] const bool pngLoaderRegistered = [] {
    // Runs during static initialization; the bool exists only to give the lambda a place to run. A
    // failed load is logged here and returned as null.
    Resources::RegisterLoader<Texture>({".png", ".jpg"}, [](const std::string& file) {
        std::string error;
        auto t = Texture::LoadFromFile(file, &error);
        if (!t) Debug::LogError("[Texture]: " + error);
        return t;
    });
    return true;
}();

// stb_image trusts a PNG chunk's length and grows its buffer to it before it
// finds the file short, so a damaged length in a small file asks for
// gigabytes. Every chunk (length, type, data, checksum) must fit in the file.
bool PngChunksFit(const std::string& file, std::string* why) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return true; // the decoder says why it cannot open it
    bool fits = true;
    unsigned char head[8];
    // A file without the PNG signature, such as a JPEG, skips the walk and passes.
    if (std::fread(head, 1, 8, f) == 8 && std::memcmp(head, kSignature, 8) == 0 && std::fseek(f, 0, SEEK_END) == 0) {
        const long long size = std::ftell(f);
        long long at = 8;
        while (at + 8 <= size && std::fseek(f, static_cast<long>(at), SEEK_SET) == 0 && std::fread(head, 1, 8, f) == 8) {
            // The length is big-endian. The cast keeps a first byte of 0x80 or more from
            // overflowing int, so such a length stays positive and fails the test below.
            const long long length = (static_cast<long long>(head[0]) << 24) | (head[1] << 16) | (head[2] << 8) | head[3];
            // The 12 bytes are the length, type and checksum, 4 each. In a 100-byte file the first
            // chunk starts at 8, so it may claim at most 80 bytes of data.
            if (length > size - at - 12) {
                const bool named = std::all_of(head + 4, head + 8, [](unsigned char c) { return std::isalpha(c); });
                *why = (named ? "its " + std::string(head + 4, head + 8) + " chunk" : std::string("a chunk")) +
                       " claims " + std::to_string(length) + " bytes, more than the file holds";
                fits = false;
                break;
            }
            if (std::memcmp(head + 4, "IEND", 4) == 0) break;
            // Moves on by at least 12, so the walk ends even on empty chunks. A header chunk of 13
            // bytes at 8 puts the next one at 33.
            at += 12 + length;
        }
    }
    std::fclose(f);
    return fits;
}

} // namespace

Texture::Texture(int width, int height) {
    Resize(width, height);
}

Texture::~Texture() {
    ReleaseGpu();
}

// Contents are not kept: every pixel becomes transparent. A negative side counts as 0, which
// leaves no pixels at all.
void Texture::Resize(int width, int height) {
    deferred_ = nullptr;
    opaqueAnswers_.clear();
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32(0, 0, 0, 0));
    gpuDirty = true;
    ++contentVersion_;
}

void Texture::DeferPixels(int width, int height, std::function<void(std::vector<Color32>& pixels)> fill) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.clear();
    // clear() alone would keep the old buffer allocated until the new pixels are made.
    pixels_.shrink_to_fit();
    opaqueAnswers_.clear();
    deferred_ = std::move(fill);
    gpuDirty = true;
    ++contentVersion_;
}

// Const because reading triggers it. The version stays as it is, since DeferPixels already moved
// it on for this picture.
void Texture::MakeDeferredPixels() const {
    // Emptied before the call, so a fill that reads this texture does not start itself again, and
    // what it captured is freed afterwards.
    auto fill = std::move(deferred_);
    deferred_ = nullptr;
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32(0, 0, 0, 0));
    if (fill) fill(pixels_);
}

void Texture::SetPixel(int x, int y, Color32 c) {
    // Deferred pixels are made first; otherwise a later decode would overwrite this write.
    EnsurePixels();
    opaqueAnswers_.clear();
    ++contentVersion_;
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return;
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = c;
}

Color32 Texture::GetPixel(int x, int y) const {
    EnsurePixels();
    // Tested before the clamps, whose upper bound would be -1 for an empty texture; std::clamp
    // needs low <= high.
    if (width_ <= 0 || height_ <= 0 || pixels_.empty()) return Color32(0, 0, 0, 0);
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Texture::Apply() {
    gpuDirty = true;
    ++contentVersion_;
    opaqueAnswers_.clear();
}

// Looks for an earlier answer for exactly this rect, then scans the alpha of the texels it can
// touch. An empty texture, or a rect that leaves 0..1, counts as not opaque, so a caller never
// hides something on a doubtful answer.
bool Texture::IsOpaqueIn(const Rect& uv) const {
    for (const auto& [rect, opaque] : opaqueAnswers_)
        if (rect == uv) return opaque;
    EnsurePixels();
    bool opaque = false;
    if (width_ > 0 && height_ > 0 && pixels_.size() == static_cast<size_t>(width_) * static_cast<size_t>(height_) &&
        uv.xMin() >= 0.0f && uv.yMin() >= 0.0f && uv.xMax() <= 1.0f && uv.yMax() <= 1.0f) {
        // One texel more on each side than the rect covers: bilinear
        // filtering reads the neighbours of the edge texels. Clamped
        // sampling reads the edge texel past the edge; repeated sampling
        // reads the other side, so the whole picture must be opaque then.
        const bool repeat = wrapMode == WrapMode::Repeat;
        auto clampX = [&](float v) { return std::clamp(static_cast<int>(std::floor(v)), 0, width_ - 1); };
        auto clampY = [&](float v) { return std::clamp(static_cast<int>(std::floor(v)), 0, height_ - 1); };
        // With a width of 64, u from 0.25 to 0.5 covers texels from 16 up to 32, so columns 15 to
        // 33 are scanned. At u = 0 the extra texel would be -1 and is clamped to 0.
        const int x0 = repeat ? 0 : clampX(uv.xMin() * static_cast<float>(width_) - 1.0f);
        const int x1 = repeat ? width_ - 1 : clampX(uv.xMax() * static_cast<float>(width_) + 1.0f);
        const int y0 = repeat ? 0 : clampY(uv.yMin() * static_cast<float>(height_) - 1.0f);
        const int y1 = repeat ? height_ - 1 : clampY(uv.yMax() * static_cast<float>(height_) + 1.0f);
        opaque = true;
        for (int y = y0; y <= y1 && opaque; ++y) {
            const Color32* row = &pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_)];
            for (int x = x0; x <= x1; ++x)
                if (row[x].a != 255) {
                    opaque = false;
                    break;
                }
        }
    }
    if (opaqueAnswers_.size() >= 256) opaqueAnswers_.clear(); // rects that keep changing (a fill)
    opaqueAnswers_.emplace_back(uv, opaque);
    return opaque;
}

std::unique_ptr<Texture> Texture::LoadFromFile(const std::string& file, std::string* error) {
    int w = 0, h = 0, channels = 0;
    // The header only: whether it is a picture, and a file that claims a
    // giant one is refused before anything is allocated for it.
    if (!stbi_info(file.c_str(), &w, &h, &channels)) {
        if (error) *error = "cannot read image " + file + ": " + stbi_failure_reason();
        return nullptr;
    }
    if (w <= 0 || h <= 0 || w > kMaxFileSize || h > kMaxFileSize) {
        if (error)
            *error = "cannot read image " + file + ": " + std::to_string(w) + "x" + std::to_string(h) +
                     " is larger than " + std::to_string(kMaxFileSize) + " pixels a side";
        return nullptr;
    }
    std::string damage;
    if (!PngChunksFit(file, &damage)) {
        if (error) *error = "cannot read image " + file + ": " + damage;
        return nullptr;
    }
    auto t = std::make_unique<Texture>();
    t->name = Resources::FileStem(file);
    // The lambda captures the path and size by value because it runs after this function has
    // returned, possibly much later.
    t->DeferPixels(w, h, [file, w, h](std::vector<Color32>& pixels) {
        int fw = 0, fh = 0, channels = 0;
        std::string damage;
        // Checked again because the file may have changed since the load. Returning early leaves
        // the pixels transparent, as MakeDeferredPixels set them.
        if (!PngChunksFit(file, &damage)) {
            Debug::LogError("[Texture]: cannot read image " + file + ": " + damage);
            return;
        }
        stbi_uc* data = stbi_load(file.c_str(), &fw, &fh, &channels, 4);
        // The buffer was sized from w and h, so a picture of another size must not be copied into
        // it.
        if (!data || fw != w || fh != h) {
            Debug::LogError("[Texture]: cannot read image " + file + ": " +
                            (data ? "it changed since it was loaded" : stbi_failure_reason()));
            stbi_image_free(data);
            return;
        }
        // Files store the top row first; textures keep the bottom row first.
        static_assert(sizeof(Color32) == 4, "RGBA8 pixels copy row by row");
        // Flips the rows: with h = 3, row 0 of the texture comes from row 2 of the file.
        for (int y = 0; y < h; ++y)
            std::memcpy(&pixels[static_cast<size_t>(y) * static_cast<size_t>(w)],
                        data + static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) * 4,
                        static_cast<size_t>(w) * 4);
        stbi_image_free(data);
    });
    return t;
}

Texture* Texture::SoftCircle() {
    static std::unique_ptr<Texture> circle = [] {
        constexpr int size = 64;
        auto t = std::make_unique<Texture>(size, size);
        t->name = "SoftCircle";
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Texel centres mapped to -1..1, so the disc is symmetric: in 64 texels, x = 0
                // gives -0.984 and x = 63 gives 0.984.
                float dx = (static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f;
                float dy = (static_cast<float>(y) + 0.5f) / size * 2.0f - 1.0f;
                float r = Mathf::Sqrt(dx * dx + dy * dy);
                // Full in the middle, a smooth fall to nothing at the rim.
                float a = 1.0f - Mathf::Clamp01((r - 0.35f) / 0.6f);
                // Smoothstep, which flattens both ends of the ramp. Alpha is full up to r = 0.35
                // and zero from 0.95; halfway, at r = 0.65, a stays 0.5 and is stored as 128.
                a = a * a * (3.0f - 2.0f * a);
                t->SetPixel(x, y, Color32(255, 255, 255, static_cast<uint8_t>(a * 255.0f + 0.5f)));
            }
        return t;
    }();
    return circle.get();
}

Texture* Texture::White() {
    static std::unique_ptr<Texture> white = [] {
        auto t = std::make_unique<Texture>(2, 2);
        t->name = "White";
        std::fill(t->pixels().begin(), t->pixels().end(), Color32(255, 255, 255, 255));
        return t;
    }();
    return white.get();
}

// GL names are reused between contexts, so a non-zero handle proves nothing unless its generation
// is the present one.
bool Texture::GpuHandleIsCurrent() const {
    return glHandle != 0 && gpuGeneration == GpuContext::generation() && GpuContext::current();
}

// Deletes the GL texture only if its own context is current; otherwise the number is just dropped,
// as it could name another texture there.
void Texture::ReleaseGpu() {
    if (GpuHandleIsCurrent()) {
        GLuint h = glHandle;
        glDeleteTextures(1, &h); // unbinds it, and its name may come back for another texture
        GpuContext::TexturesRebound();
    }
    glHandle = 0;
    gpuGeneration = 0;
    gpuDirty = true;
}

// Acts on whichever texture is bound, so bind first. The minifying filter must be set: GL's
// default expects mipmaps, and BindableHandle uploads level 0 only.
void Texture::ApplySampling() const {
    GLint filter = filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    GLint wrap = wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

uint32_t Texture::BindableHandle() {
    // Comes before EnsurePixels, so a run without a context does not decode the picture here.
    if (!GpuContext::current()) return 0;
    if (glHandle != 0 && gpuGeneration != GpuContext::generation()) {
        // Dropped without a delete, because in the present context this name may belong to another
        // texture.
        glHandle = 0; // made in a context that is gone
        gpuDirty = true;
    }
    EnsurePixels();
    if (width_ <= 0 || height_ <= 0 ||
        pixels_.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_))
        return 0;
    if (glHandle != 0 && !gpuDirty) return glHandle;
    GLuint h = glHandle;
    // A stale texture keeps its GL name and gets new storage, so the handle stays the same across
    // uploads.
    bool fresh = h == 0;
    if (fresh) glGenTextures(1, &h);
    glBindTexture(GL_TEXTURE_2D, h);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    ApplySampling();
    glHandle = h;
    gpuGeneration = GpuContext::generation();
    gpuDirty = false;
    ++contentVersion_;
    // The upload changed the texture binding, so GpuContext has to be told.
    GpuContext::TexturesRebound();
    return glHandle;
}
