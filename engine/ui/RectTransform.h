#pragma once
// The transform of a UI node: a rectangle placed relative to its parent's
// rectangle by anchors, a pivot, a size and an anchored position.
//
//   anchorMin, anchorMax  corners of the anchor box, as fractions of the parent rect
//   pivot                 the point the node rotates and scales around, and
//                         where its local origin lies, as a fraction of its own rect
//   sizeDelta             size beyond the anchor box (the size itself when
//                         both anchors coincide)
//   anchoredPosition      the pivot's offset from the anchor reference point
//
// These five fields are the truth; the layout is pure maths on demand:
// rect() and the world corners are computed from the parents' rects every
// time they are asked for, and the node's localPosition (x, y) follows from
// them. Code that moves a UI node through its Transform (localPosition,
// SetPosition, tweens) is honoured too: the next resolution takes that move
// over into anchoredPosition. The engine resolves every canvas at the start
// of each frame and before it draws; Transform's own getters (position(),
// TransformPoint) read localPosition, so after changing these fields and
// before reading those in the same frame call ForceUpdate() (or use the
// getters here, which always resolve first).
//
// A parent without a RectTransform counts as an empty rect at its origin, so
// anchors do nothing there and sizeDelta is the size. A root canvas in screen
// space drives its own RectTransform (size = screen / scale factor).
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Node.h"
#include "engine/scene/Transform.h"

#include <cstdint>

class Canvas;

class RectTransform : public Transform {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 anchoredPosition;

    RectTransform() { isRect_ = true; }
    const char* TypeName() const override { return "RectTransform"; }

    // The rect in local space: origin at the pivot, so x = -pivot.x * width.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }

    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);

    enum class Axis { Horizontal, Vertical };
    // Sets the size along an axis without touching the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Stretches over the whole parent (anchors 0..1, no offsets).
    void StretchToParent();

    // Corners in local and world space: bottom-left, top-left, top-right,
    // bottom-right.
    void GetLocalCorners(Vector3 (&corners)[4]) const;
    void GetWorldCorners(Vector3 (&corners)[4]);

    // Brings localPosition (and, for canvases, rotation and scale) of this
    // node and its RectTransform ancestors up to date with the layout.
    void ForceUpdate();
    // Resolves this node only, against the given parent rect (the engine's
    // tree walks pass it down). Returns the node's local matrix.
    Matrix4x4 ResolveLocal(const Rect& parentRect);
    // The same without working out the matrix.
    void ResolveLayout(const Rect& parentRect);
    // ResolveLayout, then the node's own rect (RectInParent) in one go: the
    // frame's layout pass.
    Rect LayOut(const Rect& parentRect);
    // Lays out the RectTransforms from the root down to this one, as
    // ForceUpdate does but without matrices, and returns this node's rect.
    Rect LayOutFromRoot();
    // Whether a Canvas is among this node's components; kept until the node
    // gains or loses a component.
    bool HasCanvasOnNode() const {
        // The frame's layout pass asks of every node: the kept answer in line.
        if (node && canvasCheckVersion_ == node->ancestryVersion()) return hasCanvas_;
        return FindCanvasOnNode();
    }
    // The world matrix after resolving this node and its ancestors.
    Matrix4x4 ResolvedLocalToWorld();

    // The rect this node has when its parent's rect is `parentRect`.
    Rect RectInParent(const Rect& parentRect) const;
    // The rect of this node's parent as the layout sees it.
    Rect ParentRect() const;
    // The canvas that drives this node (root screen-space canvases), if any.
    Canvas* drivingCanvas() const { return drivenBy_; }

private:
    friend class Canvas;
    static Rect RectIn(const Rect& parentRect, Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta,
                       Vector2 pivot);
    bool IsDriven() const;
    void ResolveLayout(const Rect& parentRect, bool driven);
    void ResolveLayoutInline(const Rect& parentRect, bool driven);
    bool FindCanvasOnNode() const;

    mutable uint64_t canvasCheckVersion_ = UINT64_MAX;
    mutable bool hasCanvas_ = false;

    Canvas* drivenBy_ = nullptr; // set while a Canvas on this node is alive
    bool synced_ = false;
    Vector2 syncedAnchored_;
    Vector2 syncedLocal_;
};
