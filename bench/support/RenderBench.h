#pragma once
// The offscreen render benchmarks' common part: timing whole frames (the GPU
// work finished each time) and reporting what the last frame drew.
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace {
// `everyFrame`, when given, runs before each frame (timed with it: keep it
// trivial).
void TimeRenderedFrames(benchmark::State& state, const std::function<void()>& everyFrame = {}) {
    for (auto _ : state) {
        if (everyFrame) everyFrame();
        Renderer::RenderFrame();
        glFinish();
    }
}

void ReportRenderStats(benchmark::State& state) {
    const RenderStats& s = Renderer::stats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["meshDrawCalls"] = s.meshDrawCalls;
    state.counters["instances"] = s.instances;
    state.counters["triangles"] = s.triangles;
    state.counters["uiCommands"] = s.uiCommands;
    state.counters["setPass"] = s.setPassCalls;
    state.counters["pixelsLeftOut"] = s.pixelsLeftOut;
    state.counters["passesReused"] = s.passesReused;
}
} // namespace
