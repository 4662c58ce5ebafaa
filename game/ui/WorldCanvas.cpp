/*
 * Completes the world canvas node on request and fills the component's canvas and camera
 * references.
 */
#include "game/ui/WorldCanvas.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

REGISTER_COMPONENT(WorldCanvas, ShowCanvas, ShowCamera);

void WorldCanvas::Init() {
    // References already set are kept. The canvas comes first because the camera is read from it.
    if (!ShowCanvas) ShowCanvas = node->GetComponent<Canvas>();
    if (!ShowCamera && ShowCanvas) ShowCamera = ShowCanvas->worldCamera;
}

WorldCanvas* WorldCanvas::Ensure() {
    if (WorldCanvas* existing = Current()) return existing;
    Node* n = Node::FindInScene("worldCanvas");
    if (!n) return nullptr;
    if (!dynamic_cast<RectTransform*>(n->transform)) n->AddComponent<RectTransform>();
    Canvas* canvas = n->GetComponent<Canvas>();
    if (!canvas) canvas = n->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    n->layer = LayerMask::NameToLayer("UI");
    WorldCanvas* world = n->GetComponent<WorldCanvas>();
    // Added after the canvas, so Init can find that canvas on the node.
    if (!world) world = n->AddComponent<WorldCanvas>();
    return world;
}
