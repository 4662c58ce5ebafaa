#pragma once
// The base of every window: a component at the root of a window template.
// The window manager (UI) creates it once, wraps it in a canvas of its own
// (UICanvas) and shows and hides it; the window plays its open and close
// effects, receives its arguments in OnShow and runs OnUpdate every frame
// while shown. Its event handlers are on the bus while it is shown (from
// ShowForm to CloseForm), not while its node is merely enabled.
//
// Effects are timed routines in game time (they stand still while the time
// scale is 0). With duration D, elapsed e starting at the first frame's time
// and p = e / D clamped to [0, 1]: the first step applies p and waits a
// frame; each later frame ends the routine once e >= D, else adds the frame
// time and applies p again, so the last frame applied is at p = 1.
// Showing a window whose close effect is still running abandons that effect
// and puts the window back at rest (alpha 1, rest position, scale 1) before
// the open effect starts, so a window shown again is never left half faded,
// shrunk or moved aside by an open effect that does not drive that value.
#include "engine/math/Vector.h"
#include "engine/ui/Button.h" // BASE_UI_FIELDS registers Button references
#include "game/core/BaseMonBehaviour.h"
#include "game/ui/CloseEffectEnum.h"
#include "game/ui/FormArgs.h"
#include "game/ui/ShowEffectEnum.h"
#include "game/ui/UILayer.h"

#include <functional>
#include <vector>

// The fields every window template may set; window types list them first
// when they register: REGISTER_COMPONENT(UITip, BASE_UI_FIELDS, lb_message).
#define BASE_UI_FIELDS                                                                                       \
    addBtnListenerList, ShowEffectType, CloseEffectType, ShowEffectTime, CloseEffectTime,                    \
        addCloseBtnListenerList, initScale, isShowBg, layer

class CanvasGroup;
class RectTransform;
class UICanvas;

class BaseUI : public BaseMonBehaviour {
public:
    ShowEffectEnum ShowEffectType = ShowEffectEnum::None;
    CloseEffectEnum CloseEffectType = CloseEffectEnum::None;
    float ShowEffectTime = 0.2f;
    float CloseEffectTime = 0.2f;
    std::vector<Ref<Button>> addCloseBtnListenerList; // buttons whose click closes the window
    float initScale = 0.4f;
    Vector3 initPos;       // rest position in the canvas
    bool isShowBg = false; // a dimming backdrop behind the window
    UILayer layer = UILayer::NONE;
    Ref<UICanvas> uiCanvas; // set when the manager creates the window

    // The window's own rectangle and group alpha (added when the template has none).
    Ref<RectTransform> rectTransform;
    Ref<CanvasGroup> canvasGroup;

    void Awake() override;
    // Windows register their handlers on show and drop them on close.
    void OnEnable() override {}
    void OnDisable() override {}
    void Update() override;

    virtual void OnUpdate() {}
    virtual void OnShow(const FormArgs& args) { (void)args; }
    virtual void OnClose() {}

    // Called by the manager only: starts the open effect, registers the
    // handlers, then OnShow.
    void ShowForm(const FormArgs& args);
    // Closes this window (its close buttons call it too).
    void CloseForm();
    // The end of closing: routines stopped, alpha 1, rest position, scale 1,
    // OnClose, canvas hidden.
    void OnCloseFormFinish();

    float Alpha() const;
    void SetAlpha(float value);

protected:
    void ShowFormAction();
    void CloseFormAction();

private:
    // Half the canvas size plus half the window size, per axis.
    Vector2 SlideDistance() const;
    Routine Effect(float duration, std::function<void(float p)> apply, bool finishesClose);
    void StartOpenMove(Vector3 start);
    void StartCloseMove(Vector3 end);
    void StartOpenFromCenter();
    void StartOpenFadeIn();
    void StartCloseToCenter();
    void StartCloseFadeOut();

    bool closing_ = false; // a close effect is running
};
