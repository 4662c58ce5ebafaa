/*
 * Builds a graphic's quads and keeps them until an input changes. GetMesh notes the drawing canvas
 * and hands over to BuildMesh, which writes the rect, colour, derived values and enabled effects
 * as raw bytes into scratch_ and compares them with state_, the bytes of the last build. On a
 * difference, or when dirty_ is set, OnPopulateMesh makes the quads and the effects then alter
 * them. Callers get a reference to mesh_, whose contents last until the next rebuild.
 */
#include "engine/ui/Graphic.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/scene/Node.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/RectTransform.h"

REGISTER_COMPONENT(Graphic, color, raycastTarget);

void Graphic::Awake() {
    if (!rectTransform()) node->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const {
    return ComponentCast<RectTransform>(transform);
}

Canvas* Graphic::canvas() const {
    for (const Node* n = node; n; n = n->parentNode())
        if (auto* c = n->GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

Color32 Graphic::ToColor32(Color c) {
    // Adding 0.5 before the cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. The clamp keeps
    // the result within 0 to 255.
    auto b = [](float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
    return Color32(b(c.r), b(c.g), b(c.b), b(c.a));
}

void Graphic::AddQuad(std::vector<UIVertex>& quads, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax,
                      Color32 c) {
    quads.push_back({Vector3(min.x, min.y, 0), Vector2(uvMin.x, uvMin.y), c});
    quads.push_back({Vector3(max.x, min.y, 0), Vector2(uvMax.x, uvMin.y), c});
    quads.push_back({Vector3(max.x, max.y, 0), Vector2(uvMax.x, uvMax.y), c});
    quads.push_back({Vector3(min.x, max.y, 0), Vector2(uvMin.x, uvMax.y), c});
}

void Graphic::AddQuad(std::vector<UIVertex>& quads, const Vector2 (&pos)[4], const Vector2 (&uv)[4],
                      Color32 c) {
    for (int i = 0; i < 4; ++i)
        quads.push_back({Vector3(pos[i].x, pos[i].y, 0), uv[i], c});
}

void Graphic::AppendState(std::string&) const {}

void Graphic::OnPopulateMesh(std::vector<UIVertex>& quads, const Rect& r) {
    AddQuad(quads, r.min(), r.max(), {0, 0}, {1, 1}, ToColor32(color));
}

const std::vector<UIVertex>& Graphic::GetMesh(const Rect& r, const Canvas* drawing) {
    // Set only for the build, so a derived graphic can use this canvas instead of searching
    // upwards.
    drawingCanvas_ = drawing;
    const std::vector<UIVertex>& mesh = BuildMesh(r);
    drawingCanvas_ = nullptr;
    return mesh;
}

const std::vector<UIVertex>& Graphic::BuildMesh(const Rect& r) {
    scratch_.clear();
    Append(scratch_, r);
    Append(scratch_, color);
    AppendState(scratch_);
    bool effects = false;
    for (const auto& c : node->components()) {
        if (CanvasWalker::Classify(c.get()) != CanvasWalker::Kind::MeshEffect || !c->enabled()) continue;
        auto* effect = static_cast<BaseMeshEffect*>(c.get());
        // The effect's address is part of the state, so adding, removing or reordering effects
        // forces a rebuild even if their values match.
        Append(scratch_, effect);
        effect->AppendState(scratch_);
        effects = true;
    }
    if (!dirty_ && scratch_ == state_) return mesh_;
    mesh_.clear();
    OnPopulateMesh(mesh_, r);
    if (effects)
        for (const auto& c : node->components())
            if (CanvasWalker::Classify(c.get()) == CanvasWalker::Kind::MeshEffect && c->enabled())
                static_cast<BaseMeshEffect*>(c.get())->ModifyMesh(mesh_);
    // Swapping keeps both buffers' capacity, so later snapshots seldom allocate.
    state_.swap(scratch_);
    dirty_ = false;
    ++buildCount_;
    return mesh_;
}

const std::vector<UIVertex>& Graphic::GetMesh() {
    RectTransform* rt = rectTransform();
    return GetMesh(rt ? rt->rect() : Rect{});
}
