// The merge board: every outcome of a drop, the drag start, the create
// buttons' states, the automatic routines and the seat operations.
#include "BoardTestSupport.h"

#include "engine/core/Format.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/BuffManager.h"
#include "game/economy/AdManager.h"
#include "game/merge/UICreateArrow.h"
#include "game/ui/UIClientInfo.h"
#include "game/ui/UILock.h"

#include <algorithm>

namespace {
// Where the drag is released. For Outside the case's index has no meaning.
enum class To { Seat, Hero, Outside };

// One drop with the board before it and after it. Seats past the end of the starting list are
// empty, and only as many seats as the expected list names are compared afterwards.
struct DropCase {
    const char* what;
    std::vector<int> seats;
    int hero1Arrow; // -1: hero 1 locked
    int generate;   // creation level
    int from;
    To to;
    int index;
    std::vector<int> seatsAfter; // the first seats after the drop
    int hero1ArrowAfter;
    int vibrations; // light impacts from the press to the end
};
} // namespace

// Runs each outcome as a full drag on the same board, so every pass has to put back all the state
// that an earlier case may have changed.
TEST_F(BoardTest, EveryDropOutcome) {
    // Picking an arrow up vibrates once. A merge between seats, or a drop on an unlocked hero's
    // slot, adds a second vibration, even when the hero refuses the merge at level 20. A move, a
    // swap and a slide back add none. An arrow handed back by a hero is never below the creation
    // level: the hero's 6 returns as 6 at creation level 1, but as 8 at creation level 8.
    const DropCase cases[] = {
        {"equal levels merge into the target", {3, 3}, -1, 1, 0, To::Seat, 1, {0, 4}, 0, 2},
        {"an empty seat takes the arrow", {3}, -1, 1, 0, To::Seat, 5, {0, 0, 0, 0, 0, 3}, 0, 1},
        {"a level-3 arrow on a level-5 arrow swaps them", {3, 5}, -1, 1, 0, To::Seat, 1, {5, 3}, 0, 1},
        {"its own seat slides it back", {3}, -1, 1, 0, To::Seat, 0, {3}, 0, 1},
        {"outside every seat slides it back", {3}, -1, 1, 0, To::Outside, 0, {3}, 0, 1},
        {"two level-20 arrows do not merge", {20, 20}, -1, 1, 0, To::Seat, 1, {20, 20}, 0, 1},
        {"a hero's higher arrow comes back to the seat", {2}, 6, 1, 0, To::Hero, 0, {6}, 2, 2},
        {"an arrow coming back is raised to the creation level", {2}, 6, 8, 0, To::Hero, 0, {8}, 2, 2},
        {"a hero without an arrow takes it", {4}, 0, 1, 0, To::Hero, 0, {0}, 4, 2},
        {"an equal level merges into the hero", {2}, 2, 1, 0, To::Hero, 0, {0}, 3, 2},
        {"a hero at level 20 refuses the merge", {20}, 20, 1, 0, To::Hero, 0, {20}, 20, 2},
        {"a locked hero's slot is no target", {3}, -1, 1, 0, To::Hero, 1, {3}, 0, 1},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A merge to a new highest level shows the new-arrow window, whose
        // backdrop would take the next case's drag.
        UI::Instance()->CloseForm<UILock>();
        Step(20);
        base->GenerateArrowInfo->levelData->SetValue(c.generate);
        // The -1 only marks the lock and is no level, so a locked hero is set up with arrow 0.
        SetHero(1, c.hero1Arrow >= 0, c.hero1Arrow < 0 ? 0 : c.hero1Arrow);
        // Locked again in every pass, since reaching level 3 unlocks hero 2 and the last case
        // needs his slot to be locked.
        SetHero(2, false, 0);
        SetSeats(c.seats);
        // Counted after the setup, so the difference covers the drag alone.
        const int before = Vibrations();
        Vector3 target = c.to == To::Seat   ? SeatPoint(c.index)
                         : c.to == To::Hero ? HeroPoint(c.index)
                                            : Outside();
        Drag(SeatPoint(c.from), target);
        std::vector<int> seats = Seats();
        // Cuts the board down to the seats the case names, or the comparison would fail on length.
        seats.resize(c.seatsAfter.size());
        EXPECT_EQ(seats, c.seatsAfter);
        EXPECT_EQ(base->GetHeroInfo(1)->ArrowID(), c.hero1ArrowAfter);
        EXPECT_EQ(Vibrations() - before, c.vibrations);
        ExpectEverySeatShowsItsLevel();
    }
}

