/*
 * Simulates particles on the CPU: each Update ages and moves the living ones, emits new ones for
 * the elapsed time, then checks whether the effect has ended. Three flags carry the state:
 * playing_ lasts until the final particle is gone or Stop is called, emitting_ covers the emission
 * part, and stopActionDue_ makes the stop action run once per Play. Enabled systems are listed in
 * live().
 */
#include "engine/render/ParticleSystem.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Node.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <memory>

REGISTER_STRUCT(ParticleBurst, time, count);
REGISTER_ENUM(ParticleShape, Cone, Sphere);
REGISTER_ENUM(ParticleSimulationSpace, Local, World);
REGISTER_ENUM(ParticleStopAction, None, Disable, Destroy, Callback);
REGISTER_COMPONENT(ParticleSystem, duration, loop, playOnAwake, startLifetime, startSpeed, startSize,
                   startColor, endColor, endSize, lifetimeRandomness, speedRandomness, sizeRandomness,
                   gravityModifier, rateOverTime, bursts, shape, shapeAngle, shapeRadius, maxParticles,
                   simulationSpace, material, stopAction, randomSeed);

namespace {
constexpr float kGravity = 9.81f;
constexpr float kMinDuration = 0.01f;
} // namespace

std::vector<ParticleSystem*>& ParticleSystem::live() {
    static std::vector<ParticleSystem*> systems;
    return systems;
}

// One material is made on first use and shared by all systems without their own, so a change to it
// shows in all of them.
Material* ParticleSystem::DefaultMaterial() {
    static std::unique_ptr<Material> m = [] {
        auto mat = std::make_unique<Material>(Color::white(), false);
        mat->name = "Default-Particle";
        mat->blendMode = BlendMode::Transparent;
        mat->texture = Texture::SoftCircle();
        return mat;
    }();
    return m.get();
}

Material* ParticleSystem::sharedMaterial() const {
    if (Material* m = material.get()) return m;
    return DefaultMaterial();
}

void ParticleSystem::OnEnable() {
    live().push_back(this);
    // Starts this system alone; children decide by their own playOnAwake when they are enabled.
    if (playOnAwake) Play(false);
}

// A component destroyed without being disabled first must not stay listed.
ParticleSystem::~ParticleSystem() {
    auto& l = live();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

void ParticleSystem::OnDisable() {
    auto& l = live();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
    particles_.clear();
    // Dropping the pending stop action here means that disabling a system does not count as
    // finishing.
    playing_ = emitting_ = stopActionDue_ = false;
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime);
}

float ParticleSystem::NextFloat() {
    // Zero means not seeded yet. It must also never be the running state, because xorshift would
    // then return zero forever, hence the fallback constant. Play does not reseed, so a replay
    // continues the sequence.
    if (rng_ == 0) {
        uint32_t seed = randomSeed != 0 ? randomSeed : static_cast<uint32_t>(GetInstanceID() * 2654435761u);
        rng_ = seed != 0 ? seed : 0x9E3779B9u;
    }
    // xorshift32
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // Keeps the top 24 bits, which a float holds exactly, so the result runs from 0 up to but not
    // including 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Play(bool withChildren) {
    if (withChildren && node) {
        // Effects start on hits, many a frame: no list is made for the walk
        // (starting a system changes no tree).
        node->ForEachComponentInChildren<ParticleSystem>([this](ParticleSystem* child) {
            if (child != this) child->Play(false);
        });
    }
    // A system counts as playing until its last particle dies, so a call before that leaves the
    // clock alone. Children have already been started by then.
    if (playing_) return;
    playing_ = true;
    emitting_ = true;
    stopActionDue_ = true;
    time_ = 0.0f;
    emitCarry_ = 0.0f;
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    if (withChildren && node) {
        // Works on a finished list, unlike Play, because a child's stop action may disable or
        // destroy nodes during the loop.
        for (ParticleSystem* child : node->GetComponentsInChildren<ParticleSystem>())
            if (child != this) child->Stop(false, clear);
    }
    bool wasPlaying = playing_;
    playing_ = false;
    emitting_ = false;
    if (clear) particles_.clear();
    // If particles are still alive, the stop action waits and Simulate runs it when the last one
    // dies.
    if (wasPlaying && particles_.empty()) RunStopAction();
}

void ParticleSystem::Clear(bool withChildren) {
    if (withChildren && node) {
        for (ParticleSystem* child : node->GetComponentsInChildren<ParticleSystem>())
            if (child != this) child->Clear(false);
    }
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        EmitOne();
}

