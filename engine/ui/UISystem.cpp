#include "engine/ui/UISystem.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Matrix4x4.h"
#include "engine/platform/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/UIDrawList.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

#include <vector>

namespace {
struct State {
    std::vector<Canvas*> order;
    // World canvases drawn one after another for a camera, joined into one
    // list (reused: allocates nothing once warmed up).
    UIDrawList batch;
    int builtFrame = -1;
    bool built = false;
};

State& S() {
    static State s;
    return s;
}

class UIModule final : public EngineModule {
public:
    void OnInput() override { UISystem::ProcessInput(); }
    // Everything that moves UI this frame has run: the next draw builds anew.
    void OnTweens() override { UISystem::InvalidateDrawLists(); }
    void OnReset() override { S() = State{}; }
};

[[maybe_unused]] const bool registered = [] {
    static UIModule module;
    Engine::RegisterModule(&module);
    Renderer::SetUIHook([](Camera* camera) { UISystem::DrawCanvases(camera); });
    return true;
}();
} // namespace

void UISystem::ProcessInput() {
    Input::Update();
    Canvas::ForceUpdateCanvases();
    if (EventSystem* es = EventSystem::current()) es->Process();
}

void UISystem::InvalidateDrawLists() {
    S().built = false;
}

void UISystem::BuildDrawLists() {
    State& s = S();
    Canvas::GetDrawOrder(s.order);
    for (Canvas* c : s.order)
        c->BuildDrawList();
    s.builtFrame = Time::frameCount;
    s.built = true;
}

void UISystem::DrawCanvases(Camera* camera) {
    State& s = S();
    if (!s.built || s.builtFrame != Time::frameCount) BuildDrawLists();
    if (!camera) {
        for (Canvas* c : s.order)
            if (c->effectiveRenderMode() == RenderMode::ScreenSpaceOverlay) Renderer::DrawUI(c->drawList());
        return;
    }
    // World canvases next to each other in the drawing order have their
    // vertices in world space and draw with the camera's view, blended and
    // depth-tested the same way: they are drawn as one list, so labels that
    // share an atlas take one call. Their order is kept (the commands are
    // joined end to end), and so are the pixels: within one call triangles
    // blend in the order they are listed. A camera canvas in between ends
    // the run. A lone canvas is drawn from its own list, without a copy.
    Matrix4x4 viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
    UIDrawList& batch = s.batch;
    batch.Clear();
    const UIDrawList* pending = nullptr; // the run so far, when it is one canvas
    auto flush = [&] {
        if (!batch.commands.empty()) {
            batch.viewProjection = viewProjection;
            Renderer::DrawUI(batch);
            batch.Clear();
        } else if (pending) {
            Renderer::DrawUI(*pending);
        }
        pending = nullptr;
    };
    for (Canvas* c : s.order) {
        RenderMode mode = c->effectiveRenderMode();
        if (mode == RenderMode::ScreenSpaceOverlay) continue;
        if ((camera->cullingMask & (1 << (c->node->layer & 31))) == 0) continue;
        if (mode == RenderMode::ScreenSpaceCamera && c->eventCamera() != camera) continue;
        // World canvases show in every camera that sees their layer.
        UIDrawList& list = const_cast<UIDrawList&>(c->drawList());
        list.viewProjection = viewProjection;
        if (mode != RenderMode::WorldSpace) {
            flush();
            Renderer::DrawUI(list);
            continue;
        }
        if (list.commands.empty()) continue; // draws nothing: the run goes on
        if (!pending && batch.commands.empty()) {
            pending = &list;
            continue;
        }
        if (pending) {
            batch.Append(*pending);
            pending = nullptr;
        }
        batch.Append(list);
    }
    flush();
}