// Tries both ways of missing an arrow, an empty seat and a point off the board. Neither may pick
// anything up, vibrate or disturb the arrow on seat 1.
TEST_F(BoardTest, APressOffTheArrowsStartsNoDrag) {
    SetSeats({0, 2});
    const int before = Vibrations();
    for (Vector3 p : {SeatPoint(0), Outside()}) {
        Press(p);
        Step();
        EXPECT_EQ(board->TouchItem, nullptr);
        Release(p);
        Step();
    }
    EXPECT_EQ(Vibrations(), before);
    EXPECT_EQ(Seats()[1], 2);
}

// The enlargement is for merge targets only and ends when the finger moves on. With a 3 dragged,
// the 3 on seat 1 grows to 1.2 and shrinks back, while the 5 on seat 2 stays at 1.
TEST_F(BoardTest, ADraggedArrowFollowsTheFingerAndHighlightsEqualTargets) {
    SetSeats({3, 3, 5});
    Press(SeatPoint(0));
    Step();
    Move(SeatPoint(1));
    Step();
    // The model still belongs to seat 0 while it is dragged; only its position follows the finger.
    ArrowComponent* dragged = board->Seat(0)->ArrowComponent.get();
    // The press was at the seat's centre, so the arrow stands where the finger is.
    EXPECT_LT(Vector3::Distance(dragged->transform->position(), board->Seat(1)->ArrowInitPos()), 1e-3f);
    EXPECT_FLOAT_EQ(board->Seat(1)->ArrowComponent->transform->localScale.x, 1.2f);
    Move(SeatPoint(2));
    Step();
    EXPECT_FLOAT_EQ(board->Seat(1)->ArrowComponent->transform->localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(board->Seat(2)->ArrowComponent->transform->localScale.x, 1.0f); // level 5 is no merge
    Release(SeatPoint(2));
    Step(10);
}

TEST_F(BoardTest, AHerosLabelTurnsGreenWhileAnArrowOfAtLeastItsLevelIsDragged) {
    SetHero(1, true, 4);
    SetSeats({4, 3});
    ArrowComponent* heroArrow = board->HeroChildList[0]->arrowComponent.get();
    ASSERT_NE(heroArrow, nullptr);
    ASSERT_NE(heroArrow->lb_text, nullptr);
    struct Case {
        int seat;
        bool green;
    };
    // The hero carries level 4, so dragging the 4 from seat 0 turns his label green and dragging
    // the 3 from seat 1 doesn't.
    for (auto [seat, green] : {Case{0, true}, Case{1, false}}) {
        Press(SeatPoint(seat));
        Step();
        EXPECT_EQ(heroArrow->lb_text->color == Color(0, 1, 0, 1), green) << "seat " << seat;
        // Dropped outside every target, so the hero keeps his 4 for the second case.
        Release(Outside());
        Step();
        EXPECT_EQ(heroArrow->lb_text->color, Color::white());
    }
}

// The drag has to notice that its arrow has gone and let go of it. The release then lands on an
// equal level 3, which must stay 3 and not become 4.
TEST_F(BoardTest, ADragEndsWithoutEffectWhenItsArrowIsTakenAway) {
    SetSeats({3, 3});
    Press(SeatPoint(0));
    Step();
    board->Seat(0)->ClearItem(); // as an automatic merge does
    Move(SeatPoint(2));
    Step();
    EXPECT_EQ(board->TouchItem, nullptr);
    Release(SeatPoint(1));
    Step(10);
    EXPECT_EQ(Seats()[1], 3);
}

// Walks one board through the states of the stock in turn: over the maximum, empty without gold,
// empty with gold and an advert, and refilled. Each step builds on the gold and stock left by the
// one before.
TEST_F(BoardTest, CreateButtonsFollowStockGoldAndAdverts) {
    auto* create = board->btn_Create.get();
    // Reads the label afresh at each call, since its text changes between the steps.
    auto text = [&] { return board->lb_count->text; };
    // A stock above the maximum after the advert reward: shown as it is, bar full.
    base->leftCountData->SetValue(13);
    Step();
    EXPECT_EQ(text(), "13/10");
    EXPECT_FLOAT_EQ(board->progress->fillAmount, 1.0f);
    EXPECT_TRUE(create->interactable);
    EXPECT_FALSE(board->btn_gold->node->activeSelf());
    // An empty stock without gold: the create button is off and CanTouch shows.
    AdManager::SetRewardADReady(false);
    base->leftCountData->SetValue(0);
    // Half of the 30 seconds that fill the bar, hence 0.5. The tolerance is for the time that
    // passes during the step.
    base->CurrentCreateTime = 15.0f;
    Step();
    EXPECT_EQ(text(), "0/10");
    EXPECT_NEAR(board->progress->fillAmount, 0.5f, 0.01f);
    EXPECT_FALSE(create->interactable);
    EXPECT_TRUE(board->CanTouch->activeSelf());
    EXPECT_TRUE(board->btn_gold->node->activeSelf());
    EXPECT_FALSE(board->btn_ad->activeSelf());
    EXPECT_EQ(board->lb_costgold->text, "10");
    // With gold for it, and an advert to watch.
    AdManager::SetRewardADReady(true);
    // Exactly the price of 10, so this also checks that gold equal to the price is enough.
    base->AddGold(10);
    Step();
    EXPECT_TRUE(create->interactable);
    EXPECT_FALSE(board->CanTouch->activeSelf());
    EXPECT_TRUE(board->btn_ad->activeSelf());
    // Short of gold again, then a free creation comes back: the button works
    // and is no longer dimmed (the dimming goes with the price).
    base->AddGold(-10);
    Step();
    EXPECT_TRUE(board->CanTouch->activeInHierarchy());
    base->leftCountData->SetValue(1);
    Step();
    EXPECT_TRUE(create->interactable);
    // Looks at the state in the hierarchy and not at the object's own flag, so being hidden
    // through a parent counts as well.
    EXPECT_FALSE(board->CanTouch->activeInHierarchy());
}

// The first click uses up the only free creation. The second finds neither stock nor gold, and
// must leave both the seats and the vibration count alone.
TEST_F(BoardTest, TheCreateButtonPlacesAnArrowAndVibratesOnlyWhenItDoes) {
    SetSeats({});
    base->leftCountData->SetValue(1);
    const int before = Vibrations();
    board->OnClick("btn_Create");
    Step();
    EXPECT_EQ(Seats()[0], 1);
    ASSERT_NE(board->Seat(0)->ArrowComponent, nullptr);
    EXPECT_EQ(board->Seat(0)->ArrowComponent->Level(), 1);
    EXPECT_EQ(Vibrations(), before + 1);
    board->OnClick("btn_gold"); // no stock, no gold: nothing
    Step();
    EXPECT_EQ(Seats()[1], 0);
    EXPECT_EQ(Vibrations(), before + 1);
}

TEST_F(BoardTest, TheAdvertButtonGivesTenFreeCreations) {
    base->leftCountData->SetValue(0);
    board->OnClick("btn_ad");
    EXPECT_EQ(base->CurrentCount(), 10);
}

// Level 2 is the first that repeats, so seat 2's arrow merges into seat 0 and the pair of 3s
// waits.
TEST_F(BoardTest, AutomaticMergeTakesTheFirstRepeatedLevelInSeatOrder) {
    base->leftCountData->SetValue(0); // the automatic creation takes nothing
    SetSeats({2, 3, 2, 3});
    Buff::BuffManager::Instance()->AddBuffTime(BuffType::AutoCollect, 60);
    // Long enough for one merge and too short for the next. The merge leaves three 3s on the
    // board, so a longer run would change the result again.
    StepSeconds(0.65f);
    std::vector<int> seats = Seats();
    seats.resize(4);
    EXPECT_EQ(seats, (std::vector<int>{3, 3, 0, 3}));
}

// Only the first two arrows pair up, giving 2, 0, 1. The remaining levels differ, so the further
// 1.5 seconds must change nothing.
TEST_F(BoardTest, AutomaticMergeOfThreeEqualArrowsLeavesTheThird) {
    base->leftCountData->SetValue(0);
    SetSeats({1, 1, 1});
    Buff::BuffManager::Instance()->AddBuffTime(BuffType::AutoCollect, 60);
    StepSeconds(0.55f);
    // A scan comes after 0.5 s and its slide takes another 0.1 s, so at 0.55 s the levels are
    // still untouched.
    EXPECT_EQ(Seats()[0], 1) << "no merge before 0.6 s";
    StepSeconds(0.1f);
    std::vector<int> seats = Seats();
    seats.resize(3);
    EXPECT_EQ(seats, (std::vector<int>{2, 0, 1}));
    StepSeconds(1.5f);
    seats = Seats();
    seats.resize(3);
    EXPECT_EQ(seats, (std::vector<int>{2, 0, 1}));
}

// The automatic merge picks its pair, waits 0.1 s for the slide and only then changes the levels.
// A drop within that wait can move or merge either arrow, and the merge must then leave the pair
// alone, or an arrow would be lost or counted twice.
TEST_F(BoardTest, AutomaticMergeLeavesAPairAloneThatADropChangedDuringItsSlide) {
    struct Case {
        const char* what;
        int from;
        int to;
    };
    const Case cases[] = {
        {"the later arrow moved to an empty seat", 1, 5},
        {"the later arrow merged into the earlier one by hand", 1, 0},
        {"the earlier arrow moved to an empty seat", 0, 5},
    };
    // Long enough to cover all three cases, so the buff is added once.
    Buff::BuffManager::Instance()->AddBuffTime(BuffType::AutoCollect, 600);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        base->leftCountData->SetValue(0); // the automatic creation takes nothing
        SetSeats({1, 1});
        // Frames until the automatic merge slides seat 1's arrow towards seat 0.
        ArrowComponent* sliding = board->Seat(1)->ArrowComponent.get();
        ASSERT_NE(sliding, nullptr);
        int frames = 0;
        // The slide has begun once the arrow is off its anchor. If none begins, the post-increment
        // leaves the counter above 120 and the assertion below fails instead of the loop running
        // forever.
        while (Vector3::Distance(sliding->transform->position(), board->Seat(1)->ArrowInitPos()) < 1e-3f &&
               frames++ < 120)
            Step();
        ASSERT_LT(frames, 120) << "no automatic merge started";
        // Press and release follow each other with no frame between, so that the drop falls inside
        // the short slide.
        Press(SeatPoint(c.from));
        Release(SeatPoint(c.to));
        Step(12); // the merge's wait of 0.1 s is over, the next scan is 0.5 s away
        // Two level-1 arrows are worth 1 + 1 = 2, and one level-2 arrow is worth 2 as well, so the
        // sum holds whether the pair was moved or merged by hand. A lost arrow would give 1.
        EXPECT_EQ(Worth(), 2);
        ExpectEverySeatShowsItsLevel();
        StepSeconds(1.0f); // the next cycle merges whatever pair is there now
        EXPECT_EQ(Worth(), 2);
        const std::vector<int> seats = Seats();
        // Wherever the drop left the arrows, they must by now have become a single level 2.
        EXPECT_EQ(*std::max_element(seats.begin(), seats.end()), 2);
    }
}

