// Particle simulation in the engine frame (no GPU): emission, bursts,
// lifetimes, stopping and the stop actions.
#include "engine/render/ParticleSystem.h"
#include "RenderPrinters.h"
#include "engine/scene/Node.h"
#include "support/EngineFixture.h"

namespace {

class ParticleSim : public EngineTest {
protected:
    // A system that does not start by itself unless asked.
    ParticleSystem* Make(bool playOnAwake = false) {
        Node* n = Node::Create("Particles");
        auto* p = n->AddComponent<ParticleSystem>();
        p->playOnAwake = playOnAwake;
        // A fixed seed makes the random parts repeat from run to run, so the counts below do not
        // vary.
        p->randomSeed = 7;
        return p;
    }
};

TEST_F(ParticleSim, RateEmitsThatManyASecond) {
    ParticleSystem* p = Make();
    p->rateOverTime = 30;
    // Longer than the two seconds simulated, so nothing dies and the count equals the number
    // emitted: 30 for each 60 frames.
    p->startLifetime = 10;
    p->duration = 5;
    p->Play();
    Step(60); // one second
    EXPECT_EQ(p->particleCount(), 30);
    Step(60);
    EXPECT_EQ(p->particleCount(), 60);
}

TEST_F(ParticleSim, BurstsFireOncePerCycleAtTheirTime) {
    ParticleSystem* p = Make();
    p->rateOverTime = 0;
    // Nothing dies during the test, so the count only adds up the bursts: 20 at the start, 5 more
    // by frame 31 (about 0.52 s), and 20 again by frame 61, when the second one-second cycle has
    // begun.
    p->startLifetime = 100;
    p->duration = 1;
    p->bursts = {{0.0f, 20}, {0.5f, 5}};
    p->Play();
    Step(1);
    EXPECT_EQ(p->particleCount(), 20);
    Step(30); // past 0.5 s
    EXPECT_EQ(p->particleCount(), 25);
    Step(30); // the second cycle starts: the first burst again
    EXPECT_EQ(p->particleCount(), 45);
}

TEST_F(ParticleSim, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem* p = Make();
    p->rateOverTime = 0;
    p->bursts = {{0.0f, 10}};
    p->startLifetime = 0.5f;
    // Gives all ten the same lifetime of 0.5 s, or 30 frames. The checks fall at frames 29 and 31,
    // clear of the exact boundary where rounding could decide.
    p->lifetimeRandomness = 0;
    p->Play();
    Step(1);
    EXPECT_EQ(p->particleCount(), 10);
    Step(28); // 29 frames: just under 0.5 s
    EXPECT_EQ(p->particleCount(), 10);
    Step(2);
    EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(ParticleSim, NonLoopingSystemStopsWhenItsLastParticleDies) {
    ParticleSystem* p = Make();
    p->loop = false;
    p->duration = 0.5f;
    p->rateOverTime = 20;
    // Emission ends at 0.5 s, which is frame 30, and the last particles born need up to another
    // 0.25 s. The system is therefore between the two at the first check and finished at the
    // second, 60 frames in.
    p->startLifetime = 0.25f;
    int stops = 0;
    p->stopAction = ParticleStopAction::Callback;
    p->onStopped = [&](ParticleSystem* s) {
        EXPECT_EQ(s, p);
        ++stops;
    };
    p->Play();
    Step(30);
    EXPECT_FALSE(p->isEmitting());
    EXPECT_TRUE(p->isPlaying()) << "still has live particles";
    EXPECT_GT(p->particleCount(), 0);
    Step(30);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_TRUE(p->isStopped());
    EXPECT_EQ(stops, 1);
    Step(30);
    EXPECT_EQ(stops, 1) << "the stop action runs once";
}

TEST_F(ParticleSim, StopLetsParticlesFlyOnUnlessCleared) {
    ParticleSystem* p = Make();
    p->rateOverTime = 60;
    p->startLifetime = 1;
    p->Play();
    Step(30);
    // Taken from the run itself, because what matters is that the number stays the same after
    // Stop, not how large it is.
    int alive = p->particleCount();
    ASSERT_GT(alive, 0);
    p->Stop();
    // An explicit Stop ends playing at once even though particles are still in the air. A system
    // that runs out by itself keeps playing until its last particle has died.
    EXPECT_FALSE(p->isPlaying());
    EXPECT_FALSE(p->isEmitting());
    Step(1);
    EXPECT_EQ(p->particleCount(), alive) << "no new ones, none died yet";
    p->Play();
    Step(1);
    // With both arguments true the particles go at once, without waiting for another frame.
    p->Stop(true, true);
    EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(ParticleSim, StopActionsDisableOrDestroyTheNode) {
    for (ParticleStopAction action : {ParticleStopAction::Disable, ParticleStopAction::Destroy}) {
        ParticleSystem* p = Make();
        p->loop = false;
        p->duration = 0.1f;
        p->rateOverTime = 0;
        p->bursts = {{0.0f, 3}};
        p->startLifetime = 0.2f;
        p->stopAction = action;
        // The Ref can be tested after the node has gone. The plain pointer p cannot, so p is not
        // used once the frames have run.
        Ref<Node> node = p->node;
        p->Play();
        // The burst at time 0 lives for 0.2 s, about 12 frames, so 30 frames take the system past
        // its end and through its stop action.
        Step(30);
        if (action == ParticleStopAction::Disable) {
            ASSERT_TRUE(node);
            EXPECT_FALSE(node->activeSelf());
        } else {
            EXPECT_FALSE(node) << "destroyed at the end of the frame";
        }
    }
}

TEST_F(ParticleSim, MaxParticlesCapsTheCount) {
    ParticleSystem* p = Make();
    p->maxParticles = 12;
    // Ten frames at this rate would give more than 160 particles, so the cap is what decides the
    // count. Emit obeys the same limit and adds nothing when the system is full.
    p->rateOverTime = 1000;
    p->startLifetime = 5;
    p->Play();
    Step(10);
    EXPECT_EQ(p->particleCount(), 12);
    p->Emit(5);
    EXPECT_EQ(p->particleCount(), 12);
}

TEST_F(ParticleSim, PlayOnAwakeStartsAndInactiveNodesDoNotSimulate) {
    ParticleSystem* p = Make(true);
    p->rateOverTime = 60;
    p->startLifetime = 10;
    // Already playing before the first frame, without a call to Play. Ten frames at 60 a second
    // then give ten particles.
    EXPECT_TRUE(p->isPlaying());
    Step(10);
    EXPECT_EQ(p->particleCount(), 10);
    p->node->SetActive(false);
    EXPECT_EQ(p->particleCount(), 0) << "deactivating clears the system";
    EXPECT_FALSE(p->isPlaying());
    Step(10);
    EXPECT_EQ(p->particleCount(), 0);
    p->node->SetActive(true);
    EXPECT_TRUE(p->isPlaying()) << "plays again on enable";
}

TEST_F(ParticleSim, ParticlesFlyAlongTheNodeForwardAndFall) {
    ParticleSystem* p = Make();
    p->transform->localPosition = {0, 5, 0};
    p->transform->SetLocalEulerAngles({0, 90, 0}); // forward is +x
    // No cone angle and no radius: the particle starts exactly at the node and flies straight
    // along its forward axis, which makes the expected position exact.
    p->shapeAngle = 0;
    p->shapeRadius = 0;
    p->startSpeed = 2;
    p->rateOverTime = 0;
    p->startLifetime = 10;
    p->gravityModifier = 1;
    p->Play();
    // Emits by hand, since the rate is 0 and there are no bursts.
    p->Emit(1);
    ASSERT_EQ(p->particleCount(), 1);
    EXPECT_EQ(p->particles()[0].position, Vector3(0, 5, 0));
    // Advances this system alone by half a second without running engine frames. Speed 2 for 0.5 s
    // gives x = 1, while gravity pulls y below 5.
    p->Simulate(0.5f);
    const Particle& q = p->particles()[0];
    EXPECT_NEAR(q.position.x, 1.0f, 1e-4f);
    EXPECT_LT(q.position.y, 5.0f);
    EXPECT_NEAR(q.position.z, 0.0f, 1e-4f);
    // Colour and size blend towards their end values over the lifetime.
    p->endColor = Color(1, 0, 0, 0);
    p->endSize = 0;
    // A copy, so its age can be set to half its life without touching the live particle. Halfway,
    // alpha is 0.5 on its way to 0 and the size is half the start size.
    Particle half = q;
    half.age = half.lifetime * 0.5f;
    EXPECT_NEAR(p->ColorOf(half).a, 0.5f, 1e-4f);
    EXPECT_NEAR(p->SizeOf(half), p->startSize * 0.5f, 1e-4f);
}

TEST_F(ParticleSim, SameSeedGivesTheSameParticles) {
    // Builds, emits and simulates the same set-up from scratch each time. The cone angle and the
    // speed spread draw on the random numbers, so particles differ within a run while two runs
    // with the same seed agree.
    auto run = [&] {
        ParticleSystem* p = Make();
        p->randomSeed = 99;
        p->speedRandomness = 0.5f;
        p->shapeAngle = 40;
        p->rateOverTime = 0;
        p->Emit(5);
        p->Simulate(0.1f);
        std::vector<Vector3> out;
        for (const Particle& q : p->particles())
            out.push_back(q.position);
        Object::DestroyImmediate(p->node);
        return out;
    };
    auto a = run();
    auto b = run();
    // Must stop the test on a wrong count, because a[0] and a[1] are read below.
    ASSERT_EQ(a.size(), 5u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a[0], a[1]);
}

TEST_F(ParticleSim, TimeScaleZeroFreezesTheSimulation) {
    ParticleSystem* p = Make();
    p->rateOverTime = 60;
    p->startLifetime = 10;
    p->Play();
    Step(10);
    int n = p->particleCount();
    // Frames still run but game time stands still, so nothing is emitted and nothing ages.
    Time::timeScale = 0;
    Step(30);
    EXPECT_EQ(p->particleCount(), n);
}

} // namespace

// With motion off (nothing will draw) a system lives exactly as long as with
// it: the same particles are born and die in the same frames, so an effect
// that waits for its last particle returns when it would.
TEST_F(ParticleSim, WithoutMotionParticlesLiveAndDieInTheSameFrames) {
    // Records one number per frame, so comparing two runs checks every birth and death to the
    // frame and not just the final state.
    auto lifeline = [&](bool motion) {
        // The switch is static and applies to all systems, so it is set before this one is made
        // and turned back on before returning.
        ParticleSystem::SetMotionSimulated(motion);
        ParticleSystem* p = Make();
        p->loop = false;
        p->duration = 0.5f;
        p->rateOverTime = 40;
        p->bursts = {{0.1f, 7}};
        p->startLifetime = 0.4f;
        // Lifetimes are drawn at random here, along with speeds and directions. Switching motion
        // off must not shift the sequence, or the particles would die in other frames.
        p->lifetimeRandomness = 0.6f;
        p->speedRandomness = 0.5f;
        p->shape = ParticleShape::Sphere;
        p->gravityModifier = 1;
        p->node->transform->localPosition = {1, 2, 3};
        p->Play();
        std::vector<int> counts;
        for (int frame = 0; frame < 90; ++frame) {
            Step();
            // -1 marks a stopped system, which a plain 0 could not tell apart from one that is
            // playing with no particles alive.
            counts.push_back(p->isPlaying() ? p->particleCount() : -1);
        }
        Object::DestroyImmediate(p->node);
        ParticleSystem::SetMotionSimulated(true);
        return counts;
    };
    const std::vector<int> moving = lifeline(true);
    EXPECT_EQ(lifeline(false), moving);
    EXPECT_EQ(moving.back(), -1) << "the system has stopped by the end";
}
