#pragma once
// A texture cameras render into: RGBA8 colour, an optional depth buffer
// (depth 0, 16 or 24 bits) and multisampling (antiAliasing 1, 2, 4 or 8
// samples; the context's maximum when it offers fewer). It is sampled like
// any texture (a raw image or a projector shows it), bilinear and clamped by
// default. GPU objects are made on first use in a context; changing the size,
// depth or samples rebuilds them. Without a context it is only a size.
// Making, resolving and reading a target leave the framebuffer bindings as
// they found them, so they are safe in the middle of another target's pass.
//
// A target keeps the record of the last camera pass drawn into it (the
// renderer's, see Renderer.h), so a pass that would draw the same again can
// be left out. Whatever may change what it holds drops the record: binding
// it for drawing (DrawFramebuffer), resizing, rebuilding or releasing it.
#include "engine/render/Texture.h"

#include <cstdint>
#include <vector>

class RenderTexture : public Texture {
public:
    RenderTexture() { renderTarget_ = true; }
    RenderTexture(int width, int height, int depthBits = 24, int antiAliasingSamples = 1);
    ~RenderTexture() override;

    int depth = 24;       // depth buffer bits: 0 (none), 16 or 24
    int antiAliasing = 1; // samples per pixel

    // Changes the size (the contents are lost).
    void SetSize(int width, int height);
    bool IsCreated() const;
    // Makes the GPU objects now (a context must be current). False on failure.
    bool Create();
    void Release();

    uint32_t BindableHandle() override;

    // Render module: the framebuffer to draw into (multisampled when asked),
    // after a pass Resolve() makes the colour texture up to date.
    uint32_t DrawFramebuffer();
    void Resolve();
    int samples() const { return samples_; }
    // Reads the resolved colour back (rows bottom-up). False without a context.
    bool ReadPixels(std::vector<Color32>& out);

    // Render module: what the last pass into the target drew from, in the
    // renderer's own bytes, while passRecordKept (nothing has drawn into the
    // target since, and it has not been resized, rebuilt or released).
    std::vector<uint8_t> passRecord;
    bool passRecordKept = false;

private:
    bool Matches() const;
    uint32_t fbo_ = 0, depthRb_ = 0; // resolve target: colour texture + depth
    uint32_t msaaFbo_ = 0, msaaColorRb_ = 0, msaaDepthRb_ = 0;
    int builtWidth_ = 0, builtHeight_ = 0, builtDepth_ = -1, samples_ = 1;
};
