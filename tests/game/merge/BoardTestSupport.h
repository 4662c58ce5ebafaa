#pragma once
// A battle with the merge board shown, and the means to set seat levels and
// heroes directly and to drag between seats and hero slots as the touch
// input would (the plain touch events of the bus).
#include "../ui/GameUITest.h"

#include "engine/ui/RectTransform.h"
#include "game/core/EventManager.h"
#include "game/core/SystemManager.h"
#include "game/merge/ArrowComponent.h"
#include "game/merge/ComplexControl.h"
#include "game/merge/ComplexSeatView.h"
#include "game/services/Haptics.h"
#include "game/ui/UIPlayHero_Child.h"
#include "game/world/ClientInfo.h"
#include "game/world/ComplexSeatInfo.h"
#include "game/world/HeroInfo.h"
#include "game/world/WorldManager.h"

#include <vector>

class BoardTest : public BattleUITest {
protected:
    void SetUp() override {
        BattleUITest::SetUp();
        board = FindObjectOfType<ComplexControl>();
        ASSERT_NE(board, nullptr);
        base = WorldManager::Instance()->GetClientInfo();
        ASSERT_NE(base, nullptr);
    }

    // Puts these levels on seats 0, 1, ... (the others empty) and lets the
    // board build their models.
    void SetSeats(const std::vector<int>& levels) {
        for (int i = 0; i < ClientInfo::ComplexSeatCount; ++i)
            base->posInfoList[i]->posItemLevelData->SetValue(i < static_cast<int>(levels.size()) ? levels[i]
                                                                                                 : 0);
        Step();
    }
    std::vector<int> Seats() const {
        std::vector<int> levels;
        for (const auto& seat : base->posInfoList)
            levels.push_back(seat->ArrowLevel());
        return levels;
    }
    // Unlocks hero `id` carrying `arrow` (0: none), or locks it.
    void SetHero(int id, bool unlocked, int arrow) {
        HeroInfo* hero = base->GetHeroInfo(id);
        hero->isUnlockData->SetValue(unlocked);
        hero->arrowAttackData->SetValue(arrow);
        board->ShowHeroInfo();
        Step();
    }
    Vector3 SeatPoint(int i) const { return board->ScreenPointOf(board->hecheng->GetChild(i)->node); }
    Vector3 HeroPoint(int i) const { return board->ScreenPointOf(board->HeroChildList[i]->node); }
    static Vector3 Outside() { return Vector3(375.0f, 1100.0f, 0.0f); }

    void Press(Vector3 p) { EventManager::Instance()->EmitEvent(EventEnum::TouchStart, p); }
    void Move(Vector3 p) { EventManager::Instance()->EmitEvent(EventEnum::TouchMove, p); }
    void Release(Vector3 p) { EventManager::Instance()->EmitEvent(EventEnum::TouchEnd, p); }
    // A drag as the touch input reports it, then frames for the slides.
    void Drag(Vector3 from, Vector3 to) {
        Press(from);
        Step();
        Move((from + to) * 0.5f);
        Step();
        Move(to);
        Step();
        Release(to);
        Step(10);
    }
    static int Vibrations() { return GameHaptics::Count(HapticTypes::LightImpact); }
    // What the seats are worth in level-1 arrows (a merge keeps it, nothing else changes it).
    int Worth() const {
        int worth = 0;
        for (int level : Seats())
            worth += level > 0 ? 1 << (level - 1) : 0;
        return worth;
    }
    // Every seat shows exactly its level, at its anchor, at normal size.
    void ExpectEverySeatShowsItsLevel() const {
        for (int i = 0; i < ClientInfo::ComplexSeatCount; ++i) {
            ComplexSeatView* seat = board->Seat(i);
            ArrowComponent* model = seat->ArrowComponent.get();
            if (seat->IsNullPos()) {
                EXPECT_EQ(model, nullptr) << "seat " << i;
                continue;
            }
            ASSERT_NE(model, nullptr) << "seat " << i;
            EXPECT_EQ(model->Level(), seat->ArrowLevel()) << "seat " << i;
            EXPECT_LT(Vector3::Distance(model->transform->position(), seat->ArrowInitPos()), 1e-3f)
                << "seat " << i;
            EXPECT_FLOAT_EQ(model->transform->localScale.x, 1.0f) << "seat " << i;
        }
    }

    ComplexControl* board = nullptr;
    ClientInfo* base = nullptr;
};
