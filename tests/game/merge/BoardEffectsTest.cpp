// The board's answers to the player: which cells and hero slots light for a
// drag, the merge's pop and burst (which go back to their pool), the new
// arrow's grow-in, and the hint of two equal neighbours left alone.
#include "BoardTestSupport.h"

#include "engine/ui/Image.h"
#include "game/merge/BoardBurst.h"
#include "game/merge/BoardEffects.h"
#include "game/pool/BasePoolComponent.h"
#include "game/ui/UILock.h"

namespace {
// Reads the scale of the model's pop child, not of the model itself. An empty seat, or a model
// without a pop, gives 0, which can't be mistaken for an arrow at rest, since that reads 1.
float PopScale(ComplexSeatView* seat) {
    ArrowComponent* model = seat->ArrowComponent.get();
    return model && model->pop ? model->pop->transform->localScale.x : 0.0f;
}
} // namespace

// Both hint functions take plain levels, so these cases need no board. A seat lights only for a
// merge, while a hero slot also lights when the dragged arrow is higher than the one the hero
// carries.
TEST(BoardEffectsHints, WhatADropWouldDoLightsOnlyWhereItMakesSomethingBetter) {
    struct Case {
        const char* what;
        int dragged, target;
        bool isDragged;
        DropHint seat;
    };
    // Level 20 is the top, so 20 on 20 gives None although the levels are equal. Being the dragged
    // seat also wins over equality: 5 on 5 gives None there.
    for (const Case& c : {Case{"an equal arrow merges", 5, 5, false, DropHint::Merge},
                          Case{"the dragged seat itself", 5, 5, true, DropHint::None},
                          Case{"a lower arrow only swaps", 5, 3, false, DropHint::None},
                          Case{"an empty seat only moves", 5, 0, false, DropHint::None},
                          Case{"two top arrows never merge", 20, 20, false, DropHint::None}})
        EXPECT_EQ(BoardEffects::SeatHint(c.dragged, c.target, c.isDragged), c.seat) << c.what;

    struct HeroCase {
        const char* what;
        int dragged;
        bool unlocked;
        int heroArrow;
        DropHint hint;
    };
    // With 3 dragged, a hero at 0 or 2 gives Upgrade, at 3 Merge and at 4 None. The lock comes
    // first: a locked hero without an arrow gives None, where an unlocked one would give Upgrade.
    for (const HeroCase& c : {HeroCase{"a hero without an arrow rises", 3, true, 0, DropHint::Upgrade},
                              HeroCase{"a hero with a lower arrow rises", 3, true, 2, DropHint::Upgrade},
                              HeroCase{"an equal arrow merges into the hero", 3, true, 3, DropHint::Merge},
                              HeroCase{"a hero with a higher arrow would lose", 3, true, 4, DropHint::None},
                              HeroCase{"a locked hero takes nothing", 3, false, 0, DropHint::None},
                              HeroCase{"a hero at the top does not merge", 20, true, 20, DropHint::None}})
        EXPECT_EQ(BoardEffects::HeroHint(c.dragged, c.unlocked, c.heroArrow), c.hint) << c.what;
}

