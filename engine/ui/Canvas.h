#pragma once
// The root of a UI tree: the graphics below it are laid out, drawn and hit
// tested together.
//
//   ScreenSpaceOverlay  drawn over everything, in screen pixels; the canvas
//                       covers the screen (its size is screen / scaleFactor)
//   ScreenSpaceCamera   covers the view of worldCamera at planeDistance in
//                       front of it and is drawn after that camera's scene;
//                       without a camera it behaves as an overlay
//   WorldSpace          a rectangle in the world like any other node, drawn
//                       by every camera whose cullingMask has the canvas's
//                       layer; worldCamera is the camera pointer events use
//
// Root canvases are drawn in sortingOrder (lowest first; the order they were
// enabled among equals): the camera and world canvases of a camera right
// after it, overlay canvases after every camera. A canvas inside another is
// drawn as part of it, unless it sets overrideSorting, which gives it its
// own place by its own sortingOrder. A disabled Canvas hides its tree.
//
// The scale factor comes from a CanvasScaler on the same node when there is
// one, otherwise from `scaleFactor`.
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/render/UIDrawList.h"
#include "engine/scene/Component.h"

#include <vector>

class CanvasScaler;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;
    int sortingOrder = 0;
    bool overrideSorting = false;
    float scaleFactor = 1.0f;              // used without a CanvasScaler; a scaler writes it
    float referencePixelsPerUnit = 100.0f; // sprite pixels per canvas unit at scale 1

    // No enabled canvas above it.
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The render mode that applies (the root's; a camera canvas without a
    // camera is an overlay).
    RenderMode effectiveRenderMode() const;
    // The camera that draws it and that pointer events go through: nullptr
    // for overlays; for world canvases worldCamera, or the main camera.
    Camera* eventCamera() const;
    // Whether this canvas makes its own draw list (root, or overrideSorting).
    bool drawsOwnList() const;
    int effectiveSortingOrder() const;

    // Size in pixels of what a screen-space canvas covers, and in canvas units.
    Vector2 pixelSize() const;
    Vector2 canvasSize() const;
    // The scale factor in effect (the scaler's when there is one).
    float EffectiveScaleFactor() const;

    // Built by BuildDrawList (the engine does it once a frame before drawing).
    const UIDrawList& drawList() const { return drawList_; }
    void BuildDrawList();
    // Graphic meshes rebuilt by the last BuildDrawList (tests, benchmarks).
    int lastRebuildCount() const { return lastRebuilds_; }

    // Every enabled canvas, in the order they were enabled.
    static const std::vector<Canvas*>& allCanvases();
    // The canvases that make draw lists, in drawing order (first drawn first).
    static void GetDrawOrder(std::vector<Canvas*>& out);
    // Resolves the layout of every canvas now.
    static void ForceUpdateCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class RectTransform;
    bool DrivesRectTransform() const;
    // The Canvas on the nearest ancestor that has one, enabled or not
    // (kept until the ancestry changes).
    Canvas* ParentCanvas() const;
    CanvasScaler* Scaler() const;
    // EffectiveScaleFactor of this root canvas when its pixelSize() is `px`.
    float RootScaleFactor(Vector2 px) const;
    void PlaceRoot(RectTransform& rt);
    void AttachToRect();

    // What the last PlaceRoot was worked out from and what it wrote: while
    // all of it is the same, placing again would write the same values.
    struct Placement {
        bool valid = false;
        // Inputs: the scale, the pixel size, the mode, the camera (its kept
        // world values, viewport and projection) and the parent's world.
        float scale = 0;
        Vector2 pixels;
        RenderMode mode = RenderMode::ScreenSpaceOverlay;
        const Camera* camera = nullptr;
        uint64_t cameraStamp = 0;
        Rect cameraRect;
        bool orthographic = false;
        float orthographicSize = 0, fieldOfView = 0, planeDistance = 0;
        uint64_t parentStamp = 0;
        // Outputs: the canvas's size (pixels / scale) and the RectTransform's fields as placed.
        Vector2 size;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Vector3 localPosition, localScale;
        Quaternion localRotation;
    };
    Placement placed_;

    UIDrawList drawList_;
    int lastRebuilds_ = 0;
    mutable uint64_t ancestryVersion_ = 0; // of node when the two below were found
    mutable Canvas* parentCanvas_ = nullptr;
    mutable CanvasScaler* scaler_ = nullptr;
};
