// A battle frame allocates nothing once the battle is warmed up: the routines
// started on every hit (damage numbers, squashes, shakes), the effects set
// playing and the board's labels reuse what earlier frames made.
//
// Allocations are counted by replacing the global operator new of this test
// program, so the file stays out of sanitizer builds, whose allocator must
// see every allocation.
#include "support/EngineFixture.h"
#include "support/ShippedBattle.h"

#include "game/battle/BattlePlayWaveState.h"

#include <cstdlib>
#include <new>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define BULWARK_COUNTS_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BULWARK_COUNTS_ALLOCATIONS 0
#endif
#endif
#ifndef BULWARK_COUNTS_ALLOCATIONS
#define BULWARK_COUNTS_ALLOCATIONS 1
#endif

#if BULWARK_COUNTS_ALLOCATIONS
namespace {
// Plain counter: the game runs on one thread.
size_t allocations = 0;
} // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace {

class FrameAllocationTest : public EngineTest {
protected:
    // Boss wave 10 from the shipped content, as the start-up builds it, with
    // the battle screen over it and all eight heroes armed.
    void StartBossWave() {
        const auto frame = [this] { Step(1); };
        std::string why;
        ASSERT_NE(ShippedBattle::Start({}, frame, why), nullptr) << why;
        ASSERT_NE(ShippedBattle::WaitForWave(frame), nullptr) << "the wave did not start";
    }

    // Steps frames, keeping every monster on the field alive and harmless so
    // the battle goes on as long as the test looks at it.
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            Step(1);
            ShippedBattle::KeepMonstersAlive();
        }
    }
};

TEST_F(FrameAllocationTest, AWarmedUpBossWaveWithItsScreenAllocatesNothing) {
#if !BULWARK_COUNTS_ALLOCATIONS
    GTEST_SKIP() << "allocations are not counted under the address sanitizer";
#else
    StartBossWave();
    if (HasFatalFailure()) return;
    // The boss comes 6.5 s in; then ten seconds for the pools, routine frames
    // and first-use caches to reach their size.
    Play(8 * 60 + 600);
    ASSERT_EQ(ShippedBattle::PlayWave()->aliveMonsterList.size(), 13u) << "the whole wave is on the field";
    const size_t before = allocations;
    Play(600);
    EXPECT_EQ(allocations - before, 0u) << "allocations in ten seconds of a warmed-up battle";
    EXPECT_EQ(ShippedBattle::PlayWave()->aliveMonsterList.size(), 13u);
#endif
}

} // namespace
