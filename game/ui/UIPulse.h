#pragma once
// A short answer on a UI element: a pulse (the element grows and settles back
// to its own size) and a flash (a glowing frame over the element that fades
// out). Upgrades pulse their level and flash their row; a coin landing pulses
// and flashes the gold counter.
//
// UIPulse::On(node) finds or adds the node's pulse (the first call also makes
// its glow frame, a child drawn over the element's own children); after
// that nothing is created or searched. The component switches itself off
// when both are over, so a resting element costs nothing a frame. Switching
// the node off snaps it back to rest.
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "game/core/BaseMonBehaviour.h"

class Image;

class UIPulse : public BaseMonBehaviour {
public:
    static constexpr const char* GlowPath = "UI/Effects/PulseGlow";

    static UIPulse* On(Node* target);

    // Grows to `peak` times the rest size and back over `seconds`.
    void Pulse(float peak, float seconds);
    // The glow frame in `color`, fading out over `seconds`.
    void Flash(Color color, float seconds);

    bool Pulsing() const { return pulseT < pulseTime; }
    bool Flashing() const { return flashT < flashTime; }

    void Update() override;
    void OnDisable() override;

private:
    void Rest();
    void MakeGlow();

    Vector3 restScale = Vector3::one();
    bool hasRest = false;
    float pulseT = 0.0f, pulseTime = 0.0f, peak = 1.0f;
    float flashT = 0.0f, flashTime = 0.0f;
    Color flashColor = Color::white();
    Ref<Image> glow;
};
