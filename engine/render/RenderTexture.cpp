/*
 * Builds a colour texture with its framebuffer and, when more than one sample is used, a second
 * multisampled framebuffer that passes draw into. Size, depth and sample fields only state what is
 * wanted; Create compares them with what was built and rebuilds on a difference. Drawing, binding
 * and reading all go through Create, so a change takes effect at the next use. After a
 * multisampled pass, Resolve must run before the texture is sampled or read.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Log.h"
#include "engine/render/GL.h"
#include "engine/render/GpuContext.h"

#include <algorithm>

namespace {
// Targets are made, resolved and read while a pass may be drawing into
// another one (a material showing a target that is made on first use): the
// framebuffer and renderbuffer bindings are put back as they were found.
class KeepFramebufferBindings {
public:
    // Draw and read bindings are saved separately because binding GL_FRAMEBUFFER sets both, and
    // they may have differed.
    KeepFramebufferBindings() {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw_);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read_);
        glGetIntegerv(GL_RENDERBUFFER_BINDING, &renderbuffer_);
    }
    ~KeepFramebufferBindings() {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw_));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read_));
        glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(renderbuffer_));
    }
    KeepFramebufferBindings(const KeepFramebufferBindings&) = delete;
    KeepFramebufferBindings& operator=(const KeepFramebufferBindings&) = delete;

private:
    GLint draw_ = 0, read_ = 0, renderbuffer_ = 0;
};
} // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits, int antiAliasingSamples)
    : depth(depthBits), antiAliasing(antiAliasingSamples) {
    renderTarget_ = true;
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    name = "RenderTexture";
}

RenderTexture::~RenderTexture() {
    Release();
}

// The old GPU objects stay until the next Create finds the built size no longer matches and
// replaces them.
void RenderTexture::SetSize(int width, int height) {
    passRecordKept = false;
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

// The wanted samples are clamped just as in Create. Asking for 8 where the maximum is 4 therefore
// matches a target built with 4, instead of rebuilding it on every use.
bool RenderTexture::Matches() const {
    int wantSamples = std::clamp(antiAliasing, 1, GpuContext::maxSamples());
    return fbo_ != 0 && gpuGeneration == GpuContext::generation() && builtWidth_ == width_ &&
           builtHeight_ == height_ && builtDepth_ == depth && samples_ == wantSamples;
}

bool RenderTexture::IsCreated() const {
    return GpuContext::current() && Matches();
}

void RenderTexture::Release() {
    if (GpuHandleIsCurrent()) {
        // GL ignores zero names when deleting, so a target without depth or multisampling, or one
        // only partly built, can pass all its fields.
        GLuint fbos[2] = {fbo_, msaaFbo_};
        GLuint rbs[3] = {depthRb_, msaaColorRb_, msaaDepthRb_};
        glDeleteFramebuffers(2, fbos);
        glDeleteRenderbuffers(3, rbs);
    }
    fbo_ = depthRb_ = msaaFbo_ = msaaColorRb_ = msaaDepthRb_ = 0;
    builtWidth_ = builtHeight_ = 0;
    builtDepth_ = -1;
    passRecordKept = false;
    ReleaseGpu();
}

bool RenderTexture::Create() {
    if (!GpuContext::current()) return false;
    if (Matches()) return true;
    if (gpuGeneration != GpuContext::generation()) {
        // Objects of a context that is gone: forget them without deleting.
        fbo_ = depthRb_ = msaaFbo_ = msaaColorRb_ = msaaDepthRb_ = 0;
        glHandle = 0;
    }
    Release();
    // After Release: a binding of what it deleted has already fallen back to 0.
    KeepFramebufferBindings keep;
    if (width_ < 1) width_ = 1;
    if (height_ < 1) height_ = 1;
    // Any depth from 1 to 23 gets a 16-bit buffer; 0 gets none, as the attachments below are
    // skipped.
    GLenum depthFormat = depth >= 24 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16;
    samples_ = std::clamp(antiAliasing, 1, GpuContext::maxSamples());

    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    // A null pointer allocates storage only, so the contents are undefined until something clears
    // or draws.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    ApplySampling();
    glHandle = tex;
    gpuGeneration = GpuContext::generation();
    gpuDirty = false;
    GpuContext::TexturesRebound(); // the new colour texture is bound now

    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    // Handles are stored as soon as they exist, so that Release can find them if a later step
    // fails.
    fbo_ = fbo;
    // With multisampling the depth buffer belongs to the other framebuffer, since this one then
    // only receives resolved colour.
    if (depth > 0 && samples_ == 1) {
        GLuint rb = 0;
        glGenRenderbuffers(1, &rb);
        glBindRenderbuffer(GL_RENDERBUFFER, rb);
        glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb);
        depthRb_ = rb;
    }
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    if (ok && samples_ > 1) {
        GLuint mfbo = 0, crb = 0;
        glGenFramebuffers(1, &mfbo);
        glBindFramebuffer(GL_FRAMEBUFFER, mfbo);
        glGenRenderbuffers(1, &crb);
        glBindRenderbuffer(GL_RENDERBUFFER, crb);
        // Colour and depth must have the same sample count, or the framebuffer is incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, crb);
        msaaFbo_ = mfbo;
        msaaColorRb_ = crb;
        if (depth > 0) {
            GLuint drb = 0;
            glGenRenderbuffers(1, &drb);
            glBindRenderbuffer(GL_RENDERBUFFER, drb);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, depthFormat, width_, height_);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, drb);
            msaaDepthRb_ = drb;
        }
        ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    builtWidth_ = width_;
    builtHeight_ = height_;
    builtDepth_ = depth;
    if (!ok) {
        Debug::LogError("[RenderTexture]: cannot make a " + std::to_string(width_) + "x" +
                        std::to_string(height_) + " render target '" + name + "'");
        // Clears fbo_ and the built sizes, so Matches stays false and the next use tries again,
        // logging again if it fails.
        Release();
        return false;
    }
    return true;
}

uint32_t RenderTexture::BindableHandle() {
    if (!Create()) return 0;
    return glHandle;
}

// Returns 0 on failure, which GL takes as the default framebuffer, so callers need to check before
// binding it.
uint32_t RenderTexture::DrawFramebuffer() {
    passRecordKept = false; // the caller draws into it
    if (!Create()) return 0;
    return msaaFbo_ ? msaaFbo_ : fbo_;
}

// A multisampled blit needs equal source and destination sizes. IsCreated ensures width_ and
// height_ are still those of the built objects; after a SetSize to another size this does nothing.
// Single-sample targets are drawn directly into fbo_ and need no copy.
void RenderTexture::Resolve() {
    if (!IsCreated() || !msaaFbo_) return;
    KeepFramebufferBindings keep;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// Reads the resolve framebuffer, so samples drawn since the last Resolve are not included. If the
// size, depth or samples changed since the last pass, Create rebuilds the target first and the
// earlier picture is gone.
bool RenderTexture::ReadPixels(std::vector<Color32>& out) {
    if (!Create()) return false;
    out.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    KeepFramebufferBindings keep;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return true;
}