// After the board is enabled again the routine has to begin anew, and 0.7 s has room for its full
// 0.5 s wait and 0.1 s slide.
TEST_F(BoardTest, AutomaticRoutinesStartAgainAfterTheBoardWasDisabled) {
    base->leftCountData->SetValue(0);
    SetSeats({1, 1});
    Buff::BuffManager::Instance()->AddBuffTime(BuffType::AutoCollect, 60);
    Step();
    ASSERT_TRUE(board->complex);
    board->SetEnabled(false); // its routines stop
    Step();
    board->SetEnabled(true);
    StepSeconds(0.7f);
    std::vector<int> seats = Seats();
    seats.resize(2);
    EXPECT_EQ(seats, (std::vector<int>{2, 0}));
}

// Seat anchors move with the window's shape. Resting arrows have to move with them, and the
// dragged one has to return to the new anchor, not to the one it was picked up from.
TEST_F(BoardTest, AWindowOfAnotherShapeKeepsEveryArrowOnItsSeat) {
    SetSeats({3, 5, 0, 7});
    Press(SeatPoint(3)); // a drag in progress keeps its arrow under the finger
    Step();
    const Vector3 before = board->Seat(0)->ArrowInitPos();
    Screen::SetResolution(600, 1334); // narrower: the board's cells move
    Step(2);
    // Without this the test could pass on a resize that moved nothing.
    ASSERT_GT(Vector3::Distance(board->Seat(0)->ArrowInitPos(), before), 0.1f) << "the anchors did not move";
    Release(Outside()); // the dragged arrow slides to its new home
    Step(10);
    ExpectEverySeatShowsItsLevel();
}

