#pragma once
// The canvas the window manager wraps around each window: the canvas, its
// hit tester (enabled only while shown), the optional backdrop, the layer,
// and the window itself.
#include "game/core/BaseMonBehaviour.h"
#include "game/ui/UILayer.h"

class BaseUI;
class Canvas;
class GraphicRaycaster;

class UICanvas : public BaseMonBehaviour {
public:
    Ref<Canvas> canvas;
    Ref<GraphicRaycaster> graphicRaycaster;
    Ref<Node> bg;
    UILayer layer = UILayer::NONE;
    Ref<BaseUI> baseUI;
    bool isShow = false;

    // Shows or hides the window: hit tester, render layer ("UI" when shown,
    // "Default" when hidden), canvas and node follow isShow.
    void ShowActive(bool isShow);
    // Draws this canvas over the others of its layer (they draw in the order
    // they were enabled).
    void BringToFront();
};