void ParticleSystem::EmitOne() {
    int cap = std::max(0, maxParticles);
    // At the limit new particles are dropped, not queued, and living ones are not replaced.
    if (static_cast<int>(particles_.size()) >= cap) return;
    if (particles_.capacity() < static_cast<size_t>(cap)) particles_.reserve(static_cast<size_t>(cap));

    // Direction and start point in the node's local frame.
    Vector3 dir, start;
    if (shape == ParticleShape::Sphere) {
        // A height picked evenly along the axis plus an even angle spreads directions evenly over
        // the sphere. The max below guards the square root against a slightly negative rounding
        // result.
        float z = NextFloat() * 2.0f - 1.0f;
        float phi = NextFloat() * 2.0f * Mathf::PI;
        float r = Mathf::Sqrt(std::max(0.0f, 1.0f - z * z));
        dir = Vector3(r * Mathf::Cos(phi), r * Mathf::Sin(phi), z);
        start = dir * (shapeRadius * NextFloat());
    } else {
        // The tangent grows without bound towards 90 degrees, so the angle stops at 89.
        float angle = Mathf::Clamp(shapeAngle, 0.0f, 89.0f) * Mathf::Deg2Rad;
        float phi = NextFloat() * 2.0f * Mathf::PI;
        // The square root spreads start points evenly over the disc instead of crowding the
        // centre. The same value sets the tilt: a random 0.25 gives 0.5, so the particle starts at
        // half the radius and leans by half the tangent, while one at the centre goes straight.
        float spread = Mathf::Sqrt(NextFloat());
        Vector3 radial(Mathf::Cos(phi), Mathf::Sin(phi), 0.0f);
        start = radial * (shapeRadius * spread);
        dir = (Vector3::forward() + radial * (Mathf::Tan(angle) * spread)).normalized();
    }
    Particle p;
    // Randomness only shortens: a lifetime of 2 with randomness 0.5 and a draw of 0.8 gives 2 * (1
    // - 0.4) = 1.2. The lower limit keeps the age ratio from dividing by zero.
    p.lifetime = std::max(1e-3f, startLifetime * (1.0f - Mathf::Clamp01(lifetimeRandomness) * NextFloat()));
    float speed = startSpeed * (1.0f - Mathf::Clamp01(speedRandomness) * NextFloat());
    p.size = startSize * (1.0f - Mathf::Clamp01(sizeRandomness) * NextFloat());
    p.color = startColor;
    if (simulationSpace == ParticleSimulationSpace::World && transform && motionSimulated_) {
        p.position = transform->TransformPoint(start);
        p.velocity = transform->TransformDirection(dir) * speed;
    } else {
        p.position = start;
        p.velocity = dir * speed;
    }
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f) return;
    // Age and move the particles that were alive before this step.
    const bool move = motionSimulated_;
    Vector3 gravity = Vector3::down() * (gravityModifier * kGravity);
    // Local particles move in the node's frame, so gravity is turned into it to keep pulling down
    // in the world.
    if (move && simulationSpace == ParticleSimulationSpace::Local && transform)
        gravity = transform->InverseTransformDirection(gravity);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, which is cheap but changes the order. The index
            // stays put so that the moved particle is also aged in this step.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        if (move) {
            p.velocity += gravity * seconds;
            p.position += p.velocity * seconds;
        }
        ++i;
    }

    // Emit over this step, cycle by cycle.
    float cycle = std::max(duration, kMinDuration);
    float remaining = seconds;
    while (emitting_ && remaining > 0.0f) {
        // A step never crosses the end of a cycle. With duration 1, time 0.9 and 0.3 seconds to
        // go, it takes 0.1, wraps, then takes 0.2.
        float step = std::min(remaining, cycle - time_);
        float from = time_, to = time_ + step;
        for (const ParticleBurst& b : bursts)
            if (b.time >= from && b.time < to) Emit(b.count);
        // The fraction is carried over: at rate 10 and steps of 0.016 the sum grows by 0.16, and
        // the seventh step reaches 1.12, emits one and keeps 0.12.
        emitCarry_ += std::max(0.0f, rateOverTime) * step;
        int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        Emit(n);
        time_ = to;
        remaining -= step;
        if (time_ >= cycle - 1e-6f) {
            if (loop) {
                time_ = 0.0f;
            } else {
                time_ = cycle;
                emitting_ = false;
            }
        }
    }

    // The first case is an effect that ran out by itself, the second one that Stop ended while
    // particles were alive. This stays last because the action may disable or destroy the node.
    if (playing_ && !emitting_ && particles_.empty()) {
        playing_ = false;
        RunStopAction();
    } else if (!playing_ && stopActionDue_ && particles_.empty()) {
        RunStopAction();
    }
}

void ParticleSystem::RunStopAction() {
    if (!stopActionDue_) return;
    // Cleared before the action runs, so a callback that calls Stop cannot trigger it twice, while
    // one that calls Play can arm it again.
    stopActionDue_ = false;
    switch (stopAction) {
    case ParticleStopAction::None:
        break;
    case ParticleStopAction::Disable:
        if (node) node->SetActive(false);
        break;
    case ParticleStopAction::Destroy:
        if (node) Object::Destroy(node);
        break;
    case ParticleStopAction::Callback:
        if (onStopped) onStopped(this);
        break;
    }
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    float t = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
    Color end = endColor;
    Color c = Color::Lerp(p.color, end, t);
    return c;
}

float ParticleSystem::SizeOf(const Particle& p) const {
    float t = p.lifetime > 0 ? Mathf::Clamp01(p.age / p.lifetime) : 1.0f;
    // A negative endSize keeps the particle's size. Otherwise the end size keeps its random share:
    // with startSize 2, a particle of size 1 and endSize 4, it ends at 2.
    float end = endSize < 0.0f ? p.size : endSize * (startSize != 0.0f ? p.size / startSize : 1.0f);
    return Mathf::LerpUnclamped(p.size, end, t);
}