// The gold would pay for many more arrows, so an unchanged 1000 shows that the routine never buys.
TEST_F(BoardTest, AutomaticCreationUsesOnlyTheFreeStockAndStopsWithTheBuff) {
    SetSeats({});
    base->leftCountData->SetValue(2);
    base->AddGold(1000);
    Buff::BuffManager::Instance()->AddBuffTime(BuffType::AutoCollect, 3);
    // Half a second longer than the buff, so that both routines have ended and cleared their
    // flags.
    StepSeconds(3.5f);
    EXPECT_EQ(base->CurrentCount(), 0);
    EXPECT_DOUBLE_EQ(base->Gold(), 1000.0); // never bought
    std::vector<int> seats = Seats();
    seats.resize(3);
    EXPECT_EQ(seats, (std::vector<int>{2, 0, 0})); // two creations, merged
    EXPECT_FALSE(board->createArrow);
    EXPECT_FALSE(board->complex);
}

// Raises the 3 to the creation level 6, leaves the higher 9 as it is and puts nothing on the empty
// seat.
TEST_F(BoardTest, ARaisedCreationLevelLiftsLowerArrows) {
    SetSeats({3, 9, 0});
    base->GenerateArrowInfo->levelData->SetValue(6);
    EventManager::Instance()->EmitEvent(EventEnum::UpCreateArrowValue);
    Step();
    std::vector<int> seats = Seats();
    seats.resize(3);
    EXPECT_EQ(seats, (std::vector<int>{6, 9, 0}));
    EXPECT_EQ(board->Seat(0)->ArrowComponent->Level(), 6);
}

