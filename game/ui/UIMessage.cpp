/*
 * Shows the text passed as the first argument and runs one routine that fades it in, holds it and
 * fades it out. Without that argument it logs an error and the toast runs with an empty text.
 */
#include "game/ui/UIMessage.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/anim/BuiltInCurve.h"

REGISTER_COMPONENT(UIMessage, BASE_UI_FIELDS, lb_message, bg);

void UIMessage::OnShow(const FormArgs& args) {
    std::string message;
    if (const std::string* text = args.Get<std::string>(0)) {
        message = *text;
    } else {
        ErrLog("没有消息内容");
    }
    if (lb_message) lb_message->text = message;
    StartRoutine(Toast(), "Toast");
}

Routine UIMessage::Toast() {
    const ICurve* curve = &BuiltInCurve::GetCurve(EaseCurve::InOutSine);
    auto eased = [curve](float elapsed) {
        return Mathf::Clamp01(curve->Evaluate(Mathf::Clamp01(elapsed / FadeTime)));
    };
    float elapsed = 0.0f;
    while (elapsed < FadeTime) {
        // Time is added before drawing, so the last pass clamps to 1 and ends at full alpha and
        // size, even after a long frame.
        elapsed += Time::deltaTime;
        float c = eased(elapsed);
        SetAlpha(c);
        if (bg) bg->transform->localScale = Vector3(c, c, c);
        co_await NextFrame();
    }
    co_await WaitForSeconds(HoldTime);
    elapsed = 0.0f;
    while (elapsed < FadeTime) {
        elapsed += Time::deltaTime;
        SetAlpha(1.0f - eased(elapsed));
        co_await NextFrame();
    }
    CloseForm();
}
