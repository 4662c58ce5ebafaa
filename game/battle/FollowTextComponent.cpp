/*
 * Awake picks the icon and caches the text, and Update then lays both out each frame from their
 * current widths.
 */
#include "game/battle/FollowTextComponent.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(FollowTextComponent, space, isCenter, CenterPos, followNode);

void FollowTextComponent::Awake() {
    BaseMonBehaviour::Awake();
    // A follow node that is already set keeps its own anchors; only the fallback child is
    // re-anchored.
    if (!followNode && transform->childCount() > 0) {
        if (auto* first = dynamic_cast<RectTransform*>(transform->GetChild(0))) {
            first->anchorMin = Vector2(0.5f, 0.5f);
            first->anchorMax = Vector2(0.5f, 0.5f);
            followNode = first;
        }
    }
    lb = GetComponent<Text>();
    selfRectTransform = dynamic_cast<RectTransform*>(transform);
}

void FollowTextComponent::Update() {
    RectTransform* follow = followNode.get();
    Text* text = lb.get();
    if (!follow || !text) return;
    float w = follow->rect().width;
    float r = text->preferredWidth();
    // With middle pivots, icon width 40, text width 100 and space 10 give x = -80: the icon ends
    // at -60, 10 short of the text's edge at -50.
    follow->anchoredPosition = Vector2((w + r) * -0.5f - space, 0.0f);
    if (!isCenter) return;
    if (RectTransform* self = selfRectTransform.get()) {
        // With the same numbers the text moves right by 25, half of what the icon adds. A hidden
        // icon adds nothing.
        float x = follow->node->activeSelf() ? CenterPos + (w + space) * 0.5f : CenterPos;
        self->anchoredPosition = Vector2(x, self->anchoredPosition.y);
    }
}
