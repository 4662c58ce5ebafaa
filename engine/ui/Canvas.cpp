#include "engine/ui/Canvas.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/AffineMath.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

REGISTER_ENUM(RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace);
REGISTER_COMPONENT(Canvas, renderMode, worldCamera, planeDistance, sortingOrder, overrideSorting, scaleFactor,
                   referencePixelsPerUnit);

namespace {
std::vector<Canvas*>& Live() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

Color32 Multiply(Color32 c, const Color& tint, float alpha) {
    auto ch = [](float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
    return Color32(ch(c.r / 255.0f * tint.r), ch(c.g / 255.0f * tint.g), ch(c.b / 255.0f * tint.b),
                   ch(c.a / 255.0f * tint.a * alpha));
}
} // namespace

const std::vector<Canvas*>& Canvas::allCanvases() {
    return Live();
}

void Canvas::Awake() {
    AttachToRect();
}

void Canvas::OnEnable() {
    AttachToRect();
    Live().push_back(this);
}

void Canvas::OnDisable() {
    auto& l = Live();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

void Canvas::OnDestroy() {
    if (auto* rt = ComponentCast<RectTransform>(transform); rt && rt->drivenBy_ == this)
        rt->drivenBy_ = nullptr;
}

// A canvas lives on a RectTransform; one is put in place when the node has
// a plain transform.
void Canvas::AttachToRect() {
    auto* rt = ComponentCast<RectTransform>(transform);
    if (!rt) rt = node->AddComponent<RectTransform>();
    rt->drivenBy_ = this;
    rt->ForceUpdate(); // placed at once, not only from the next frame
}

Canvas* Canvas::ParentCanvas() const {
    if (!node) return nullptr;
    if (ancestryVersion_ != node->ancestryVersion()) {
        parentCanvas_ = nullptr;
        for (const Node* n = node->parentNode(); n && !parentCanvas_; n = n->parentNode())
            parentCanvas_ = n->GetComponent<Canvas>();
        scaler_ = node->GetComponent<CanvasScaler>();
        ancestryVersion_ = node->ancestryVersion();
    }
    return parentCanvas_;
}

CanvasScaler* Canvas::Scaler() const {
    ParentCanvas(); // brings both up to date
    return scaler_;
}

bool Canvas::isRootCanvas() const {
    for (const Canvas* c = ParentCanvas(); c; c = c->ParentCanvas())
        if (c->enabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (const Canvas* c = ParentCanvas(); c; c = c->ParentCanvas())
        if (c->enabled()) root = c;
    return const_cast<Canvas*>(root);
}

RenderMode Canvas::effectiveRenderMode() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceCamera && !root->worldCamera)
        return RenderMode::ScreenSpaceOverlay;
    return root->renderMode;
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    switch (effectiveRenderMode()) {
    case RenderMode::ScreenSpaceOverlay:
        return nullptr;
    case RenderMode::ScreenSpaceCamera:
        return root->worldCamera.get();
    case RenderMode::WorldSpace:
        return root->worldCamera ? root->worldCamera.get() : Camera::main();
    }
    return nullptr;
}

bool Canvas::drawsOwnList() const {
    return isRootCanvas() || overrideSorting;
}

int Canvas::effectiveSortingOrder() const {
    if (overrideSorting || isRootCanvas()) return sortingOrder;
    return rootCanvas()->sortingOrder;
}

bool Canvas::DrivesRectTransform() const {
    return isRootCanvas() && effectiveRenderMode() != RenderMode::WorldSpace;
}

Vector2 Canvas::pixelSize() const {
    if (effectiveRenderMode() == RenderMode::ScreenSpaceCamera) {
        // pixelWidth() and pixelHeight() in one look at the viewport.
        const Rect r = rootCanvas()->worldCamera->pixelRect();
        return Vector2(static_cast<float>(static_cast<int>(r.width + 0.5f)),
                       static_cast<float>(static_cast<int>(r.height + 0.5f)));
    }
    return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

float Canvas::EffectiveScaleFactor() const {
    const Canvas* root = rootCanvas();
    if (root != this) return root->EffectiveScaleFactor();
    if (effectiveRenderMode() == RenderMode::WorldSpace) return 1.0f;
    if (CanvasScaler* scaler = Scaler(); scaler && scaler->enabled()) {
        float s = scaler->ComputeScaleFactor(pixelSize());
        return s > 0 && std::isfinite(s) ? s : 1.0f;
    }
    return scaleFactor > 0 ? scaleFactor : 1.0f;
}

float Canvas::RootScaleFactor(Vector2 px) const {
    if (effectiveRenderMode() == RenderMode::WorldSpace) return 1.0f;
    if (CanvasScaler* scaler = Scaler(); scaler && scaler->enabled()) {
        float s = scaler->ComputeScaleFactor(px);
        return s > 0 && std::isfinite(s) ? s : 1.0f;
    }
    return scaleFactor > 0 ? scaleFactor : 1.0f;
}

// Every rect of a screen-space canvas starts here: the pixel size is worked
// out once for both the size and the scale (a canvas covers what its root
// covers, so the root's scale at this size is the one in effect).
Vector2 Canvas::canvasSize() const {
    const Vector2 px = pixelSize();
    return px / rootCanvas()->RootScaleFactor(px);
}

namespace {
template <typename T> bool SameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }
} // namespace

// Runs whenever a layout walk passes the root (several times a frame), so
// it first checks whether anything it reads or wrote has changed.
void Canvas::PlaceRoot(RectTransform& rt) {
    // Only a root canvas drives its RectTransform: its own scale is the one in effect.
    const RenderMode mode = effectiveRenderMode();
    const Camera* cam = mode == RenderMode::ScreenSpaceCamera ? worldCamera.get() : nullptr;
    Rect pr;
    Vector2 px;
    if (cam) {
        pr = cam->pixelRect();
        px = Vector2(static_cast<float>(static_cast<int>(pr.width + 0.5f)),
                     static_cast<float>(static_cast<int>(pr.height + 0.5f)));
    } else {
        px = pixelSize();
    }
    const float s = RootScaleFactor(px);
    if (Scaler()) scaleFactor = s;
    Transform* p = rt.parent();

    Placement in;
    in.valid = true;
    in.scale = s;
    in.pixels = px;
    in.mode = mode;
    in.camera = cam;
    if (cam) {
        in.cameraStamp = cam->transform->worldStamp();
        in.cameraRect = pr;
        in.orthographic = cam->orthographic;
        in.orthographicSize = cam->orthographicSize;
        in.fieldOfView = cam->fieldOfView;
        in.planeDistance = planeDistance;
    }
    in.parentStamp = p ? p->worldStamp() : 0;
    const Placement& last = placed_;
    if (last.valid && SameBits(last.scale, in.scale) && SameBits(last.pixels, in.pixels) && last.mode == in.mode &&
        last.camera == in.camera && last.cameraStamp == in.cameraStamp && SameBits(last.cameraRect, in.cameraRect) &&
        last.orthographic == in.orthographic && SameBits(last.orthographicSize, in.orthographicSize) &&
        SameBits(last.fieldOfView, in.fieldOfView) && SameBits(last.planeDistance, in.planeDistance) &&
        last.parentStamp == in.parentStamp && SameBits(last.anchorMin, rt.anchorMin) &&
        SameBits(last.anchorMax, rt.anchorMax) && SameBits(last.pivot, rt.pivot) &&
        SameBits(last.sizeDelta, rt.sizeDelta) && SameBits(last.anchoredPosition, rt.anchoredPosition) &&
        SameBits(last.localPosition, rt.localPosition) && SameBits(last.localRotation, rt.localRotation) &&
        SameBits(last.localScale, rt.localScale))
        return;

    rt.anchorMin = Vector2::zero();
    rt.anchorMax = Vector2::zero();
    rt.pivot = Vector2(0.5f, 0.5f);
    rt.sizeDelta = px / s;
    Vector3 worldPos(px.x * 0.5f, px.y * 0.5f, 0);
    Quaternion worldRot = Quaternion::identity();
    float worldScale = s;
    if (cam) {
        worldRot = cam->transform->rotation();
        // The canvas covers the camera's view at planeDistance, centred on it.
        worldPos =
            cam->ScreenToWorldPoint(Vector3(pr.x + pr.width * 0.5f, pr.y + pr.height * 0.5f, planeDistance));
        float viewHeight = cam->orthographic
                               ? 2.0f * cam->orthographicSize
                               : 2.0f * planeDistance * std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad);
        worldScale = viewHeight / std::max(1.0f, px.y) * s;
    }
    rt.SetPosition(worldPos);
    rt.SetRotation(worldRot);
    Vector3 ps = p ? p->lossyScale() : Vector3::one();
    rt.localScale =
        Vector3(ps.x != 0 ? worldScale / ps.x : worldScale, ps.y != 0 ? worldScale / ps.y : worldScale,
                ps.z != 0 ? worldScale / ps.z : worldScale);
    rt.anchoredPosition = Vector2(rt.localPosition.x, rt.localPosition.y);

