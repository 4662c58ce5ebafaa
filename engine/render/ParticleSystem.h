#pragma once
// Billboard particles: bursts and steady streams of camera-facing quads that
// fly, fall, fade and shrink. The simulation runs in the engine frame (in
// Update, by scaled time), so it runs headless without a GPU; cameras draw
// the live particles in the transparent pass.
//
// A cycle lasts `duration` seconds; while emitting, `rateOverTime` particles
// a second start from the shape, plus each burst's count when the cycle's
// time reaches the burst's time. Looping systems start a new cycle; others
// stop emitting at the end of theirs. Particles live startLifetime seconds,
// start at startSpeed along the shape's direction (a cone around the node's
// forward, or every way from a sphere), fall by gravityModifier x 9.81, and
// blend from startColor/startSize to endColor/endSize (endSize < 0: keep the
// start size). The *Randomness fields take up to that fraction off each
// particle's value at random.
//
// isPlaying is true from Play until Stop, or until a non-looping system's
// cycle ends and its last particle dies. When the system has stopped and its
// last particle has died, the stop action runs: nothing, disable the node,
// destroy the node, or call onStopped.
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <functional>
#include <vector>

struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
};

enum class ParticleShape { Cone, Sphere };
enum class ParticleSimulationSpace { Local, World };
enum class ParticleStopAction { None, Disable, Destroy, Callback };

struct Particle {
    Vector3 position; // in the simulation space
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f; // start size of this particle
    Color color;       // start colour of this particle
};

class ParticleSystem : public Component {
public:
    float duration = 1.0f;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 1.0f;
    float startSpeed = 2.0f;
    float startSize = 0.25f;
    Color startColor = Color::white();
    Color endColor = Color(1, 1, 1, 0);
    float endSize = -1.0f;
    float lifetimeRandomness = 0.0f;
    float speedRandomness = 0.0f;
    float sizeRandomness = 0.0f;
    float gravityModifier = 0.0f;
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.0f; // cone half-angle, degrees
    float shapeRadius = 0.1f;
    int maxParticles = 1000;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::World;
    Ref<Material> material; // none: soft white dots, alpha-blended
    ParticleStopAction stopAction = ParticleStopAction::None;
    uint32_t randomSeed = 0;                        // 0: seeded from the system's id
    std::function<void(ParticleSystem*)> onStopped; // for ParticleStopAction::Callback

    void Play(bool withChildren = true);
    // Stops emitting; live particles fly on unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // Emits `count` particles now (whether playing or not).
    void Emit(int count);
    // Advances the simulation by `seconds` (Update does this each frame).
    void Simulate(float seconds);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }
    // The colour and size of a particle now.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    Material* sharedMaterial() const;

    static const std::vector<ParticleSystem*>& all() { return live(); }
    // Off while nothing will draw (the balance simulator's time warp):
    // particles are still emitted and age and die as they would, so a system
    // stops when it would, but where they are is not worked out.
    static void SetMotionSimulated(bool on) { motionSimulated_ = on; }
    static bool motionSimulated() { return motionSimulated_; }
    static Material* DefaultMaterial();

    ~ParticleSystem() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    static std::vector<ParticleSystem*>& live();
    static inline bool motionSimulated_ = true;
    void EmitOne();
    float NextFloat(); // 0..1
    void RunStopAction();

    std::vector<Particle> particles_;
    float time_ = 0.0f;
    float emitCarry_ = 0.0f;
    bool playing_ = false;
    bool emitting_ = false;
    bool stopActionDue_ = false;
    uint32_t rng_ = 0;
};