// The twelve levels form two rows of six, so seat 2 has seat 8 below it, and seats 5 and 6 don't
// touch although their indices follow each other.
TEST(BoardEffectsHints, TheHintPairsEqualNeighboursInARowOrAColumn) {
    struct Case {
        const char* what;
        std::vector<int> levels;
        int first, second; // -1: none
    };
    // The last case holds two pairs, seats 0 and 6 in a column and seats 4 and 5 in a row. The row
    // pair must be returned even though the column pair starts at a lower index.
    const Case cases[] = {
        {"row neighbours", {0, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, 2},
        {"the end of a row is no neighbour of the next row's start", {0, 0, 0, 0, 0, 4, 4, 0, 0, 0, 0, 0}, -1, -1},
        {"column neighbours", {0, 0, 7, 0, 0, 0, 0, 0, 7, 0, 0, 0}, 2, 8},
        {"apart in a row", {3, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}, -1, -1},
        {"top arrows cannot merge", {20, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, -1, -1},
        {"rows come before columns", {2, 0, 0, 0, 5, 5, 2, 0, 0, 0, 0, 0}, 4, 5},
    };
    for (const Case& c : cases) {
        int first = -1, second = -1;
        const bool found = BoardEffects::FindHintPair(c.levels, first, second);
        // An expected first seat of -1 stands for no pair. The indices are compared only when a
        // pair was found.
        EXPECT_EQ(found, c.first >= 0) << c.what;
        if (found) {
            EXPECT_EQ(std::make_pair(first, second), std::make_pair(c.first, c.second)) << c.what;
        }
    }
}

// The lights depend on the dragged level, not on where the finger is: it rests over empty seat 3
// while seats 2 and 4, which hold the same level 5, are lit. Seat 0 holds a 5 too but is the
// dragged seat, so it stays dark.
TEST_F(BoardTest, ADragLightsItsTargetsUntilTheDrop) {
    SetHero(1, true, 2);   // lower: green
    SetHero(2, true, 5);   // equal: gold
    SetHero(3, true, 9);   // higher: dark
    SetHero(4, false, 0);  // locked: dark
    SetSeats({5, 3, 5, 0, 5});
    BoardEffects* effects = board->effects.get();
    ASSERT_NE(effects, nullptr);
    Press(SeatPoint(0));
    Step();
    Move(SeatPoint(3));
    Step();
    std::vector<bool> seats, heroes;
    for (int i = 0; i < 5; ++i)
        seats.push_back(effects->SeatLit(i));
    for (int i = 0; i < 4; ++i)
        heroes.push_back(effects->HeroLit(i));
    EXPECT_EQ(seats, (std::vector<bool>{false, false, true, false, true}));
    EXPECT_EQ(heroes, (std::vector<bool>{true, true, false, false}));
    Release(SeatPoint(3)); // a move to the empty seat: nothing flashes
    Step();
    for (int i = 0; i < ClientInfo::ComplexSeatCount; ++i)
        EXPECT_FALSE(effects->SeatLit(i)) << "seat " << i;
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(effects->HeroLit(i)) << "hero " << i;
}

// Samples the effects twice, a few frames after the merge and again once they have run out, so
// that both their start and their clean end are checked.
TEST_F(BoardTest, AMergePopsBurstsAndFlashesThenEverythingSettlesAndGoesBack) {
    SetHero(1, true, 20); // no new highest level: no new-arrow window
    SetSeats({4, 4});
    // A new arrow scales the same pop child as a merge does, so the grow-in has to end first for
    // the later reading above 1.05 to belong to the merge.
    Step(90); // the two arrows' own grow-in is over
    BoardEffects* effects = board->effects.get();
    ASSERT_NE(effects, nullptr);
    BasePoolComponent* pool = effects->BurstPool();
    ASSERT_NE(pool, nullptr);
    Press(SeatPoint(0));
    Step();
    Move(SeatPoint(1));
    Step();
    Release(SeatPoint(1));
    // Only three frames, so that the pop, the flash and the burst are still running when they are
    // read.
    Step(3);
    ASSERT_EQ(Seats()[1], 5);
    EXPECT_GT(PopScale(board->Seat(1)), 1.05f) << "the merged arrow pops";
    EXPECT_TRUE(effects->SeatLit(1)) << "its cell flashes";
    ASSERT_EQ(pool->GetList.size(), 1u) << "one burst is out";
    BoardBurst* burst = pool->GetList[0]->GetComponent<BoardBurst>();
    ASSERT_NE(burst, nullptr);
    EXPECT_FALSE(burst->Done());
    // The effect scales a child and leaves the model's own scale alone, which the drag uses to
    // enlarge a merge target to 1.2.
    EXPECT_FLOAT_EQ(board->Seat(1)->ArrowComponent->transform->localScale.x, 1.0f)
        << "the model's own scale is the seat's";
    Step(90);
    EXPECT_FLOAT_EQ(PopScale(board->Seat(1)), 1.0f);
    EXPECT_FALSE(effects->SeatLit(1));
    EXPECT_TRUE(pool->GetList.empty()) << "the burst went back to its pool";
    ExpectEverySeatShowsItsLevel();
}

// The grow-in starts below 1 and ends at exactly 1. Slot index 0 belongs to hero 1, who has no
// arrow and so takes the one dropped on him.
TEST_F(BoardTest, ACreatedArrowGrowsInAndAnArmedHeroFlashes) {
    SetHero(1, true, 0);
    SetSeats({});
    ASSERT_TRUE(base->CreateArrowID());
    Step();
    ASSERT_GT(Seats()[0], 0);
    EXPECT_LT(PopScale(board->Seat(0)), 1.0f) << "the new arrow grows in";
    Step(60);
    EXPECT_FLOAT_EQ(PopScale(board->Seat(0)), 1.0f);
    UI::Instance()->CloseForm<UILock>(); // the first arrow ever opens the new-arrow window
    // Lets the closed window go away before the drag, which its backdrop would otherwise take.
    Step(20);
    Drag(SeatPoint(0), HeroPoint(0));
    EXPECT_GT(base->GetHeroInfo(1)->ArrowID(), 0);
    EXPECT_TRUE(board->effects->HeroLit(0)) << "the armed hero's slot flashes";
    Step(60);
    EXPECT_FALSE(board->effects->HeroLit(0));
}

TEST_F(BoardTest, TwoEqualNeighboursLeftAloneHintAMergeUntilTheBoardIsTouched) {
    SetHero(1, true, 20);
    SetSeats({0, 6, 6});
    // Steps frame by frame and keeps the largest pop scale seen, because a pulse rises and falls
    // and a single reading could miss it.
    auto peak = [&](ComplexSeatView* seat, int frames) {
        float most = 0.0f;
        for (int i = 0; i < frames; ++i) {
            Step();
            most = std::max(most, PopScale(seat));
        }
        return most;
    };
    Step(30); // the arrows' own grow-in is over
    // Stops one second short of the idle time. The 30 frames already stepped leave about half a
    // second of margin before the hint may start.
    const int idleFrames = static_cast<int>(BoardEffects::HintIdleSeconds * 60.0f) - 60;
    EXPECT_FLOAT_EQ(peak(board->Seat(1), idleFrames), 1.0f) << "no hint before the board sat idle";
    // The first part of these 150 frames uses up the rest of the idle time, and the remainder is
    // there to catch a pulse.
    EXPECT_GT(peak(board->Seat(1), 150), 1.04f) << "the pair pulses";
    EXPECT_GT(peak(board->Seat(2), 60), 1.04f);
    EXPECT_TRUE(board->effects->SeatLit(1) && board->effects->SeatLit(2)) << "their cells glow with them";
    EXPECT_FALSE(board->effects->SeatLit(0));
    Press(SeatPoint(1)); // the player takes one of them
    Step();
    ASSERT_NE(board->TouchItem, nullptr);
    EXPECT_FLOAT_EQ(PopScale(board->Seat(2)), 1.0f) << "the hint stops at a touch";
    Release(SeatPoint(1));
    Step();
    // Checked only after the release: during the drag seat 2 holds an equal level and is lit as a
    // merge target anyway.
    EXPECT_FALSE(board->effects->SeatLit(2)) << "and its glow with it";
    SetSeats({6, 0, 6});
    Step(30);
    // The grow-in is over by now, so a peak of exactly 1 over all 400 frames means that the arrow
    // never pulsed.
    EXPECT_FLOAT_EQ(peak(board->Seat(0), 400), 1.0f) << "arrows apart give no hint";
}