    in.size = px / s;
    in.anchorMin = rt.anchorMin;
    in.anchorMax = rt.anchorMax;
    in.pivot = rt.pivot;
    in.sizeDelta = rt.sizeDelta;
    in.anchoredPosition = rt.anchoredPosition;
    in.localPosition = rt.localPosition;
    in.localRotation = rt.localRotation;
    in.localScale = rt.localScale;
    placed_ = in;
}

void Canvas::GetDrawOrder(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : Live())
        if (c->drawsOwnList() && c->node->activeInHierarchy()) out.push_back(c);
    // Camera and world canvases first, by their camera's depth, then
    // overlays; by sorting order within each; enable order among equals.
    // (Insertion sort: stable, allocates nothing, and canvases are few.)
    auto before = [](const Canvas* a, const Canvas* b) {
        bool oa = a->effectiveRenderMode() == RenderMode::ScreenSpaceOverlay;
        bool ob = b->effectiveRenderMode() == RenderMode::ScreenSpaceOverlay;
        if (oa != ob) return !oa;
        if (!oa) {
            const Camera* ca = a->eventCamera();
            const Camera* cb = b->eventCamera();
            float da = ca ? ca->depth : 0.0f, db = cb ? cb->depth : 0.0f;
            if (da != db) return da < db;
        }
        return a->effectiveSortingOrder() < b->effectiveSortingOrder();
    };
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && before(out[j], out[j - 1]); --j)
            std::swap(out[j], out[j - 1]);
}

