/*
 * Checks the row of buff countdowns shown in battle, from the text format to the slots appearing
 * and vanishing. The fixture registers the game's buffs, then wires seven hand-made timer nodes
 * into the row's slots. One test feeds tick counts straight to the formatter. The other adds buff
 * time through the manager and steps frames, so the time left travels from manager to row to
 * label.
 */
#include "support/EngineFixture.h"

#include "engine/core/Clock.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/battle/BuffComponent.h"
#include "game/battle/BuffManager.h"

namespace {
constexpr int64_t kSecond = DateTime::TicksPerSecond;

class BuffComponentTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Buff::BuffManager::Instance()->Init(Buff::BuffManager::kGameBuffs);
        Node* root = Node::Create("buffs");
        row = root->AddComponent<BuffComponent>();
        for (Ref<Node>* slot : {&row->buff_speed, &row->buff_attack, &row->buff_auto, &row->buff_baojilv,
                                &row->buff_baoji, &row->buff_blood, &row->buff_restore}) {
            // Every slot gets the same child name, because TextOf looks the label up by it.
            Node* n = Node::Create("timer", root->transform);
            Node* label = Node::Create("lb_leftSpeedTime", n->transform);
            label->AddComponent<Text>();
            *slot = n;
        }
    }
    static std::string TextOf(const Ref<Node>& n) {
        return n->Find("lb_leftSpeedTime")->GetComponent<Text>()->text;
    }
    BuffComponent* row = nullptr;
};
} // namespace

TEST_F(BuffComponentTest, TimerTexts) {
    struct Case {
        int64_t ticks;
        const char* text;
    };
    // Fractions of a second are cut off, so one tick under an hour reads 59:59. Hours are neither
    // padded nor wrapped into days: 90061 s gives 25:01:01.
    for (auto [ticks, text] : {Case{(2 * 3600 + 5 * 60 + 7) * kSecond, "2:05:07"},
                               {90 * kSecond, "01:30"},
                               {59 * kSecond, "59s"},
                               {3600 * kSecond, "1:00:00"},
                               {3600 * kSecond - 1, "59:59"},
                               {60 * kSecond, "01:00"},
                               {60 * kSecond - 1, "59s"},
                               {kSecond / 2, "0s"},
                               {25 * 3600 * kSecond + 61 * kSecond, "25:01:01"}}) {
        EXPECT_EQ(BuffComponent::LeftTimeText(ticks), text) << ticks;
    }
}

TEST_F(BuffComponentTest, RowShowsRunningBuffsWithTheirTimeLeft) {
    Step();
    for (const Ref<Node>* n : {&row->buff_speed, &row->buff_attack, &row->buff_auto, &row->buff_baojilv,
                               &row->buff_baoji, &row->buff_blood, &row->buff_restore})
        EXPECT_FALSE((*n)->activeSelf());

    Buff::BuffManager::Instance()->AddBuffTime(BuffType::Boost, 90);
    // 7507 s is 2 h, 5 min and 7 s.
    Buff::BuffManager::Instance()->AddBuffTime(BuffType::AddHealRecovery, 7507);
    Step();
    EXPECT_TRUE(row->buff_attack->activeSelf());
    EXPECT_TRUE(row->buff_restore->activeSelf());
    EXPECT_FALSE(row->buff_speed->activeSelf());
    EXPECT_EQ(TextOf(row->buff_attack), "01:30");
    EXPECT_EQ(TextOf(row->buff_restore), "2:05:07");

    StepSeconds(30.0f, 0.5f); // the last frame sees 60.48 s left
    EXPECT_EQ(TextOf(row->buff_attack), "01:00");
    StepSeconds(30.0f, 0.5f);
    EXPECT_EQ(TextOf(row->buff_attack), "30s");
    // Another 30 s would leave the last frame seeing 0.48 s, still a running buff, so this goes
    // one second further.
    StepSeconds(31.0f, 0.5f);
    EXPECT_FALSE(row->buff_attack->activeSelf());
    EXPECT_TRUE(row->buff_restore->activeSelf());
}
