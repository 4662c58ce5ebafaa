#pragma once
// The wall of a battle scenery, bound to the base (ClientInfo), which keeps
// the health. Monsters hit it; it answers a hit with a heavy haptic pulse, a
// shake of `wall` and the wall's hit clip, and a heal with `recoveryEffect`.
// While a wave is fought its recovery routine heals the base once a second
// (the first step at once). `buffEffect` shows while a health buff is active.
//
// The rampart keeps no health of its own; without a bound base it is dead
// and ignores every change.
#include "engine/math/Vector.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/LiveInterface.h"
#include "game/battle/PosInterface.h"
#include "game/ui/DataMonBehaviour.h"

class ClientInfo;

class RampartComponent : public DataMonBehaviour<ClientInfo>, public LiveInterface, public PosInterface {
public:
    // Shake of a hit: seconds, amplitude, frequency.
    static constexpr float ShakeTime = 0.5f;
    static constexpr float ShakeAmplitude = 0.02f;
    static constexpr float ShakeFrequency = 30.0f;

    Ref<Node> wall;                     // the visible wall (carries the hit clip)
    Ref<ParticleSystem> recoveryEffect; // played on every heal
    Ref<ParticleSystem> buffEffect;     // may be absent

    // Data is the bound base (nullptr until LoadData). Nothing to prepare:
    // the battle's init state calls InitData.
    void InitData() override {}

    Vector3 CurrentPos() const override;
    Vector3 BeAttackPos() const override { return CurrentPos(); }
    bool IsAlive() const override;
    // Heals (positive) or hurts the base; `type` plays no part.
    void HealthChange(float healthValue, DamageType type) override;
    Component* LiveComponent() override { return this; }

    // Starts the recovery (restarting a running one) / stops it.
    void StartRecovery();
    void StopRecovery();
    bool IsRecovering() const;
    void HideWorldInfo() { StopRecovery(); }

    void Awake() override;
    void Update() override;

private:
    Routine WaitHealthUp();
    Routine ShakeWall(Node* target);

    RoutineHandle recoveryHandle;
    RoutineHandle shakeHandle;
    Vector3 wallRestPos; // the wall's local position when the rampart woke
    bool hasWallRest = false;
};
