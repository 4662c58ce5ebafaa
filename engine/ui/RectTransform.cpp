/*
 * Computes UI rects from the parents' rects and writes the resulting pivot position into
 * localPosition. Reading rect() climbs the parents on each call, while LayOut, ResolveLocal and
 * the world-space getters go through ResolveLayoutInline, which does the writing. LayOutDownTo
 * recurses to the root first and lays out on the way back, so each node gets its parent's fresh
 * rect; ResolveWorld asks for the matrix only after that. The synced fields keep the last result,
 * so that the next resolution can recognise a move made from outside.
 */
#include "engine/ui/RectTransform.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/scene/Node.h"
#include "engine/ui/AffineMath.h"
#include "engine/ui/Canvas.h"

#include <cstring>

REGISTER_COMPONENT(RectTransform, anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition);

namespace {
// Bit-exact comparison: tells "someone wrote this" from "this is what we wrote".
bool Same(Vector2 a, Vector2 b) {
    // A tolerance here would lose very small moves, such as the first steps of a slow tween.
    return std::memcmp(&a, &b, sizeof(Vector2)) == 0;
}

Matrix4x4 LocalTRS(const Transform* t) {
    return AffineMath::TRS(t->localPosition, t->localRotation, t->localScale);
}

// The rect of `t` with every RectTransform from the root down laid out
// (plain transforms count as empty rects at their origin).
Rect LayOutDownTo(Transform* t) {
    Rect parentRect;
    if (Transform* p = t->parent()) parentRect = LayOutDownTo(p);
    return t->isRectTransform() ? static_cast<RectTransform*>(t)->LayOut(parentRect) : Rect{};
}

// World matrix of `t` with every RectTransform on the way resolved; `outRect`
// receives t's rect (empty for plain transforms). Laying out only writes the
// local fields, so the kept world matrices above stay valid wherever the
// layout did not move anything.
Matrix4x4 ResolveWorld(Transform* t, Rect& outRect) {
    outRect = LayOutDownTo(t);
    return t->localToWorldMatrix();
}
} // namespace

// The rect's origin is the pivot, so its position in the parent plays no part. With a parent 400
// wide, anchors 0.25 to 0.75, sizeDelta 20 and pivot 0.5, the width is 220 and x is -110.
Rect RectTransform::RectIn(const Rect& parentRect, Vector2 aMin, Vector2 aMax, Vector2 sd, Vector2 pv) {
    float w = parentRect.width * (aMax.x - aMin.x) + sd.x;
    float h = parentRect.height * (aMax.y - aMin.y) + sd.y;
    return Rect(-pv.x * w, -pv.y * h, w, h);
}

bool RectTransform::IsDriven() const {
    return drivenBy_ && drivenBy_->DrivesRectTransform();
}

Rect RectTransform::ParentRect() const {
    Transform* p = parent();
    return p && p->isRectTransform() ? static_cast<RectTransform*>(p)->rect() : Rect{};
}

// A driven node takes its size from the canvas, so the climb through the parents is skipped.
Rect RectTransform::rect() const {
    return RectInParent(IsDriven() ? Rect{} : ParentRect());
}

Rect RectTransform::RectInParent(const Rect& parentRect) const {
    if (IsDriven()) {
        Vector2 s = drivenBy_->canvasSize();
        return Rect(-0.5f * s.x, -0.5f * s.y, s.x, s.y);
    }
    return RectIn(parentRect, anchorMin, anchorMax, sizeDelta, pivot);
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition - Vector2::Scale(sizeDelta, pivot);
}
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition + Vector2::Scale(sizeDelta, Vector2::one() - pivot);
}

// Moves one corner and keeps the opposite one. With pivot 0.5, size 100 and position 0, moving
// offsetMin from -50 to -30 gives size 80 and position 10, so offsetMax stays 50. The offset must
// be taken before either field changes.
void RectTransform::SetOffsetMin(Vector2 value) {
    Vector2 offset = value - offsetMin();
    sizeDelta -= offset;
    anchoredPosition += Vector2::Scale(offset, Vector2::one() - pivot);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 offset = value - offsetMax();
    sizeDelta += offset;
    anchoredPosition += Vector2::Scale(offset, pivot);
}

