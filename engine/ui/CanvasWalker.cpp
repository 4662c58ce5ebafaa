/*
 * Flattens one canvas's tree into a list of graphics, parents before children, so a later entry
 * lies on top of an earlier one. Collect gathers what the groups above the canvas impose, then
 * starts one of two recursive walks: a full one for drawing, or a lighter one for hit tests. Both
 * pass inherited state down by value, so what a node changes reaches its own subtree but not its
 * siblings. Component kinds come from a table shared by all walks and filled as types are first
 * met.
 */
#include "engine/ui/CanvasWalker.h"

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include "engine/ui/AffineMath.h"
#include "engine/ui/BaseMeshEffect.h"

#include <cstdint>
#include <utility>

namespace {
// An exact comparison: a tint that is off by the slightest amount counts as a transition.
bool IsWhite(const Color& c) {
    return c.r == 1 && c.g == 1 && c.b == 1 && c.a == 1;
}
} // namespace

// Runs the dynamic_cast chain once per type and stores the answer under the type's index, where
// Classify finds it from then on. Types that match nothing are stored as Other, so they are not
// cast again either.
CanvasWalker::Kind CanvasWalker::ClassifyNew(const Component* c) {
    std::vector<uint8_t>& known = known_;
    const uint32_t index = c->typeIndex();
    Kind kind = Kind::Other;
    if (c->IsTransform())
        kind = dynamic_cast<const RectTransform*>(c) ? Kind::RectTransform : Kind::Transform;
    else if (dynamic_cast<const Graphic*>(c))
        kind = Kind::Graphic;
    else if (dynamic_cast<const Canvas*>(c))
        kind = Kind::Canvas;
    else if (dynamic_cast<const CanvasGroup*>(c))
        kind = Kind::CanvasGroup;
    else if (dynamic_cast<const BaseMeshEffect*>(c))
        kind = Kind::MeshEffect;
    if (index == Component::kNoTypeIndex) return kind; // not attached yet: not kept
    // The gap up to the new index is filled with kUnknown, so types in between are still
    // classified when they are met.
    if (index >= known.size()) known.resize(index + 1, kUnknown);
    known[index] = static_cast<uint8_t>(kind);
    return kind;
}

// Replaces the contents of out; a null, disabled or inactive canvas leaves it empty.
void CanvasWalker::Collect(Canvas* canvas, Purpose purpose, std::vector<GraphicVisit>& out) {
    out.clear();
    if (!canvas || !canvas->isActiveAndEnabled()) return;
    Node* start = canvas->node;
    // Groups above the canvas still apply (a nested canvas inside a faded panel).
    float alpha = 1;
    bool blocks = true;
    // Starts at the parent because the walk itself applies a group on the canvas's own node.
    // Alphas of 0.5 and 0.4 above give 0.2. A group with ignoreParentGroups is counted before the
    // loop stops, so it cuts off only what is above it.
    for (Node* n = start->parentNode(); n; n = n->parentNode()) {
        auto* g = n->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        alpha *= g->alpha;
        blocks = blocks && g->blocksRaycasts;
        if (g->ignoreParentGroups) break;
    }
    auto* startRect = ComponentCast<RectTransform>(start->transform);
    if (purpose == Purpose::Raycast) {
        // A canvas without a RectTransform starts from an empty rect, and its children are laid
        // out against that.
        VisitHitTargets(start, startRect ? startRect->LayOutFromRoot() : Rect{}, blocks, true, out);
        return;
    }
    Matrix4x4 world;
    Rect rect;
    if (startRect) {
        world = startRect->ResolvedLocalToWorld();
        rect = startRect->rect();
    } else {
        world = start->transform->localToWorldMatrix();
    }
    Visit(start, world, rect, alpha, Color::white(), blocks, purpose, true, out);
}

