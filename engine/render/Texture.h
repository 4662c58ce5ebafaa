#pragma once
// An image in memory (RGBA8, rows bottom-up as GL expects) and, once a GPU
// context exists, on the GPU. Headless runs without a context keep only the
// pixels, so layout and hit tests never need a GPU.
#include "engine/math/Color.h"
#include "engine/scene/Object.h"

#include <cstdint>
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
    std::vector<Color32>& pixels() { return pixels_; }
    const std::vector<Color32>& pixels() const { return pixels_; }
    void Resize(int width, int height);
    void SetPixel(int x, int y, Color32 c);
    Color32 GetPixel(int x, int y) const;
    void Apply(); // marks the GPU copy stale

    // GPU side (render module only). 0 when not uploaded or no context.
    uint32_t glHandle = 0;
    bool gpuDirty = true;

protected:
    int width_ = 0;
    int height_ = 0;
    std::vector<Color32> pixels_;
};
