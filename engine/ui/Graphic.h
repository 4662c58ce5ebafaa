#pragma once
// Base of everything a canvas draws (Image, RawImage, Text): a colour, a
// mesh built in the node's local space, and whether pointer events may hit
// it (raycastTarget). A graphic shows when its node is active under an
// enabled Canvas; it is hit only if its canvas has an enabled
// GraphicRaycaster (see EventSystem).
//
// The mesh is rebuilt only when something it depends on changed (rect,
// colour, sprite, text, fill, mesh effects such as Shadow or Outline): each
// frame the graphic compares a small snapshot of those values with the one
// it last built from. Derived graphics add their own values in AppendState
// and build their quads in OnPopulateMesh.
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/UIDrawList.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

class Canvas;
class RectTransform;
class Texture;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The nearest enabled canvas at or above this node, or nullptr.
    Canvas* canvas() const;

    // The texture the mesh samples (nullptr: plain white).
    virtual const Texture* mainTexture() const { return nullptr; }
    // Whether mainTexture holds distances (text) rather than colours.
    virtual bool usesDistanceField() const { return false; }
    // For distance-field graphics: an outline the shader draws around the
    // glyphs (width in atlas alpha, 0..0.5). False: none.
    virtual bool DistanceFieldOutline(float& /*width*/, Color& /*color*/) { return false; }
    // After the rectangle test: whether a point (local space) really hits.
    virtual bool IsRaycastLocationValid(Vector2 /*localPoint*/) const { return true; }

    // The mesh in local space: quads of four vertices (counter-clockwise from
    // bottom-left), rebuilt first if anything changed.
    const std::vector<UIVertex>& GetMesh();
    // The same for a rect the caller already knows, drawn by `canvas` (the
    // canvas walks pass both).
    const std::vector<UIVertex>& GetMesh(const Rect& rect, const Canvas* canvas = nullptr);
    // Forces a rebuild at the next GetMesh.
    void SetVerticesDirty() { dirty_ = true; }
    // How many times the mesh was built (tests, benchmarks).
    int meshBuildCount() const { return buildCount_; }

    // Press and disabled feedback, set by the Selectable that targets this
    // graphic: applied when drawing to this node and everything below it
    // (scale about the rect's centre; colour multiplied).
    float transitionScale = 1.0f;
    Color transitionTint = Color::white();

    // A graphic lives on a RectTransform: one is put in place when its node
    // has a plain transform.
    void Awake() override;

protected:
    // Appends the values the mesh depends on (besides rect, colour and
    // effects) to `state`.
    virtual void AppendState(std::string& state) const;
    // Builds the quads for `rect` (local space).
    virtual void OnPopulateMesh(std::vector<UIVertex>& quads, const Rect& rect);

    // Helpers for derived graphics.
    static void AddQuad(std::vector<UIVertex>& quads, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax,
                        Color32 c);
    static void AddQuad(std::vector<UIVertex>& quads, const Vector2 (&pos)[4], const Vector2 (&uv)[4],
                        Color32 c);
    template <typename T> static void Append(std::string& state, const T& value) {
        state.append(reinterpret_cast<const char*>(&value), sizeof(T));
    }
    static Color32 ToColor32(Color c);

    // The canvas drawing this graphic while its mesh is being built, or nullptr.
    const Canvas* drawingCanvas_ = nullptr;

private:
    const std::vector<UIVertex>& BuildMesh(const Rect& rect);
    std::vector<UIVertex> mesh_;
    std::string state_, scratch_;
    bool dirty_ = true;
    int buildCount_ = 0;
};
