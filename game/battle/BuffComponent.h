#pragma once
// The row of buff timers on the battle screen: one node per timed buff, shown
// while its buff runs, with the time left in its text child
// "lb_leftSpeedTime" ("2:05:07", "01:30", "59s"). The text is rebuilt only
// when the second shown changes.
#include "engine/scene/Node.h"
#include "game/battle/BuffType.h"
#include "game/core/BaseMonBehaviour.h"

#include <array>
#include <cstdint>
#include <string>

class Text;

class BuffComponent : public BaseMonBehaviour {
public:
    Ref<Node> buff_speed;   // Speed
    Ref<Node> buff_attack;  // Boost
    Ref<Node> buff_auto;    // AutoCollect
    Ref<Node> buff_baojilv; // CriticalChance
    Ref<Node> buff_baoji;   // CriticalHitDamage
    Ref<Node> buff_blood;   // AddHealth
    Ref<Node> buff_restore; // AddHealRecovery

    void Update() override;

    // The text of `ticksLeft` (100-ns ticks): whole hours, minutes and seconds
    // "{0}:{1:D2}:{2:D2}" from one hour on, "{0:D2}:{1:D2}" from one minute
    // on, else "{0}s".
    static std::string LeftTimeText(int64_t ticksLeft);

private:
    struct Row {
        BuffType type;
        Ref<Node> BuffComponent::*node;
    };
    static const std::array<Row, 7> rows;
    std::array<int64_t, 7> shownSeconds{-1, -1, -1, -1, -1, -1, -1};
};
