#pragma once
// Keeps an icon `space` units left of the text it sits on, whatever width
// the text renders at; with isCenter the icon and text stay centred
// together on CenterPos. Sits on a UI text; the icon is `followNode`, or
// the text's first child (anchored at the middle of the text) when none is set.
#include "game/core/BaseMonBehaviour.h"

class RectTransform;
class Text;

class FollowTextComponent : public BaseMonBehaviour {
public:
    float space = 0.0f; // gap between icon and text
    bool isCenter = false;
    float CenterPos = 0.0f; // x of the group's centre
    Ref<RectTransform> followNode;
    Ref<RectTransform> selfRectTransform;
    Ref<Text> lb;

    void Awake() override;
    void Update() override;
};
