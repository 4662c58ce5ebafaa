// The rampart: hits and heals of the base, the shake, the recovery routine
// and the buff effect.
#include "BattleFixture.h"

#include "game/core/SystemManager.h"
#include "game/services/Haptics.h"

// Gives the rampart of a started battle a particle system of the test's own, so that each test can
// see when healing plays its effect.
class RampartTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        StartBattle();
        rampart = world->rampart.get();
        recovery = Node::Create("recovery", rampart->transform)->AddComponent<ParticleSystem>();
        // Stopped before it is handed over, so isPlaying() later means that the rampart started
        // it.
        recovery->Stop(true, true);
        rampart->recoveryEffect = recovery;
    }
    RampartComponent* rampart = nullptr;
    ParticleSystem* recovery = nullptr;
};

// A hit leaves the recovery effect still and a heal starts it. Both ends are clamped: a heal of
// 100 after a loss of 5 stops at the maximum, and a loss of 10000 stops at 0, which counts as
// dead.
TEST_F(RampartTest, HealthStaysWithinZeroAndTheShownMaximum) {
    float max = Client()->GetShowMaxHealth();
    rampart->HealthChange(-5.0f, DamageType::Normal);
    EXPECT_FLOAT_EQ(Client()->CurrentHealth, max - 5.0f);
    EXPECT_FALSE(recovery->isPlaying());
    rampart->HealthChange(100.0f, DamageType::Recover);
    EXPECT_FLOAT_EQ(Client()->CurrentHealth, max);
    EXPECT_TRUE(recovery->isPlaying());
    rampart->HealthChange(-10000.0f, DamageType::Normal);
    EXPECT_FLOAT_EQ(Client()->CurrentHealth, 0.0f);
    EXPECT_FALSE(rampart->IsAlive());
}

TEST_F(RampartTest, AHitShakesTheWallPulsesHeavilyAndLeavesTheWallWhereItStood) {
    Vector3 rest = rampart->wall->transform->position();
    // The count runs on across calls, so only the difference from this value tells about the hit.
    int heavy = GameHaptics::Count(HapticTypes::HeavyImpact);
    rampart->HealthChange(-1.0f, DamageType::Normal);
    EXPECT_EQ(GameHaptics::Count(HapticTypes::HeavyImpact), heavy + 1);
    Battle(4);
    EXPECT_GT(Vector3::Distance(rampart->wall->transform->position(), rest), 1e-4f) << "shaking";
    Battle(8);
    Vector3 mid = rampart->wall->transform->position();
    rampart->HealthChange(-1.0f, DamageType::Normal); // a second hit restarts the shake from here
    // The offset after the first 1/64 s of a shake, equal on all axes: 0.02 x sin(30/64) is about
    // 0.009. It is there as soon as HealthChange returns, before another frame runs.
    float a = 0.02f * std::sin((1.0f / 64.0f) * 30.0f);
    EXPECT_NEAR(Vector3::Distance(rampart->wall->transform->position(), mid + Vector3(a, a, a)), 0.0f, 1e-5f);
    BattleSeconds(1.0f);
    // The wall ends at rest, not at mid: the second hit shakes from the displaced position but
    // must not adopt it as the place to return to, or repeated hits would make the wall drift.
    EXPECT_NEAR(Vector3::Distance(rampart->wall->transform->position(), rest), 0.0f, 1e-6f);
}

TEST_F(RampartTest, RecoveryHealsAtOnceThenEverySecondAndOnlyWhenBelowTheMaximum) {
    float step = Client()->GetShowHealthRecovery();
    ASSERT_GT(step, 0.0f);
    float max = Client()->GetShowMaxHealth();
    rampart->StartRecovery();
    EXPECT_FALSE(recovery->isPlaying()) << "full health: nothing to heal";
    EXPECT_TRUE(rampart->IsRecovering()) << "but it keeps ticking";
    // Taken from the client directly, so the rampart neither shakes nor reacts; only its recovery
    // routine can raise the health again.
    Client()->HealthChange(-10.0f);
    Battle(64); // exactly 1 s: the second step is due at the end of this second
    EXPECT_FLOAT_EQ(Client()->CurrentHealth, max - 10.0f + step);
    EXPECT_TRUE(recovery->isPlaying());
    Battle(64);
    EXPECT_FLOAT_EQ(Client()->CurrentHealth, max - 10.0f + 2 * step);
    // The loss is clamped to 0, so the restart's immediate heal leaves exactly one step.
    Client()->HealthChange(-1000.0f);
    rampart->StartRecovery(); // restarting heals at once, from 0 too
    EXPECT_FLOAT_EQ(Client()->CurrentHealth, step);
    rampart->StopRecovery();
    BattleSeconds(3.0f);
    EXPECT_FLOAT_EQ(Client()->CurrentHealth, step);
    EXPECT_FALSE(rampart->IsRecovering());
}

// The buff raises the shown maximum but not the current health. Health therefore stands at the old
// maximum, which no longer counts as full, and the first step carries it beyond: max + one
// recovery step.
TEST_F(RampartTest, WithTheHealthBuffTheRecoveryFillsUpToFiveTimesTheMaximum) {
    float max = Client()->GetShowMaxHealth();
    Buff::BuffManager::Instance()->AddBuffTime(BuffType::AddHealth, 3600.0);
    EXPECT_FLOAT_EQ(Client()->GetShowMaxHealth(), 5.0f * max);
    rampart->StartRecovery();
    EXPECT_FLOAT_EQ(Client()->CurrentHealth, max + Client()->GetShowHealthRecovery());
}

TEST_F(RampartTest, TheBuffEffectShowsWhileAHealthBuffIsActive) {
    ParticleSystem* fx = Node::Create("buff", rampart->transform)->AddComponent<ParticleSystem>();
    // Neither waking nor an earlier start may set the effect off, so whatever plays later was
    // started by the rampart.
    fx->playOnAwake = false;
    fx->Stop(true, true);
    rampart->buffEffect = fx;
    Battle(2);
    EXPECT_FALSE(fx->isPlaying());
    Buff::BuffManager::Instance()->AddBuffTime(BuffType::AddHealRecovery, 5.0);
    Battle(1);
    EXPECT_TRUE(fx->isPlaying());
    // The clock jumps past the 5 s of the buff without running frames. The next frame notices the
    // expiry and stops the effect.
    Clock::AdvanceSeconds(10.0);
    Battle(1);
    EXPECT_FALSE(fx->isPlaying());
}

// A rampart component on a bare node has no base to protect, so it reports itself dead and leaves
// the client's health alone.
TEST_F(RampartTest, WithoutABaseItIsDeadAndIgnoresChanges) {
    Node* n = Node::Create("loose");
    auto* loose = n->AddComponent<RampartComponent>();
    EXPECT_FALSE(loose->IsAlive());
    float health = Client()->CurrentHealth;
    loose->HealthChange(-5.0f, DamageType::Normal);
    EXPECT_FLOAT_EQ(Client()->CurrentHealth, health);
}