// The hit test's walk: the same nodes, graphics and layout as the drawing
// walk, without matrices, alpha or tint.
void CanvasWalker::VisitHitTargets(Node* n, const Rect& rect, bool blocks, bool isStart,
                                   std::vector<GraphicVisit>& out) {
    // Marks where this node's graphics begin, so they can be dropped or corrected without touching
    // those of nodes visited earlier.
    const size_t firstGraphic = out.size();
    for (const auto& c : n->components()) {
        Component* comp = c.get();
        switch (Classify(comp)) {
        case Kind::Canvas: {
            auto* nested = static_cast<Canvas*>(comp);
            // Such a canvas may come after graphics on the same node, so those already listed are
            // taken back and the children are not entered. The start canvas is exempt, otherwise
            // one with overrideSorting would never list its own tree.
            if (!isStart && (!nested->enabled() || nested->overrideSorting)) {
                out.resize(firstGraphic);
                return;
            }
            break;
        }
        case Kind::CanvasGroup: {
            auto* group = static_cast<CanvasGroup*>(comp);
            if (group->enabled())
                blocks = group->ignoreParentGroups ? group->blocksRaycasts : blocks && group->blocksRaycasts;
            break;
        }
        case Kind::Graphic: {
            auto* g = static_cast<Graphic*>(comp);
            if (!g->enabled() || !g->raycastTarget || !blocks) break;
            GraphicVisit& v = out.emplace_back();
            v.graphic = g;
            v.rect = rect;
            v.blocksRaycasts = blocks;
            break;
        }
        default:
            break;
        }
    }
    // A group later on the node still counts for the graphics before it.
    for (size_t i = firstGraphic; i < out.size(); ++i) out[i].blocksRaycasts = blocks;
    // Children come after the node's own graphics and in sibling order, which keeps the list in
    // drawing order.
    for (const auto& child : n->children()) {
        Node* ch = child.get();
        if (!ch->activeSelf()) continue;
        Transform* t = ch->transform;
        const Rect childRect =
            Classify(t) == Kind::RectTransform ? static_cast<RectTransform*>(t)->LayOut(rect) : Rect{};
        VisitHitTargets(ch, childRect, blocks, false, out);
    }
}

// Computes the node's state from its components first, writes it to the node's graphics, then
// recurses. The matrix, alpha, tint and blocks left at the end are what the children inherit.
void CanvasWalker::Visit(Node* n, const Matrix4x4& nodeWorld, const Rect& rect, float alpha, Color tint,
                         bool blocks, Purpose purpose, bool isStart, std::vector<GraphicVisit>& out) {
    Matrix4x4 world = nodeWorld;
    size_t firstGraphic = out.size();
    bool pressed = false;
    float scale = 1;
    for (const auto& c : n->components()) {
        Component* comp = c.get();
        Kind kind = Classify(comp);
        if (kind == Kind::Canvas) {
            auto* nested = static_cast<Canvas*>(comp);
            if (!isStart && (!nested->enabled() || nested->overrideSorting)) {
                out.resize(firstGraphic);
                return;
            }
            continue;
        }
        if (kind == Kind::CanvasGroup) {
            auto* group = static_cast<CanvasGroup*>(comp);
            if (!group->enabled()) continue;
            alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
            blocks = group->ignoreParentGroups ? group->blocksRaycasts : blocks && group->blocksRaycasts;
            continue;
        }
        if (kind == Kind::Graphic) {
            auto* g = static_cast<Graphic*>(comp);
            if (!g->enabled()) continue;
            // Several graphics on one node multiply their transitions together, and the result
            // covers the whole node and its subtree, not just the graphic that set it.
            if (purpose == Purpose::Draw && (g->transitionScale != 1.0f || !IsWhite(g->transitionTint))) {
                pressed = true;
                scale *= g->transitionScale;
                tint = tint * g->transitionTint;
            }
            if (purpose == Purpose::Raycast && (!g->raycastTarget || !blocks)) continue;
            GraphicVisit v;
            v.graphic = g;
            out.push_back(v);
        }
    }
    // Scales about the rect's centre instead of the node's origin. With the centre at x = 50 and
    // scale 0.9, a point at x = 0 moves to (0 - 50) * 0.9 + 50 = 5, while the centre stays put.
    if (pressed && scale != 1.0f) {
        Vector3 c(rect.center().x, rect.center().y, 0);
        world =
            AffineMath::Multiply(world, Matrix4x4::Translate(c) * Matrix4x4::Scale(Vector3(scale, scale, 1)) *
                                            Matrix4x4::Translate(-c));
    }
    // Filled in only now because a group or transition on a later component also applies to
    // graphics listed before it.
    for (size_t i = firstGraphic; i < out.size(); ++i) {
        out[i].world = world;
        out[i].rect = rect;
        out[i].alpha = alpha;
        out[i].tint = tint;
        out[i].blocksRaycasts = blocks;
    }
    for (const auto& child : n->children()) {
        Node* ch = child.get();
        if (!ch->activeSelf()) continue;
        Matrix4x4 childWorld;
        Rect childRect;
        Transform* t = ch->transform;
        if (Classify(t) == Kind::RectTransform) {
            auto* rt = static_cast<RectTransform*>(t);
            childWorld = AffineMath::Multiply(world, rt->ResolveLocal(rect));
            childRect = rt->RectInParent(rect);
        } else {
            // A plain Transform has no layout: its local values are used as they are, and its
            // children see an empty rect.
            childWorld = AffineMath::Multiply(
                world, AffineMath::TRS(t->localPosition, t->localRotation, t->localScale));
        }
        Visit(ch, childWorld, childRect, alpha, tint, blocks, purpose, false, out);
    }
}
