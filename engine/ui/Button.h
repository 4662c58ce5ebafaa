#pragma once
// A button: a click (pointer down and up on it, left button or a finger)
// calls the onClick listeners, when it is interactable. Press feedback comes
// from Selectable.
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // Clicks it as a player would (nothing happens when not interactable).
    void Press();
};
