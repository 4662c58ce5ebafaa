/*
 * Refreshes the frame rate label on each update, keeps a list of debug actions and computes where
 * their buttons go.
 */
#include "game/ui/UIFPS.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Format.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/ResolutionManager.h"

REGISTER_COMPONENT(UIFPS, BASE_UI_FIELDS, isOpen, isHide, initPosX, initPosY, width, height, lb_fps,
                   btn_open);

void UIFPS::Awake() {
    BaseUI::Awake();
    fontSize = 30;
    if (lb_fps) lb_fps->fontSize = fontSize;
}

void UIFPS::OnShow(const FormArgs&) {
    // Each show starts with an empty list, so entries have to be added with AddGMInfo after the
    // window is shown.
    list.clear();
}

void UIFPS::OnUpdate() {
    float fps = 0.0f;
    if (ResolutionManager* watchdog = ResolutionManager::Current()) fps = watchdog->FPS();
    fpsText = "FPS: " + FormatNumber(fps, "0.0");
    if (lb_fps) {
        lb_fps->node->SetActive(!isHide);
        lb_fps->text = fpsText;
    }
    if (btn_open) btn_open->node->SetActive(!isOpen);
}

void UIFPS::OnClick(const std::string& name) {
    if (name == "btn_open")
        isOpen = true;
    else
        BaseUI::OnClick(name);
}

void UIFPS::AddGMInfo(std::function<void()> callBack, const std::string& content) {
    list.push_back({content, std::move(callBack)});
}

Rect UIFPS::ButtonRect(int index, int screenHeight, int initPosX_, int initPosY_, int width_, int height_) {
    // With a screen height of 700, initPosY 0 and height 70, n is 9. Index 9 stays in the first
    // column at y 630; index 10 gives k 1 and row 1, which with initPosX 40 and width 240 is x
    // 280, y 70. A height of zero or less skips the division and uses 1.
    int n = height_ > 0 ? (screenHeight - initPosY_) / height_ - 1 : 1;
    int offsetX = 0;
    if (n > 0 && index > n) {
        int k = index / n;
        offsetX = k * width_;
        index -= k * n;
    }
    return Rect(static_cast<float>(initPosX_ + offsetX), static_cast<float>(initPosY_ + index * height_),
                static_cast<float>(width_), static_cast<float>(height_));
}

Rect UIFPS::AddButton(const std::function<void()>&, const std::string&, int index) {
    return ButtonRect(index, Screen::height(), initPosX, initPosY, width, height);
}
