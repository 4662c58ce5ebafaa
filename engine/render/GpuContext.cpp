/*
 * Records context changes; Attach queries GL, so the context must already be current then.
 */
#include "engine/render/GpuContext.h"

#include "engine/render/GL.h"

void GpuContext::Attach() {
    current_ = true;
    ++generation_;
    GLint samples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &samples);
    maxSamples_ = samples > 0 ? samples : 1;
}

void GpuContext::Detach() {
    current_ = false;
}
