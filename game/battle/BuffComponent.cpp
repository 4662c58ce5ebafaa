/*
 * Shows a node and a countdown for each running buff. Every Update walks the rows table, asks the
 * buff manager about each type and compares the time left with shownSeconds, so nodes and labels
 * are touched only on a change.
 */
#include "game/battle/BuffComponent.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "engine/ui/Text.h"
#include "game/battle/BuffManager.h"

REGISTER_COMPONENT(BuffComponent, buff_speed, buff_attack, buff_auto, buff_baojilv, buff_baoji, buff_blood,
                   buff_restore);

// Member pointers tie each buff type to its node; a row's index is also its slot in shownSeconds.
const std::array<BuffComponent::Row, 7> BuffComponent::rows = {{
    {BuffType::Speed, &BuffComponent::buff_speed},
    {BuffType::Boost, &BuffComponent::buff_attack},
    {BuffType::AutoCollect, &BuffComponent::buff_auto},
    {BuffType::CriticalChance, &BuffComponent::buff_baojilv},
    {BuffType::CriticalHitDamage, &BuffComponent::buff_baoji},
    {BuffType::AddHealth, &BuffComponent::buff_blood},
    {BuffType::AddHealRecovery, &BuffComponent::buff_restore},
}};

std::string BuffComponent::LeftTimeText(int64_t ticksLeft) {
    constexpr int64_t second = DateTime::TicksPerSecond;
    int64_t totalSeconds = ticksLeft / second;
    int64_t hours = totalSeconds / 3600;
    int64_t minutes = totalSeconds / 60 % 60;
    int64_t seconds = totalSeconds % 60;
    // 3725 seconds give "1:02:05", 125 give "02:05" and 59 give "59s".
    if (ticksLeft >= 3600 * second) return Format("{0}:{1:D2}:{2:D2}", hours, minutes, seconds);
    if (ticksLeft >= 60 * second) return Format("{0:D2}:{1:D2}", minutes, seconds);
    return Format("{0}s", seconds);
}

void BuffComponent::Update() {
    Buff::BuffManager* buffs = Buff::BuffManager::Instance();
    int64_t now = Clock::NowTicks();
    for (size_t i = 0; i < rows.size(); ++i) {
        Node* n = (this->*rows[i].node).get();
        if (!n) continue;
        Buff::BuffInfo* info = buffs->GetBuffInfoByType(rows[i].type);
        bool active = info && info->IsActive(now);
        if (n->activeSelf() != active) n->SetActive(active);
        if (!active) {
            // No running buff has -1 seconds left, so the label is written again as soon as the
            // buff returns.
            shownSeconds[i] = -1;
            continue;
        }
        int64_t left = info->BuffEndTime() - now;
        int64_t wholeSeconds = left / DateTime::TicksPerSecond;
        // Skips the label lookup and formatting on frames within the same second.
        if (wholeSeconds == shownSeconds[i]) continue;
        shownSeconds[i] = wholeSeconds;
        if (Node* label = n->Find("lb_leftSpeedTime"))
            if (Text* text = label->GetComponent<Text>()) text->text = LeftTimeText(left);
    }
}
