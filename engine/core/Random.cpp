#include "engine/core/Random.h"

namespace {

struct XorShift128 {
    uint32_t x, y, z, w;
};

constexpr uint32_t kSeedMultiplier = 1812433253u;
constexpr uint32_t kMantissaMask = 0x7FFFFFu;

// Each word is the previous one times the multiplier plus one (wrapping), so
// the state is never all zero whatever the seed.
constexpr XorShift128 Seeded(int32_t seed) {
    XorShift128 s{};
    s.x = static_cast<uint32_t>(seed);
    s.y = s.x * kSeedMultiplier + 1u;
    s.z = s.y * kSeedMultiplier + 1u;
    s.w = s.z * kSeedMultiplier + 1u;
    return s;
}

XorShift128 gState = Seeded(0);

} // namespace

void Random::InitState(int32_t seed) {
    gState = Seeded(seed);
}

uint32_t Random::NextUInt() {
    XorShift128& s = gState;
    const uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

float Random::value() {
    // 23 random bits over their maximum: both 0 and 1 can come out.
    return static_cast<float>(NextUInt() & kMantissaMask) / static_cast<float>(kMantissaMask);
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float t = value();
    const float r = t * (minInclusive - maxInclusive) + maxInclusive;
    // Rounding in the interpolation can step just past an end; keep both ends inclusive.
    const float lo = minInclusive < maxInclusive ? minInclusive : maxInclusive;
    const float hi = minInclusive < maxInclusive ? maxInclusive : minInclusive;
    return r < lo ? lo : (r > hi ? hi : r);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The span can exceed INT_MAX (e.g. INT_MIN..INT_MAX); it always fits 32 unsigned bits.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + NextUInt() % span);
}
