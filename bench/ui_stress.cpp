// The UI under load: a HUD of 500 images and 100 texts (with outlines) on one
// overlay canvas. Measures, per frame of the UI's own work:
//   BuildUnchanged   the draw list when nothing changed (meshes reused)
//   BuildTicking     the same with 10 labels changing their text every frame
//                    (counters refreshing) and 50 images moving
//   Layout           resolving the layout of every node (the input phase)
//   HitTest          one IsPointerOverGameObject over the whole canvas
// "commands" is the draw commands of the list (batching), "allocs" counts heap
// allocations per iteration once warmed up.
#include "bench/support/AllocationCounter.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>


namespace {
struct Hud {
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
    std::vector<Image*> images;
    std::vector<Text*> texts;
};

RectTransform* Rect(Transform* parent, Vector2 pos, Vector2 size) {
    auto* rt = Node::Create("N", parent)->AddComponent<RectTransform>();
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

Hud Build() {
    Engine::Reset();
    Screen::SetResolution(750, 1334);
    Resources::SetRoot(BULWARK_TEST_ASSETS);
    Hud h;
    h.events = Node::Create("EventSystem")->AddComponent<EventSystem>();
    Node* c = Node::Create("HUD");
    c->AddComponent<RectTransform>();
    h.canvas = c->AddComponent<Canvas>();
    c->AddComponent<CanvasScaler>();
    c->AddComponent<GraphicRaycaster>();
    const char* sprites[] = {"Sprites/Gold", "Sprites/Diamond", "Sprites/Heart", "Sprites/Star",
                             "Sprites/Panel"};
    // 50 panels of 10 images each (icons over a sliced panel), nested two deep.
    for (int p = 0; p < 50; ++p) {
        RectTransform* panel =
            Rect(c->transform, {-300.0f + (p % 5) * 150.0f, -600.0f + (p / 5) * 120.0f}, {140, 110});
        for (int i = 0; i < 10; ++i) {
            auto* img = Rect(panel, {-60.0f + (i % 5) * 30.0f, (i / 5) * 40.0f - 20.0f}, {28, 28})
                            ->node->AddComponent<Image>();
            img->sprite = Resources::Load<Sprite>(sprites[i == 0 ? 4 : (p + i) % 4]);
            if (i == 0) img->type = Image::Type::Sliced;
            h.images.push_back(img);
        }
        if (p < 50) {
            for (int t = 0; t < 2; ++t) {
                auto* txt = Rect(panel, {0, t * 30.0f - 40.0f}, {140, 28})->node->AddComponent<Text>();
                txt->text = "Gold " + std::to_string(p * 100 + t);
                txt->fontSize = 22;
                txt->alignment = TextAnchor::MiddleCenter;
                txt->node->AddComponent<Outline>()->effectDistance = {2, 2};
                h.texts.push_back(txt);
            }
        }
    }
    h.canvas->BuildDrawList();
    return h;
}

void Report(benchmark::State& state, const Hud& h, size_t allocsBefore) {
    state.counters["commands"] = static_cast<double>(h.canvas->drawList().commands.size());
    ReportAllocations(state, allocsBefore);
}

void BM_BuildUnchanged(benchmark::State& state) {
    Hud h = Build();
    h.canvas->BuildDrawList();
    size_t before = allocationCount;
    for (auto _ : state) {
        h.canvas->BuildDrawList();
        benchmark::DoNotOptimize(h.canvas->drawList().vertices.data());
    }
    Report(state, h, before);
    state.counters["rebuilt"] = h.canvas->lastRebuildCount();
}
BENCHMARK(BM_BuildUnchanged)->Unit(benchmark::kMicrosecond);

void BM_BuildTicking(benchmark::State& state) {
    Hud h = Build();
    int frame = 0;
    // Warm the texts' buffers with numbers as long as the ones used below.
    for (int i = 0; i < 10; ++i)
        h.texts[static_cast<size_t>(i)]->text = "Gold 99999";
    h.canvas->BuildDrawList();
    size_t before = allocationCount;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < 10; ++i) {
            std::string& s = h.texts[static_cast<size_t>(i)]->text;
            s.assign("Gold ");
            s.push_back(static_cast<char>('0' + frame % 10));
            s.push_back(static_cast<char>('0' + i));
        }
        for (int i = 0; i < 50; ++i)
            h.images[static_cast<size_t>(i * 10 + 1)]->rectTransform()->anchoredPosition.x =
                static_cast<float>(frame % 7);
        h.canvas->BuildDrawList();
        benchmark::DoNotOptimize(h.canvas->drawList().vertices.data());
    }
    Report(state, h, before);
}
BENCHMARK(BM_BuildTicking)->Unit(benchmark::kMicrosecond);

void BM_Layout(benchmark::State& state) {
    Hud h = Build();
    size_t before = allocationCount;
    for (auto _ : state)
        Canvas::ForceUpdateCanvases();
    Report(state, h, before);
}
BENCHMARK(BM_Layout)->Unit(benchmark::kMicrosecond);

void BM_HitTest(benchmark::State& state) {
    Hud h = Build();
    h.events->IsPointerOverGameObject(-1);
    size_t before = allocationCount;
    bool over = false;
    for (auto _ : state) {
        over = h.events->RaycastTop({375, 300}).isValid();
        benchmark::DoNotOptimize(over);
    }
    Report(state, h, before);
    state.SetLabel(over ? "over UI" : "not over UI");
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kMicrosecond);
} // namespace
