#pragma once
// The engine's one seeded generator (xorshift128, as the platform's).
//   Range(float a, float b) includes both ends; Range(int a, int b) excludes b
//   (and returns a when b <= a); value() is in [0, 1].
#include <cstdint>

class Random {
public:
    static void InitState(int32_t seed);
    static float value();
    static float Range(float minInclusive, float maxInclusive);
    static int Range(int minInclusive, int maxExclusive);
    static uint32_t NextUInt();
};
