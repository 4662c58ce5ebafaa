#pragma once
// An on/off switch: a click flips it (when interactable). `graphic` (the
// check mark) is enabled while it is on. In a ToggleGroup at most one toggle
// is on: switching one on switches the others off first (each telling its
// listeners), and unless the group allows it, the one that is on cannot be
// switched off by a click.
//
// Change it with SetIsOn (tells the listeners) or SetIsOnWithoutNotify;
// `isOn` is the state (and the initial state in templates).
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn = true;
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;
    UIEvent<bool> onValueChanged;

    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    // Moves it to another group (nullptr: none).
    void SetGroup(ToggleGroup* newGroup);

    void OnPointerClick(PointerEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();
    ToggleGroup* registeredIn_ = nullptr;
};
