#include "engine/ui/UISystem.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

#include <vector>

namespace {
struct State {
    std::vector<Canvas*> order;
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
    for (Canvas* c : s.order) {
        RenderMode mode = c->effectiveRenderMode();
        if (!camera) {
            if (mode == RenderMode::ScreenSpaceOverlay) Renderer::DrawUI(c->drawList());
            continue;
        }
        if (mode == RenderMode::ScreenSpaceOverlay) continue;
        if ((camera->cullingMask & (1 << (c->node->layer & 31))) == 0) continue;
        if (mode == RenderMode::ScreenSpaceCamera && c->eventCamera() != camera) continue;
        // World canvases show in every camera that sees their layer.
        UIDrawList& list = const_cast<UIDrawList&>(c->drawList());
        list.viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
        Renderer::DrawUI(list);
    }
}
