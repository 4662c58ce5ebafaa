#pragma once
// The damage a hero has rolled for its next arrow. isNull is set once the
// roll has left with an arrow; a new hero's value is all zero (isNull false).
struct DamageInfo {
    float damageValue = 0.0f;
    bool isCritical = false;
    bool isNull = false;
};