// Takes one seat through its operations in sequence, each starting from the state the last one
// left. No frame runs after the first line, so every result has to be there as soon as the call
// returns.
TEST_F(BoardTest, SeatOperationsKeepLevelAndModelTogether) {
    SetSeats({});
    ComplexSeatView* seat = board->Seat(0);
    seat->AddArrow(4);
    EXPECT_EQ(base->posInfoList[0]->ArrowLevel(), 4);
    ArrowComponent* model = seat->ArrowComponent.get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Level(), 4);
    ASSERT_NE(model->lb_text, nullptr);
    EXPECT_EQ(model->lb_text->text, "4");
    EXPECT_LT(Vector3::Distance(model->transform->position(), seat->ArrowInitPos()), 1e-4f);
    EXPECT_EQ(model->transform->localScale, Vector3::one());
    EXPECT_NEAR(model->transform->eulerAngles().x, 330.0f, 0.01f); // -30 degrees
    seat->AddArrow(7);                                             // occupied: unchanged
    EXPECT_EQ(seat->ArrowLevel(), 4);

    // Handing the model out empties the seat; the model stays for the caller.
    seat->seat->posItemLevelData->SetValue(5);
    // Builds the model for the level just written to the seat's data.
    seat->CreateArrow();
    ArrowComponent* five = seat->ArrowComponent.get();
    // Giving nothing in exchange returns the old model and sets the seat's level to 0.
    EXPECT_EQ(seat->ExchangeItem(nullptr), five);
    EXPECT_EQ(base->posInfoList[0]->ArrowLevel(), 0);
    EXPECT_TRUE(five->node->activeSelf());
    // The seat's level was 0, so the 5 it shows afterwards comes from the model handed in.
    seat->ExchangeItem(five);
    EXPECT_EQ(seat->ArrowLevel(), 5);

    // Starts one below the top: the first call reaches 20 and reports true, and the second changes
    // nothing and reports false.
    seat->seat->posItemLevelData->SetValue(19);
    EXPECT_TRUE(seat->LevelUpArrow());
    EXPECT_EQ(seat->ArrowLevel(), 20);
    EXPECT_EQ(seat->ArrowComponent->Level(), 20);
    EXPECT_FALSE(seat->LevelUpArrow());
    EXPECT_EQ(seat->ArrowLevel(), 20);
    EXPECT_FALSE(board->Seat(1)->LevelUpArrow()); // empty

    // Hiding drops the model but keeps the level, whereas clearing the seat resets the level too.
    seat->HideWorldInfo();
    EXPECT_EQ(seat->ArrowComponent, nullptr);
    EXPECT_EQ(seat->ArrowLevel(), 20);
    seat->ClearItem();
    EXPECT_EQ(seat->ArrowLevel(), 0);
}

