/*
 * Builds UI node trees on a screen of fixed size and sends clicks into them. A test makes a
 * canvas, hangs graphics below its transform with MakeGraphic, which places them through MakeRect,
 * and makes an EventSystem before it clicks. The Near overloads compare positions with a tolerance
 * and print both values on failure.
 */
#pragma once
// A fresh engine with a 750 x 1334 screen, the staged assets, and helpers
// to build UI trees and tap on them.
#include "support/EngineFixture.h"

#include "engine/assets/Resources.h"
#include "engine/input/InputInjector.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

class UITest : public EngineTest {
protected:
    void SetUp() override {
        // The base comes first, so that the resolution and asset root apply to the fresh engine. A
        // test may set another root afterwards.
        EngineTest::SetUp();
        Screen::SetResolution(750, 1334);
        Resources::SetRoot(BULWARK_TEST_ASSETS);
    }

    // A root canvas (overlay unless a camera is given) with a raycaster.
    Canvas* MakeCanvas(const char* name = "Canvas", int sortingOrder = 0, Camera* camera = nullptr,
                       bool raycaster = true) {
        Node* n = Node::Create(name);
        n->AddComponent<RectTransform>();
        auto* c = n->AddComponent<Canvas>();
        c->sortingOrder = sortingOrder;
        if (camera) {
            c->renderMode = RenderMode::ScreenSpaceCamera;
            c->worldCamera = camera;
        }
        if (raycaster) n->AddComponent<GraphicRaycaster>();
        return c;
    }

    static RectTransform* MakeRect(Transform* parent, const char* name, Vector2 anchoredPosition,
                                   Vector2 size, Vector2 anchor = {0.5f, 0.5f}) {
        Node* n = Node::Create(name, parent);
        auto* rt = n->AddComponent<RectTransform>();
        // With both anchors at one point, sizeDelta is the size itself and anchoredPosition the
        // offset from that point. Callers that want a stretched rect move the anchors apart
        // afterwards; sizeDelta then adds to the stretched span.
        rt->anchorMin = rt->anchorMax = anchor;
        rt->anchoredPosition = anchoredPosition;
        rt->sizeDelta = size;
        return rt;
    }

    template <typename T = Image>
    static T* MakeGraphic(Transform* parent, const char* name, Vector2 anchoredPosition, Vector2 size,
                          Vector2 anchor = {0.5f, 0.5f}) {
        return MakeRect(parent, name, anchoredPosition, size, anchor)->node->template AddComponent<T>();
    }

    static EventSystem* MakeEventSystem() { return Node::Create("EventSystem")->AddComponent<EventSystem>(); }

    // Screen position of a rect's centre (overlay canvases: world = screen).
    static Vector2 Centre(RectTransform* rt) {
        Vector3 c[4];
        // Corners 0 and 2 are opposite, so their midpoint is the centre: (275, 0) and (475, 200)
        // give (375, 100).
        rt->GetWorldCorners(c);
        return Vector2((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f);
    }

    void Click(Vector2 p) {
        InputInjector::MouseClick(p);
        // Runs the frame that handles the click, so callers can check its effect on return.
        Step();
    }
};

// EXPECT_TRUE(Near(a, b)) << "why";
inline ::testing::AssertionResult Near(Vector3 a, Vector3 b, float eps = 1e-3f) {
    // Each axis is compared alone, so points 0.001 apart on all three still pass at the default
    // eps. A NaN fails, as its comparisons are false.
    if (std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not within "
                                         << eps << " of (" << b.x << ", " << b.y << ", " << b.z << ")";
}
inline ::testing::AssertionResult Near(Vector2 a, Vector2 b, float eps = 1e-3f) {
    return Near(Vector3(a), Vector3(b), eps);
}
