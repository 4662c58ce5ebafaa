#pragma once
// Walks the tree of one canvas in drawing order and lists its graphics with
// what the walk worked out for each: world matrix, rect, the alpha and tint
// of the groups and transitions above it, and whether it takes pointer
// events. Layout is resolved on the way (RectTransform::ResolveLocal).
//
// A hit test (Purpose::Raycast) tests few of the graphics it lists, so its
// walk works out only the graphic, its rect and blocksRaycasts (world, alpha
// and tint are left as they are made): the hit test reads the graphic's kept
// world matrix (transform->localToWorldMatrix(), the same product, valid once
// the walk has laid the graphic out) for those it tests.
//
// The walk skips inactive nodes, disabled graphics, subtrees under a
// disabled Canvas and nested canvases that draw themselves (overrideSorting).
// Internal to the UI toolkit (batching, hit testing).
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

class Canvas;
class Graphic;
class Node;

struct GraphicVisit {
    Graphic* graphic = nullptr;
    Matrix4x4 world;             // local -> world (press scale included); drawing only
    Rect rect;                   // local rect
    float alpha = 1;             // product of the canvas groups above
    Color tint = Color::white(); // product of the transitions above
    bool blocksRaycasts = true;
};

class CanvasWalker {
public:
    enum class Purpose { Draw, Raycast };
    static void Collect(Canvas* canvas, Purpose purpose, std::vector<GraphicVisit>& out);

    // What a component is to the UI, worked out once per type (the walks
    // meet every component of every UI node every frame).
    enum class Kind { Other, Transform, RectTransform, Canvas, CanvasGroup, Graphic, MeshEffect };
    static Kind Classify(const Component* component) {
        const uint32_t index = component->typeIndex();
        if (index < known_.size() && known_[index] != kUnknown) return static_cast<Kind>(known_[index]);
        return ClassifyNew(component);
    }

private:
    static constexpr uint8_t kUnknown = 0xFF;
    static inline std::vector<uint8_t> known_; // a Kind by the component's type index, or kUnknown
    static Kind ClassifyNew(const Component* component);
    static void Visit(Node* n, const Matrix4x4& world, const Rect& rect, float alpha, Color tint, bool blocks,
                      Purpose purpose, bool isStart, std::vector<GraphicVisit>& out);
    static void VisitHitTargets(Node* n, const Rect& rect, bool blocks, bool isStart, std::vector<GraphicVisit>& out);
};
