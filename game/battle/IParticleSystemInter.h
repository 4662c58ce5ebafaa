#pragma once
// The receiver of a particle effect's stop report (ParticleSystemEvent).
class ParticleSystem;

class IParticleSystemInter {
public:
    virtual ~IParticleSystemInter() = default;
    virtual void OnParticleSystemFinishEvent(ParticleSystem* particleSystem) = 0;
};
