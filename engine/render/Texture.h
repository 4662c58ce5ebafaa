#pragma once
// An image in memory (RGBA8, rows bottom-up as GL expects) and, once a GPU
// context exists, on the GPU. Headless runs without a context keep only the
// pixels, so layout and hit tests never need a GPU.
//
// Textures load from PNG files through Resources (Resources::Load<Texture>(
// "Sprites/Gold") reads Sprites/Gold.png), or from a file with LoadFromFile.
// A file's header is read at once (its size, and whether it is a picture at
// all); its pixels are decoded when something first asks for them (an
// upload, GetPixel, pixels()), so a run that draws nothing never decodes a
// picture. A file whose pixels then cannot be decoded logs an error naming
// it and reads as transparent.
// SoftCircle() is a shared white disc whose alpha falls off smoothly to the
// rim: the default blob shadow and particle sprite.
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

class Texture : public Object {
public:
    Texture() = default;
    Texture(int width, int height);
    ~Texture() override;

    int width() const { return width_; }
    int height() const { return height_; }
    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Clamp;

    // CPU pixels (may be empty for render targets). Changing them needs Apply().
    std::vector<Color32>& pixels() {
        EnsurePixels();
        opaqueAnswers_.clear(); // the caller may change them
        ++contentVersion_;
        return pixels_;
    }
    const std::vector<Color32>& pixels() const {
        EnsurePixels();
        return pixels_;
    }
    // Pixels made only when first asked for: `fill` gets width x height
    // transparent pixels to fill in. A Resize drops what was deferred.
    void DeferPixels(int width, int height, std::function<void(std::vector<Color32>& pixels)> fill);
    bool pixelsDeferred() const { return static_cast<bool>(deferred_); }
    void Resize(int width, int height);
    // Out-of-range coordinates are ignored (set) or clamped to the edge (get).
    void SetPixel(int x, int y, Color32 c);
    Color32 GetPixel(int x, int y) const;
    void Apply(); // marks the GPU copy stale

    // Whether every texel that sampling `uv` (texture coordinates, 0..1) can
    // read is fully opaque, filtering included. Answers are kept until the
    // pixels change (SetPixel, pixels(), Apply, Resize).
    bool IsOpaqueIn(const Rect& uv) const;

    // Moves on whenever the picture may have changed: the pixels written
    // (SetPixel, pixels(), Resize, DeferPixels), Apply, and every upload of
    // them. Two draws that sample the texture at the same version, with its
    // GPU copy up to date, sample the same picture. Render targets are drawn
    // into without it: their contents have no version.
    uint32_t contentVersion() const { return contentVersion_; }
    bool isRenderTarget() const { return renderTarget_; }

    // Image files larger than this a side are refused (no sprite comes near it).
    static constexpr int kMaxFileSize = 8192;
    // A PNG (or any format stb_image reads) as a texture named after the file;
    // nullptr with `error` set when it cannot be read.
    static std::unique_ptr<Texture> LoadFromFile(const std::string& file, std::string* error = nullptr);
    static Texture* SoftCircle();
    static Texture* White();

    // GPU side (render module only). 0 when not uploaded or no context.
    uint32_t glHandle = 0;
    bool gpuDirty = true;
    uint32_t gpuGeneration = 0; // the GpuContext generation glHandle belongs to
    // The GL texture to sample, uploading the pixels first when they are
    // stale; 0 without a current context. Render targets give their colour.
    virtual uint32_t BindableHandle();

protected:
    // Forgets GPU objects that belong to a context that has gone away.
    bool GpuHandleIsCurrent() const;
    void ReleaseGpu();
    // Gives the bound GL texture this texture's filter and wrap modes.
    void ApplySampling() const;

    void EnsurePixels() const {
        if (deferred_) MakeDeferredPixels();
    }
    void MakeDeferredPixels() const;

    int width_ = 0;
    int height_ = 0;
    uint32_t contentVersion_ = 0;
    bool renderTarget_ = false;
    // Made on demand from deferred_ (hence mutable: reading makes them).
    mutable std::vector<Color32> pixels_;
    mutable std::function<void(std::vector<Color32>&)> deferred_;
    mutable std::vector<std::pair<Rect, bool>> opaqueAnswers_;
};
