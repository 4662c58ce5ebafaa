/*
 * Turns pointer events and the interactable state into a scale, tint and sprite on the target
 * graphic. The handlers only change the two pointer flags; UpdateVisuals then derives the whole
 * look afresh. LateUpdate repeats this, because a CanvasGroup or a public field can change without
 * any event.
 */
#include "engine/ui/Selectable.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

REGISTER_ENUM(Selectable::Transition, None, ColorTint, SpriteSwap);
REGISTER_STRUCT(ColorBlock, normalColor, pressedColor, disabledColor);
REGISTER_STRUCT(SpriteState, pressedSprite, disabledSprite);
REGISTER_COMPONENT(Selectable, interactable, targetGraphic, transition, colors, spriteState, pressedScale);

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    if (!node) return true;
    if (groupsVersion_ != node->ancestryVersion()) {
        groups_.clear();
        for (const Node* n = node; n; n = n->parentNode())
            if (auto* g = n->GetComponent<CanvasGroup>()) groups_.push_back(g);
        groupsVersion_ = node->ancestryVersion();
    }
    // Nearest group first: one that ignores its parents ends the walk, but only after its own
    // interactable was checked. A disabled group is skipped entirely, including its
    // ignoreParentGroups.
    for (const CanvasGroup* g : groups_) {
        if (!g->enabled()) continue;
        if (!g->interactable) return false;
        if (g->ignoreParentGroups) break;
    }
    return true;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    UpdateVisuals();
}

void Selectable::OnDisable() {
    pointerDown_ = false;
    pointerInside_ = false;
    ClearVisuals();
}

void Selectable::LateUpdate() {
    UpdateVisuals();
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    pointerDown_ = true;
    // A press counts as inside at once, without relying on an enter event having come first.
    pointerInside_ = true;
    UpdateVisuals();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    // Interactability is not checked here, so a widget disabled during a press still lets go of
    // it.
    if (e.button != PointerEventData::InputButton::Left) return;
    pointerDown_ = false;
    UpdateVisuals();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    UpdateVisuals();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    UpdateVisuals();
}

void Selectable::ClearVisuals() {
    if (Graphic* g = shownOn_.get()) {
        g->transitionScale = 1.0f;
        g->transitionTint = Color::white();
        if (auto* img = ComponentCast<Image>(g); img && transition == Transition::SpriteSwap)
            img->overrideSprite = nullptr;
    }
    shownOn_ = nullptr;
}

void Selectable::UpdateVisuals() {
    Graphic* g = targetGraphic.get();
    // When the target changes, the old graphic must be reset before shownOn_ moves on, or it would
    // keep its pressed or disabled look.
    if (shownOn_.get() != g) ClearVisuals();
    if (!g || transition == Transition::None) return;
    shownOn_ = g;
    bool enabledNow = IsInteractable();
    bool pressed = enabledNow && IsPressed();
    g->transitionScale = pressed ? pressedScale : 1.0f;
    g->transitionTint =
        !enabledNow ? colors.disabledColor : (pressed ? colors.pressedColor : colors.normalColor);
    if (transition == Transition::SpriteSwap)
        if (auto* img = ComponentCast<Image>(g)) {
            // A null swap makes the Image show its own sprite again, which also covers an unset
            // pressed or disabled sprite.
            Sprite* swap = !enabledNow ? spriteState.disabledSprite.get()
                                       : (pressed ? spriteState.pressedSprite.get() : nullptr);
            img->overrideSprite = swap;
        }
}