// Levelling up past every level held so far unlocks heroes and opens the new-arrow window. In the
// second half 4 becomes 5, which only equals the hero's arrow, so the window stays shut.
TEST_F(BoardTest, AMergeToANewHighestLevelRunsTheUnlockPass) {
    SetHero(2, false, 0);
    SetSeats({2, 0});
    EXPECT_FALSE(base->GetHeroInfo(2)->IsUnlock());
    EXPECT_TRUE(board->Seat(0)->LevelUpArrow()); // 3: hero 2's threshold
    EXPECT_TRUE(base->GetHeroInfo(2)->IsUnlock());
    EXPECT_TRUE(UI::Instance()->IsShown<UILock>());
    UI::Instance()->CloseForm<UILock>();
    Step(30);
    // A level a hero already carries is no new highest.
    SetHero(1, true, 5);
    SetSeats({4});
    EXPECT_TRUE(board->Seat(0)->LevelUpArrow());
    EXPECT_FALSE(UI::Instance()->IsShown<UILock>());
}

// The return must begin at the arrow's present position. One frame after turning back it is
// already nearer home than it was midway.
TEST_F(BoardTest, ASlideInterruptedBySlideStartsWhereTheArrowStands) {
    SetSeats({3});
    ArrowComponent* model = board->Seat(0)->ArrowComponent.get();
    const Vector3 home = model->initPos;
    const Vector3 away = home + Vector3(4, 0, 0);
    model->MoveComplexPos(away);
    // Two frames leave the arrow between its two ends, which the next checks confirm.
    Step(2);
    const Vector3 midway = model->transform->position();
    EXPECT_GT(midway.x, home.x);
    EXPECT_LT(midway.x, away.x);
    model->RefreshItemPos();
    Step();
    EXPECT_LT(model->transform->position().x, midway.x);
    Step(10);
    EXPECT_LT(Vector3::Distance(model->transform->position(), home), 1e-4f);
}

