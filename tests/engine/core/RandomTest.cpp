/*
 * Checks the seeded generator and the value and range draws built on it. The generator is one
 * shared state, so each test seeds it first, and several compare against Draw, which lists the raw
 * words for a seed. Since Draw reseeds and moves the state on, InitState has to be called again
 * after it.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <vector>

namespace {
std::vector<uint32_t> Draw(int32_t seed, int n) {
    Random::InitState(seed);
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i)
        out.push_back(Random::NextUInt());
    return out;
}
} // namespace

TEST(Random, SeedGivesTheKnownSequence) {
    // Expected words computed independently from the seeding rule
    // (each state word = previous * 1812433253 + 1) and xorshift128.
    struct Case {
        int32_t seed;
        std::vector<uint32_t> words;
    };
    for (const auto& [seed, words] : {
             // The + 1 in the seeding rule matters for seed 0: without it the whole state would be
             // 0 and xorshift would return nothing but 0.
             Case{0, {1900725526u, 1900725046u, 559298752u, 107093222u}},
             Case{42, {4076870683u, 2922739962u, 1700172395u, 2620808347u}},
             Case{-1, {110471304u, 1451848272u, 305508131u, 3111582328u}},
             Case{123456, {328449612u, 3049111540u, 2133350212u, 430047338u}},
         })
        EXPECT_EQ(Draw(seed, 4), words) << seed;
}

TEST(Random, SameSeedRepeatsDifferentSeedsDiffer) {
    EXPECT_EQ(Draw(7, 100), Draw(7, 100));
    EXPECT_NE(Draw(7, 100), Draw(8, 100));
}

TEST(Random, ValueIsTheLow23BitsOverTheirMaximum) {
    const std::vector<uint32_t> words = Draw(99, 1000);
    Random::InitState(99);
    for (uint32_t w : words) {
        const float v = Random::value();
        // 2^23 - 1 = 8388607, and a float holds every 23-bit integer exactly, so the check can be
        // exact. With all 23 bits set the result is 1.0, so the upper end is reachable.
        EXPECT_EQ(v, static_cast<float>(w & 0x7FFFFFu) / 8388607.0f);
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
}

TEST(Random, FloatRangeIncludesBothEndsInEitherOrder) {
    Random::InitState(5);
    for (int i = 0; i < 2000; ++i) {
        const float a = Random::Range(-2.0f, 3.0f);
        EXPECT_GE(a, -2.0f);
        EXPECT_LE(a, 3.0f);
        const float b = Random::Range(5.0f, 1.0f);
        EXPECT_GE(b, 1.0f);
        EXPECT_LE(b, 5.0f);
        EXPECT_EQ(Random::Range(4.5f, 4.5f), 4.5f);
    }
    // One draw each, interpolating from the second bound to the first.
    const std::vector<uint32_t> words = Draw(11, 3);
    Random::InitState(11);
    for (uint32_t w : words) {
        const float t = static_cast<float>(w & 0x7FFFFFu) / 8388607.0f;
        // A t of 0 gives 20 and a t of 1 gives 10, the reverse of the argument order.
        EXPECT_FLOAT_EQ(Random::Range(10.0f, 20.0f), t * (10.0f - 20.0f) + 20.0f);
    }
}

TEST(Random, IntRangeExcludesTheUpperBound) {
    struct Case {
        int lo, hi;
    };
    for (auto [lo, hi] : {Case{0, 3}, {-5, -2}, {10, 11}, {-1, 1}}) {
        Random::InitState(3);
        std::set<int> seen;
        for (int i = 0; i < 500; ++i) {
            const int v = Random::Range(lo, hi);
            ASSERT_GE(v, lo);
            ASSERT_LT(v, hi);
            seen.insert(v);
        }
        // Every value in the range has to turn up: for 0 and 3 that is 0, 1 and 2.
        EXPECT_EQ(seen.size(), static_cast<size_t>(hi - lo)) << lo << ".." << hi;
    }
    Random::InitState(3);
    for (int i = 0; i < 500; ++i) {
        // The width here is 2^32 - 1, so hi - lo cannot be computed in a 32-bit int.
        const int v = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(Random, IntRangeWithoutRoomReturnsTheLowerBoundAndDrawsNothing) {
    const std::vector<uint32_t> words = Draw(21, 1);
    Random::InitState(21);
    EXPECT_EQ(Random::Range(4, 4), 4);
    // Reversed bounds are not swapped, unlike for floats.
    EXPECT_EQ(Random::Range(9, 2), 9);
    EXPECT_EQ(Random::NextUInt(), words[0]);
}
