/*
 * Routes left clicks and direct Press calls through one check before the onClick listeners run.
 */
#include "engine/ui/Button.h"

#include "engine/assets/TypeRegistrar.h"

REGISTER_COMPONENT(Button, interactable, targetGraphic, transition, colors, spriteState, pressedScale);

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::Press() {
    // A disabled or inactive button ignores direct calls too.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}