// The panel is put together by hand and its fields are assigned directly, so it can be watched
// both before and after it gets its data.
TEST_F(BoardTest, TheCreationPanelShowsItsBaseAndNothingUnbound) {
    Node* panel = Node::Create("UICreateArrow");
    Node* bar = Node::Create("progressParent", panel->transform);
    Node* fill = Node::Create("progress", bar->transform);
    Node* count = Node::Create("lb_count", panel->transform);
    Node* gold = Node::Create("lb_gold", panel->transform);
    auto* view = panel->AddComponent<UICreateArrow>();
    view->progressParent = bar;
    view->progress = fill->AddComponent<Image>();
    view->lb_count = count->AddComponent<Text>();
    view->lb_gold = gold->AddComponent<Text>();
    // A marker text: if it survives a frame, the panel writes nothing while it has no data.
    view->lb_count->text = "unbound";
    Step();
    EXPECT_EQ(view->lb_count->text, "unbound");
    view->LoadData(base);
    view->InitData();
    base->leftCountData->SetValue(0);
    base->CurrentCreateTime = 6.0f;
    Step();
    EXPECT_EQ(view->lb_count->text, "0/10");
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_TRUE(gold->activeSelf());
    // Compared with the live time, because the step has moved it on a little from 6. The next
    // check ties it to 6 / 30 = 0.2.
    EXPECT_FLOAT_EQ(view->progress->fillAmount, base->CurrentCreateTime / 30.0f);
    EXPECT_NEAR(view->progress->fillAmount, 0.2f, 0.01f);
    EXPECT_EQ(view->lb_gold->text, "10");
    base->AddGold(10);
    EXPECT_TRUE(base->CreateArrowID()); // bought: the price rises
    // Read without a step in between, so the label has to follow the purchase at once.
    EXPECT_EQ(view->lb_gold->text, "13");
    // A full stock needs neither a refill nor a purchase, so both the bar and the price go away.
    base->leftCountData->SetValue(10);
    Step();
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_FALSE(gold->activeSelf());
}

// What counts is where the touch began. A press taken by the backdrop stays without effect on the
// board even if the panel closes before the finger moves.
TEST_F(BoardTest, TouchesThatBeginOnAPopupBackdropLeaveTheBoardAlone) {
    SetHero(1, false, 0);
    SetSeats({2, 2});
    UI* ui = UI::Instance();
    ui->ShowForm<UIClientInfo>("hero");
    Step(20); // the panel's open effect
    ASSERT_TRUE(ui->IsShown<UIClientInfo>());

    // A drag across the dimmed board merges nothing behind the panel.
    Drag(SeatPoint(0), SeatPoint(1));
    EXPECT_EQ(Seats()[0], 2);
    EXPECT_EQ(Seats()[1], 2);

    // Closing the panel with a press that lands over a seat starts no drag:
    // the finger goes on to the other seat after the panel has gone.
    Press(SeatPoint(0));
    Step();
    // Closed while the finger is still down, so the move and the release reach a board that
    // nothing covers any more.
    ui->CloseForm<UIClientInfo>();
    Step(20);
    ASSERT_FALSE(ui->IsShown<UIClientInfo>());
    Move(SeatPoint(1));
    Step();
    Release(SeatPoint(1));
    Step(10);
    EXPECT_EQ(Seats()[0], 2);
    EXPECT_EQ(Seats()[1], 2);

    // With the panel gone the same drag merges.
    Drag(SeatPoint(0), SeatPoint(1));
    // The control for the two checks above: the same drag does merge once no panel is open, so it
    // was the panel that held it back.
    EXPECT_EQ(Seats()[0], 0);
    EXPECT_EQ(Seats()[1], 3);
}

TEST_F(BoardTest, WindowsWithoutABackdropDoNotBlockTheBoard) {
    SetSeats({2, 2});
    UI* ui = UI::Instance();
    // Makes sure that the windows now open have no backdrop, since the drag below only tells
    // something under that condition.
    for (const auto& shown : ui->showUIList)
        ASSERT_FALSE(shown->bg) << "the battle screen's own windows dim nothing";
    Drag(SeatPoint(0), SeatPoint(1));
    EXPECT_EQ(Seats()[1], 3);
}