// Takes off the part the anchors already supply: for a size of 300 in a parent 400 wide with
// anchors 0 to 1, sizeDelta.x becomes -100.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect pr = ParentRect();
    if (axis == Axis::Horizontal)
        sizeDelta.x = size - pr.width * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - pr.height * (anchorMax.y - anchorMin.y);
}

void RectTransform::StretchToParent() {
    anchorMin = Vector2::zero();
    anchorMax = Vector2::one();
    sizeDelta = Vector2::zero();
    anchoredPosition = Vector2::zero();
}

void RectTransform::GetLocalCorners(Vector3 (&corners)[4]) const {
    Rect r = rect();
    corners[0] = Vector3(r.xMin(), r.yMin(), 0);
    corners[1] = Vector3(r.xMin(), r.yMax(), 0);
    corners[2] = Vector3(r.xMax(), r.yMax(), 0);
    corners[3] = Vector3(r.xMax(), r.yMin(), 0);
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) {
    Rect r;
    Matrix4x4 m = ResolveWorld(this, r);
    corners[0] = m.MultiplyPoint3x4(Vector3(r.xMin(), r.yMin(), 0));
    corners[1] = m.MultiplyPoint3x4(Vector3(r.xMin(), r.yMax(), 0));
    corners[2] = m.MultiplyPoint3x4(Vector3(r.xMax(), r.yMax(), 0));
    corners[3] = m.MultiplyPoint3x4(Vector3(r.xMax(), r.yMin(), 0));
}

void RectTransform::ForceUpdate() {
    ResolvedLocalToWorld();
}

Matrix4x4 RectTransform::ResolvedLocalToWorld() {
    Rect r;
    return ResolveWorld(this, r);
}

Matrix4x4 RectTransform::ResolveLocal(const Rect& parentRect) {
    ResolveLayout(parentRect);
    return LocalTRS(this);
}

void RectTransform::ResolveLayout(const Rect& parentRect) { ResolveLayout(parentRect, IsDriven()); }

Rect RectTransform::LayOut(const Rect& parentRect) {
    const bool driven = IsDriven();
    ResolveLayoutInline(parentRect, driven);
    if (driven) {
        // Placing the root just worked out its size (canvasSize()).
        Vector2 s = drivenBy_->placed_.size;
        return Rect(-0.5f * s.x, -0.5f * s.y, s.x, s.y);
    }
    return RectIn(parentRect, anchorMin, anchorMax, sizeDelta, pivot);
}

Rect RectTransform::LayOutFromRoot() { return LayOutDownTo(this); }

// Without a node it answers false and leaves the version alone, so the question is asked again
// once there is one.
bool RectTransform::FindCanvasOnNode() const {
    if (!node) return false;
    hasCanvas_ = false;
    for (const auto& c : node->components())
        if (ComponentCast<Canvas>(c.get())) hasCanvas_ = true;
    canvasCheckVersion_ = node->ancestryVersion();
    return hasCanvas_;
}

void RectTransform::ResolveLayout(const Rect& parentRect, bool driven) { ResolveLayoutInline(parentRect, driven); }

// The frame's layout pass runs this for every visible UI node.
inline void RectTransform::ResolveLayoutInline(const Rect& parentRect, bool driven) {
    if (driven) {
        drivenBy_->PlaceRoot(*this);
    } else {
        // The anchor reference point in the parent's space, from which anchoredPosition is
        // measured. A parent rect with x = -200 and width 400, anchors 0 to 1 and pivot 0.25 gives
        // -200 + 400 * 0.25 = -100.
        Vector2 ref{parentRect.x + parentRect.width * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x),
                    parentRect.y + parentRect.height * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y)};
        // If both anchoredPosition and localPosition changed since the last resolution,
        // anchoredPosition wins and the outside move is overwritten. If only localPosition
        // changed, say to 25 with the reference at 10, anchoredPosition becomes 15.
        Vector2 local{localPosition.x, localPosition.y};
        // Moved through the Transform since the last resolution: keep the move.
        if (synced_ && Same(anchoredPosition, syncedAnchored_) && !Same(local, syncedLocal_))
            anchoredPosition = local - ref;
        localPosition.x = ref.x + anchoredPosition.x;
        localPosition.y = ref.y + anchoredPosition.y;
    }
    // Record this after the position is written; otherwise the next resolution would take the
    // layout's own result for an outside move.
    synced_ = true;
    syncedAnchored_ = anchoredPosition;
    syncedLocal_ = Vector2{localPosition.x, localPosition.y};
}
