#pragma once
// The general configuration: the templates of the shared pools and pick-ups.
#include "engine/assets/DataAsset.h"
#include "engine/scene/Node.h"

class General : public DataAsset {
public:
    Ref<Node> LbText;          // floating text (damage numbers): pool TextAnimation, 50
    Ref<Node> Finger;          // the tutorial's pointing finger: pool Finger, 4
    Ref<Node> MonsterProgress; // a monster's health bar: the monster table's pool, 9
    Ref<Node> ArrowLb;         // an arrow's level label: the arrow table's pool, 14
    Ref<Node> MonsterGold;     // gold pick-up of a killed monster
    Ref<Node> BossGold;        // gold pick-up of a killed boss
    Ref<Node> WaveGold;        // gold of a cleared wave
    Ref<Node> MonsterDiamond;  // diamond pick-up
    Ref<Node> ClickEffect;     // hit effect of a tap: pool ShowEffect, 10
    Ref<Node> DieEffect;       // a monster's blow and death: pool ComplexEffect, 12

    // The name of the first template that is missing, or nullptr.
    const char* MissingTemplate() const;
};
