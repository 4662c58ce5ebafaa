/*
 * Switches a window's canvas, hit tester, layer and node together, and raises a canvas by enabling
 * it afresh.
 */
#include "game/ui/UICanvas.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/scene/Layers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/ui/BaseUI.h"
#include "game/ui/UI.h"

REGISTER_COMPONENT(UICanvas, canvas, graphicRaycaster, bg, layer, baseUI);

void UICanvas::ShowActive(bool isShow_) {
    isShow = isShow_;
    if (graphicRaycaster) graphicRaycaster->SetEnabled(isShow);
    node->layer = LayerMask::NameToLayer(isShow ? "UI" : "Default");
    if (canvas) canvas->SetEnabled(isShow);
    node->SetActive(isShow);
    // A popup shown or hidden changes which one shows its backdrop.
    if (bg && layer >= UILayer::NORMALPLUS)
        if (UI* ui = UI::Current()) ui->RefreshPopups();
}

void UICanvas::BringToFront() {
    // A disabled canvas is left alone, because the off-and-on below would end with a hidden
    // window's canvas enabled.
    if (!canvas || !canvas->enabled()) return;
    canvas->SetEnabled(false);
    canvas->SetEnabled(true);
}
