/*
 * Runs a scale pulse and a glow fade on one component, each with its own clock that is over once
 * it reaches its length. Pulse and Flash reset their clock and enable the component; Update
 * advances both and disables it when neither runs. The two can overlap, since one writes only the
 * scale and the other only the glow.
 */
#include "game/ui/UIPulse.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"

REGISTER_COMPONENT(UIPulse);

UIPulse* UIPulse::On(Node* target) {
    if (!target) return nullptr;
    UIPulse* pulse = target->GetComponent<UIPulse>();
    if (!pulse) pulse = target->AddComponent<UIPulse>();
    return pulse;
}

void UIPulse::MakeGlow() {
    if (glow) return;
    Node* source = Resources::Load<Node>(GlowPath);
    if (!source) return;
    Node* copy = Instantiate(source, transform, false);
    copy->SetActive(false);
    glow = copy->GetComponent<Image>();
}

void UIPulse::Pulse(float peak_, float seconds) {
    // The rest scale is read only while no pulse runs. A second pulse starting at 1.1 times the
    // rest size would otherwise take that as rest and leave the element larger for good.
    if (!hasRest || !Pulsing()) {
        restScale = transform->localScale;
        hasRest = true;
    }
    peak = peak_;
    pulseTime = seconds;
    pulseT = 0.0f;
    SetEnabled(true);
}

void UIPulse::Flash(Color color, float seconds) {
    MakeGlow();
    flashColor = color;
    flashTime = seconds;
    flashT = 0.0f;
    if (Image* image = glow.get()) {
        image->color = color;
        image->node->SetActive(true);
        // Children added since the last flash would otherwise be drawn over the glow.
        image->transform->SetAsLastSibling();
    }
    SetEnabled(true);
}

void UIPulse::Update() {
    const float dt = Time::deltaTime;
    if (Pulsing()) {
        pulseT += dt;
        const float k = Mathf::Clamp01(pulseTime > 0.0f ? pulseT / pulseTime : 1.0f);
        // Up fast, down slower: sin over the first half-period, eased back.
        const float s = 1.0f + (peak - 1.0f) * Mathf::Sin(k * Mathf::PI) * (1.0f - 0.3f * k);
        // With a peak of 1.2, halfway through (k = 0.5) this gives 1 + 0.2 * 1 * 0.85 = 1.17.
        transform->localScale = restScale * s;
        if (!Pulsing()) transform->localScale = restScale;
    }
    if (Flashing()) {
        flashT += dt;
        if (Image* image = glow.get()) {
            Color c = flashColor;
            c.a = flashColor.a * (1.0f - Mathf::Clamp01(flashTime > 0.0f ? flashT / flashTime : 1.0f));
            image->color = c;
            if (!Flashing()) image->node->SetActive(false);
        }
    }
    if (!Pulsing() && !Flashing()) SetEnabled(false);
}

void UIPulse::Rest() {
    if (Pulsing() && hasRest) transform->localScale = restScale;
    // Clocks set to their ends read as over, so enabling the component again does not resume a
    // half-done effect.
    pulseT = pulseTime;
    flashT = flashTime;
    if (Image* image = glow.get()) image->node->SetActive(false);
}

void UIPulse::OnDisable() {
    BaseMonBehaviour::OnDisable();
    Rest();
}
