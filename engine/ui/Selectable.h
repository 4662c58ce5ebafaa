#pragma once
// Base of the widgets a player presses (Button, Toggle): whether it is
// interactable, and the feedback it gives on its target graphic (the
// graphic on its own node unless set):
//   pressed          the target and everything under it scale to
//                    pressedScale and are tinted pressedColor, while the
//                    pointer that went down on it is over it
//   not interactable tinted disabledColor (and disabledSprite shown, if set)
// A Selectable is not interactable when `interactable` is false or a
// CanvasGroup above it has interactable false.
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/Sprite.h"

#include <cstdint>
#include <vector>

class CanvasGroup;

struct ColorBlock {
    Color normalColor = Color::white();
    Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1.0f);
    Color disabledColor = Color(0.6f, 0.6f, 0.6f, 1.0f);
};

struct SpriteState {
    Ref<Sprite> pressedSprite;
    Ref<Sprite> disabledSprite;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };

    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState; // used with SpriteSwap (the target must be an Image)
    float pressedScale = 0.92f;

    bool IsInteractable() const;
    bool IsPressed() const { return pointerDown_ && pointerInside_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

protected:
    // Shows the current state on the target graphic now.
    void UpdateVisuals();

private:
    void ClearVisuals();
    bool pointerDown_ = false;
    bool pointerInside_ = false;
    Ref<Graphic> shownOn_; // the graphic the feedback was last applied to
    // The groups at and above this node, nearest first, enabled or not
    // (found again when the ancestry changes; their fields are read live).
    mutable std::vector<CanvasGroup*> groups_;
    mutable uint64_t groupsVersion_ = 0;
};
