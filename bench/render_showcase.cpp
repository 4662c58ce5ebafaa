// One offscreen frame of the showcase scene (assets/Scenes/Showcase.json) at
// the portrait reference size, 750 x 1334, on whatever GPU EGL offers (Mesa's
// software rasteriser on machines without one). Reports the median time of
// a rendered frame (glFinish included, so the GPU's work counts) and the
// frame's draw calls, instances and triangles. Set BULWARK_SHOWCASE_PNG to a
// file name to also write the picture.
#include "bench/support/RenderBench.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneAssets.h"
#include "engine/platform/Engine.h"
#include "engine/platform/Offscreen.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool SetUpShowcase(benchmark::State& state, int samples) {
    Engine::Reset();
    Resources::SetRoot(BULWARK_TEST_ASSETS);
    std::string error;
    if (!Offscreen::Init(750, 1334, &error, samples)) {
        state.SkipWithError(("no offscreen context: " + error).c_str());
        return false;
    }
    if (!SceneAssets::Build("Showcase")) {
        state.SkipWithError("the showcase scene does not load");
        return false;
    }
    for (int i = 0; i < 30; ++i)
        Engine::Frame(1.0 / 60.0); // particles up, caches warm
    return true;
}

void RenderShowcase(benchmark::State& state) {
    const int samples = static_cast<int>(state.range(0));
    if (!SetUpShowcase(state, samples)) return;
    TimeRenderedFrames(state);
    ReportRenderStats(state);
    if (const char* png = std::getenv("BULWARK_SHOWCASE_PNG")) {
        std::vector<Color32> pixels;
        std::string error;
        if (!Offscreen::ReadPixels(pixels) || !Screenshot::WritePng(png, 750, 1334, pixels, &error))
            std::fprintf(stderr, "render_showcase: cannot write %s: %s\n", png, error.c_str());
    }
    Engine::Reset();
    Offscreen::Shutdown();
}

// A whole engine frame: simulation, UI layout and rendering.
void FrameShowcase(benchmark::State& state) {
    if (!SetUpShowcase(state, 1)) return;
    for (auto _ : state) {
        Engine::Frame(1.0 / 60.0);
        glFinish();
    }
    state.counters["drawCalls"] = Renderer::stats().drawCalls;
    Engine::Reset();
    Offscreen::Shutdown();
}

} // namespace

// Five repetitions: the aggregates include the median.
BENCHMARK(RenderShowcase)
    ->Arg(1)
    ->Arg(4)
    ->ArgName("samples")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(FrameShowcase)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
