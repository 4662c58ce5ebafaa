#pragma once
// A fresh engine for each test: memory store, fixed step, seeded random,
// a fixed wall clock, nothing left from the previous test.
#include "engine/assets/Resources.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Engine.h"

#include <gtest/gtest.h>

class EngineTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;
    // 2026-03-14 10:00:00 local: a weekday morning, far from midnight.
    static int64_t StartTicks() { return DateTime::FromDate(2026, 3, 14, 10, 0, 0).ticks; }

    void SetUp() override {
        Engine::Reset();
        Resources::SetRoot(BULWARK_TEST_ASSETS);
        Clock::SetFixed(StartTicks());
        Random::InitState(12345);
    }
    void TearDown() override {
        Engine::Reset();
        Clock::UseSystem();
    }

    // Runs `frames` frames of `dt` seconds; the wall clock moves with them.
    void Step(int frames = 1, float dt = kStep) {
        for (int i = 0; i < frames; ++i) {
            Engine::Frame(dt);
            Clock::AdvanceSeconds(dt);
        }
    }
    // Runs frames until `seconds` of real time have passed.
    void StepSeconds(float seconds, float dt = kStep) {
        int frames = static_cast<int>(seconds / dt + 0.5f);
        Step(frames, dt);
    }
};
