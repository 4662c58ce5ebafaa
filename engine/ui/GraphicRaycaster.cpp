/*
 * Finds which graphics of a canvas lie under a screen point. RaycastCanvas collects the candidates
 * in one walk, brings the point into the local space of each and appends a result for those that
 * pass the rect, facing and shape tests. It does not look for a raycaster itself, so whether the
 * canvas takes events has to be settled through For beforehand.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/RectTransformUtility.h"

REGISTER_COMPONENT(GraphicRaycaster, ignoreReversedGraphics);

Camera* GraphicRaycaster::eventCamera() const {
    auto* c = GetComponent<Canvas>();
    return c ? c->eventCamera() : nullptr;
}

GraphicRaycaster* GraphicRaycaster::For(const Canvas* canvas) {
    if (!canvas) return nullptr;
    auto* own = canvas->GetComponent<GraphicRaycaster>();
    // The root's raycaster is tried only when the nested canvas has none. A disabled one on the
    // nested canvas still counts as its own, and the result is then nullptr.
    if (!own && !canvas->isRootCanvas()) own = canvas->rootCanvas()->GetComponent<GraphicRaycaster>();
    return own && own->isActiveAndEnabled() ? own : nullptr;
}

int GraphicRaycaster::RaycastCanvas(Canvas* canvas, Vector2 screenPoint, bool ignoreReversed, bool firstOnly,
                                    std::vector<RaycastResult>& results) {
    static std::vector<GraphicVisit> visits; // reused: hit tests allocate nothing once warmed up
    CanvasWalker::Collect(canvas, CanvasWalker::Purpose::Raycast, visits);
    Camera* cam = canvas->eventCamera();
    Vector3 viewDir = cam ? cam->transform->forward() : Vector3::forward();
    int added = 0;
    // Later visits lie on top, so walking backwards gives the topmost first and lets firstOnly
    // stop at the first hit.
    for (size_t i = visits.size(); i-- > 0;) {
        const GraphicVisit& v = visits[i];
        const Matrix4x4 world = v.graphic->transform->localToWorldMatrix(); // laid out by the walk
        Vector2 local;
        if (!RectTransformUtility::ScreenPointToLocalPoint(world, screenPoint, cam, local)) continue;
        if (!v.rect.Contains(local)) continue;
        // Edge-on graphics, where the dot product is 0, count as reversed too.
        if (ignoreReversed && Vector3::Dot(world.MultiplyVector(Vector3::forward()), viewDir) <= 0.0f)
            continue;
        if (!v.graphic->IsRaycastLocationValid(local)) continue;
        RaycastResult r;
        r.node = v.graphic->node;
        r.graphic = v.graphic;
        r.canvas = canvas;
        r.screenPosition = screenPoint;
        r.localPosition = local;
        r.worldPosition = world.MultiplyPoint3x4(Vector3(local.x, local.y, 0));
        results.push_back(r);
        ++added;
        if (firstOnly) break;
    }
    return added;
}