namespace {
// Lays out the nodes below `n`, whose rect is `rect`, as the canvas walks
// do, without their matrices: inactive nodes are skipped, and below a nested
// canvas that is switched off or draws itself it is its own walk's turn.
void LayOutBelow(const Node* n, const Rect& rect) {
    for (const auto& child : n->children()) {
        const Node* ch = child.get();
        if (!ch->activeSelf()) continue;
        Rect childRect;
        // Canvases sit on RectTransforms (a canvas puts one in place), and
        // the RectTransform knows whether its node has one.
        bool mayHoldCanvas = true;
        if (ch->transform->isRectTransform()) {
            auto* rt = static_cast<RectTransform*>(ch->transform);
            childRect = rt->LayOut(rect);
            mayHoldCanvas = rt->HasCanvasOnNode();
        }
        bool ownWalk = false;
        if (mayHoldCanvas)
            for (const auto& c : ch->components())
                if (CanvasWalker::Classify(c.get()) == CanvasWalker::Kind::Canvas) {
                    auto* nested = static_cast<const Canvas*>(c.get());
                    ownWalk = ownWalk || !nested->enabled() || nested->overrideSorting;
                }
        if (!ownWalk) LayOutBelow(ch, childRect);
    }
}
} // namespace

// Brings the layout (localPosition of every UI node) up to date; the engine
// does it at the start of each frame, so that Transform's getters read
// where UI nodes are after code changed their RectTransform fields. Those
// fields are plain data with nothing to tell of a change, so every visible
// node is laid out again: a cheap pass, with no matrices and no graphics.
void Canvas::ForceUpdateCanvases() {
    static std::vector<Canvas*> order; // reused: allocates nothing once warmed up
    GetDrawOrder(order);
    for (Canvas* c : order) {
        Rect rect;
        if (c->transform->isRectTransform()) rect = static_cast<RectTransform*>(c->transform)->LayOutFromRoot();
        LayOutBelow(c->node, rect);
    }
}

void Canvas::BuildDrawList() {
    static std::vector<GraphicVisit> visits; // reused: drawing allocates nothing once warmed up
    lastRebuilds_ = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        int resizesBefore = Font::atlasResizes();
        drawList_.Clear();
        RenderMode mode = effectiveRenderMode();
        if (mode == RenderMode::ScreenSpaceOverlay) {
            Vector2 px = pixelSize();
            drawList_.viewProjection = Matrix4x4::Ortho(0, px.x, 0, px.y, -10000.0f, 10000.0f);
        } else if (Camera* cam = eventCamera()) {
            drawList_.viewProjection = cam->projectionMatrix() * cam->worldToCameraMatrix();
        }
        CanvasWalker::Collect(this, CanvasWalker::Purpose::Draw, visits);
        for (const GraphicVisit& v : visits) {
            float alpha = v.alpha * v.tint.a;
            if (alpha <= 0.0f) continue;
            Graphic* g = v.graphic;
            int builds = g->meshBuildCount();
            const std::vector<UIVertex>& mesh = g->GetMesh(v.rect, this);
            lastRebuilds_ += g->meshBuildCount() - builds;
            const Texture* tex = g->mainTexture();
            bool distance = g->usesDistanceField();
            float outlineWidth = 0;
            Color outlineColor;
            bool outlined = distance && g->DistanceFieldOutline(outlineWidth, outlineColor);
            Color32 outline32 =
                outlined ? Multiply(Color32(255, 255, 255, 255), outlineColor * v.tint, v.alpha) : Color32();
            bool plain = alpha >= 1.0f && v.tint.r == 1 && v.tint.g == 1 && v.tint.b == 1;
            for (size_t i = 0; i + 3 < mesh.size(); i += 4) {
                UIVertex q[4];
                for (int k = 0; k < 4; ++k) {
                    const UIVertex& src = mesh[i + static_cast<size_t>(k)];
                    q[k].position = AffineMath::TransformPoint(v.world, src.position);
                    q[k].uv = src.uv;
                    q[k].color = plain ? src.color : Multiply(src.color, v.tint, v.alpha);
                }
                if (outlined)
                    drawList_.AddOutlinedQuad(q, tex, outlineWidth, outline32);
                else
                    drawList_.AddQuad(q, tex, distance);
            }
        }
        // A text that grew a font atlas moved the texture coordinates of the
        // texts drawn before it: build once more so they all agree.
        if (Font::atlasResizes() == resizesBefore) break;
    }
}
