/*
 * Flips an on/off state on a left click and keeps it in step with a ToggleGroup. State changes
 * pass through Set, which lets the group's rule overrule them, updates the graphic and then fires
 * onValueChanged. registeredIn_ records the group this toggle is really registered with, which can
 * differ from `group` while the toggle is inactive.
 */
#include "engine/ui/Toggle.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/ui/ToggleGroup.h"

REGISTER_COMPONENT(Toggle, interactable, targetGraphic, transition, colors, spriteState, pressedScale, isOn,
                   graphic, group);

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    SetGroup(group.get());
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (registeredIn_) registeredIn_->UnregisterToggle(this);
    registeredIn_ = nullptr;
    Selectable::OnDisable();
}

void Toggle::OnDestroy() {
    // Does nothing after OnDisable, which already cleared registeredIn_.
    if (registeredIn_) registeredIn_->UnregisterToggle(this);
    registeredIn_ = nullptr;
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    if (registeredIn_ && registeredIn_ != newGroup) registeredIn_->UnregisterToggle(this);
    registeredIn_ = nullptr;
    group = newGroup;
    // While inactive only the reference is kept; OnEnable calls back here to register.
    if (!newGroup || !isActiveAndEnabled()) return;
    newGroup->RegisterToggle(this);
    registeredIn_ = newGroup;
    // Joining a group with a toggle already on: the newcomer gives way.
    if (isOn) {
        for (Toggle* other : newGroup->toggles())
            if (other != this && other->isOn) {
                // registeredIn_ is set by now, so Set consults the group; no event is sent.
                Set(false, false);
                break;
            }
    }
}

void Toggle::Set(bool value, bool notify) {
    if (isOn == value) return;
    bool was = isOn;
    // Written before the group is asked, so AnyTogglesOn runs with this toggle already in its new
    // state.
    isOn = value;
    ToggleGroup* g = registeredIn_;
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // The last toggle on stays on unless the group allows none.
        if (isOn || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    ShowGraphic();
    // A click on the one toggle that must stay on changes nothing: no call.
    if (notify && isOn != was) onValueChanged.Invoke(isOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn);
}
