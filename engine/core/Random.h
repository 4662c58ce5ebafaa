#pragma once
// The engine's one seeded generator (xorshift128, as the platform's).
//   Range(float a, float b) includes both ends; Range(int a, int b) excludes b
//   (and returns a when b <= a, drawing nothing); value() is in [0, 1].
// Until InitState is called the generator runs as if seeded with 0; hosts seed
// it (the headless host from --seed).
#include <cstdint>

class Random {
public:
    static void InitState(int32_t seed);
    static float value();
    static float Range(float minInclusive, float maxInclusive);
    static int Range(int minInclusive, int maxExclusive);
    // The raw 32-bit output; every other draw takes exactly one of these.
    static uint32_t NextUInt();
};
