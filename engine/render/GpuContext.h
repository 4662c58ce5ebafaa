#pragma once
// Whether a GL context is current, and which one. Hosts (the offscreen EGL
// context, the desktop window) announce their context here; the renderer
// draws only while one is current, and GPU copies of textures and meshes
// remember the context generation they were made in, so a copy made in a
// context that has since gone away is rebuilt instead of being used.
#include <cstdint>

class GpuContext {
public:
    // A context became current (hosts call this after making it current).
    static void Attach();
    // The current context is about to be destroyed: GPU objects that belong
    // to it are forgotten (never deleted through a dead context).
    static void Detach();
    static bool current() { return current_; }
    // Changes at every Attach; 0 means "never made in any context".
    static uint32_t generation() { return generation_; }
    // Multisampling the context offers for render targets (1 when none).
    static int maxSamples() { return maxSamples_; }

    // Texture and render-target code binds and deletes textures of its own
    // (uploads, new or resized targets), also in the middle of a pass; it
    // calls TexturesRebound() when it has. The renderer remembers which
    // texture it bound last and binds again once this count has moved, so it
    // never trusts a binding that someone else has since replaced.
    static void TexturesRebound() { ++textureBindings_; }
    static uint32_t textureBindings() { return textureBindings_; }

private:
    static inline bool current_ = false;
    static inline uint32_t generation_ = 0;
    static inline int maxSamples_ = 1;
    static inline uint32_t textureBindings_ = 0;
};
