#pragma once
// One monster's numbers for the wave it was spawned in (the wave counted
// from 1 over the whole game). Ordinary monsters and bosses differ only by
// formula; health starts at its maximum.
class MonsterInfo {
public:
    MonsterInfo() = default;
    MonsterInfo(int wave, bool isBoss);

    int wave = 0;
    float attack = 0.0f;
    float maxHealth = 0.0f;
    float health = 0.0f;
    float gold = 0.0f;
    float attackTimes = 0.0f; // seconds between hits
    float attackRange = 0.0f; // reach along the battle axis
    float moveSpeed = 0.0f;   // units per second
};
