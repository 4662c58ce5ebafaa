// A newcomer's first minute in the real game: at every step the finger
// points at the node the step is about, and doing what it shows (a tap at
// its point, a drag from its start to its end) is what moves the tutorial on.
#include "../ui/GameUITest.h"

#include "engine/input/InputInjector.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/WorldComponent.h"
#include "game/economy/PlayerManager.h"
#include "game/economy/SpinManager.h"
#include "game/guide/ComplexGuideManager.h"
#include "game/guide/GuideManager.h"
#include "game/guide/SpinGuideInfoManager.h"
#include "game/guide/TouchGuideManager.h"
#include "game/merge/ComplexControl.h"
#include "game/ui/UIClientInfo.h"
#include "game/ui/UIEffect.h"
#include "game/ui/UIGuide.h"
#include "game/ui/UIHeroInfo.h"
#include "game/ui/UILock.h"
#include "game/ui/UIPlay.h"
#include "game/ui/UIPlayHero_Child.h"
#include "game/ui/UISpin.h"
#include "game/ui/UIStore.h"
#include "game/world/ClientInfo.h"
#include "game/world/ComplexSeatInfo.h"
#include "game/world/HeroInfo.h"
#include "game/world/WorldManager.h"

class TutorialWalkTest : public BattleUITest {
protected:
    void SetUp() override {
        BattleUITest::SetUp();
        world = WorldManager::Instance();
        base = world->GetClientInfo();
        board = FindObjectOfType<ComplexControl>();
        hud = UI::Instance()->GetForm<UIPlay>();
        window = UI::Instance()->GetForm<UIGuide>();
        ASSERT_TRUE(base && board && hud && window);
        ASSERT_TRUE(UI::Instance()->IsShown<UIGuide>());
        StepSeconds(1.0f); // the loading screen fades away
    }
    const IGuideEffect* Finger(const char* key) const {
        const IGuideEffect* e = window->GetGuideEffect(key);
        return e && e->FingerShown() ? e : nullptr;
    }
    const IGuideEffect* Main() const { return Finger(GuideManager::KEY); }
    const IGuideEffect* Merge() const { return Finger(ComplexGuideManager::KEY); }
    const IGuideEffect* Touch() const { return Finger(TouchGuideManager::KEY); }

    // Whether a screen point falls on a UI node as the player sees it (on
    // the HUD, drawn by the UI camera, or on a popup, a screen overlay).
    static bool On(Vector2 p, const Node* n, bool overlay = false) {
        auto* rt = n ? dynamic_cast<RectTransform*>(n->transform) : nullptr;
        if (!rt) return false;
        Vector3 c[4];
        rt->GetWorldCorners(c);
        Camera* cam = overlay ? nullptr : UI::Instance()->UICamera.get();
        Vector2 lo = RectTransformUtility::WorldToScreenPoint(cam, c[0]);
        Vector2 hi = RectTransformUtility::WorldToScreenPoint(cam, c[2]);
        return lo.x <= p.x && p.x <= hi.x && lo.y <= p.y && p.y <= hi.y;
    }
    Node* SeatNode(int i) const { return board->hecheng->GetChild(i)->node; }
    Node* HeroSlot(int i) const { return board->HeroChildList[i]->node; }

    void Tap(Vector2 p) {
        InputInjector::MouseDown(p);
        Step();
        InputInjector::MouseUp(p);
        Step(3);
    }
    void Drag(Vector2 from, Vector2 to) {
        InputInjector::MouseDown(from);
        Step();
        InputInjector::MouseMove((from + to) * 0.5f);
        Step();
        InputInjector::MouseMove(to);
        Step();
        InputInjector::MouseUp(to);
        Step(20);
    }
    // The player closes whatever popped up (the new arrow level, a panel).
    void ClosePopups() {
        UI::Instance()->CloseForm<UILock>();
        UI::Instance()->CloseForm<UIHeroInfo>();
        UI::Instance()->CloseForm<UIClientInfo>();
        Step(20);
    }
    void GiveGold(double amount) { PlayerInfo::PlayerManager::Instance()->GoldInterface()->AddGold(amount); }
    GuideType MainStep() const { return world->guideManager()->CurrentGuideType(); }

    WorldManager* world = nullptr;
    ClientInfo* base = nullptr;
    ComplexControl* board = nullptr;
    UIPlay* hud = nullptr;
    UIGuide* window = nullptr;
};

TEST_F(TutorialWalkTest, TheFingerLeadsANewcomerFromTheFirstArrowToTheLastUpgrade) {
    // Make an arrow.
    ASSERT_EQ(MainStep(), GuideType::AddArrow);
    ASSERT_NE(Main(), nullptr);
    EXPECT_EQ(Main()->ShownMethod(), FingerGuideMethod::GuidePress);
    EXPECT_TRUE(On(Main()->FingerScreenPoint(), board->btn_Create->node));
    EXPECT_EQ(Merge(), nullptr);
    EXPECT_EQ(Touch(), nullptr) << "no wave is fought before the first hero is armed";
    Tap(Main()->FingerScreenPoint());
    EXPECT_EQ(base->posInfoList[0]->ArrowLevel(), 1);
    ClosePopups();

    // Hand it to the first hero.
    ASSERT_EQ(MainStep(), GuideType::AddHeroArrow);
    ASSERT_NE(Main(), nullptr);
    EXPECT_EQ(Main()->ShownMethod(), FingerGuideMethod::GuideMove);
    EXPECT_TRUE(On(Main()->StartScreenPoint(), SeatNode(0)));
    EXPECT_TRUE(On(Main()->EndScreenPoint(), HeroSlot(0)));
    Drag(Main()->StartScreenPoint(), Main()->EndScreenPoint());
    EXPECT_EQ(base->GetHeroInfo(1)->ArrowID(), 1);
    Step(2);
    EXPECT_EQ(MainStep(), GuideType::ReplaceArrow);
    EXPECT_EQ(Main(), nullptr) << "nothing to hand on before a merge";

    // Two more arrows: until there is a pair to merge, the merge finger taps
    // the create button; then it shows the merge.
    for (int made = 0; made < 2; ++made) {
        ASSERT_NE(Merge(), nullptr) << "arrow " << made + 2;
        EXPECT_TRUE(Merge()->LeadingIn());
        EXPECT_EQ(Merge()->ShownMethod(), FingerGuideMethod::GuidePress);
        EXPECT_TRUE(On(Merge()->FingerScreenPoint(), board->btn_Create->node));
        Tap(Merge()->FingerScreenPoint());
    }
    Step(2);
    ASSERT_NE(Merge(), nullptr);
    EXPECT_FALSE(Merge()->LeadingIn());
    EXPECT_EQ(Merge()->ShownMethod(), FingerGuideMethod::GuideMove);
    EXPECT_TRUE(On(Merge()->StartScreenPoint(), SeatNode(0)));
    EXPECT_TRUE(On(Merge()->EndScreenPoint(), SeatNode(1)));
    Drag(Merge()->StartScreenPoint(), Merge()->EndScreenPoint());
    ClosePopups();
    EXPECT_EQ(base->GetMaxLevelArrowID(), 2);
    EXPECT_TRUE(world->complexGuideManager()->IsEndGuide());
    EXPECT_EQ(Merge(), nullptr);

    // Hand the merged arrow to the hero.
    ASSERT_NE(Main(), nullptr);
    int merged = base->posInfoList[0]->ArrowLevel() == 2 ? 0 : 1;
    EXPECT_TRUE(On(Main()->StartScreenPoint(), SeatNode(merged)));
    EXPECT_TRUE(On(Main()->EndScreenPoint(), HeroSlot(0)));
    Drag(Main()->StartScreenPoint(), Main()->EndScreenPoint());
    EXPECT_EQ(base->GetHeroInfo(1)->ArrowID(), 2);
    Step(2);
    ASSERT_EQ(MainStep(), GuideType::LevelUpHero);

    // Level the first hero, once there is gold for it.
    EXPECT_EQ(Main(), nullptr) << "no gold yet";
    GiveGold(base->GetHeroInfo(1)->HeroLevelInfo->GetLevelUpCost());
    Step();
    ASSERT_NE(Main(), nullptr);
    EXPECT_TRUE(On(Main()->FingerScreenPoint(), HeroSlot(0)));
    Tap(Main()->FingerScreenPoint());
    EXPECT_TRUE(UI::Instance()->IsShown<UIHeroInfo>());
    ClosePopups();

    // The rampart, then the arrow production.
    for (auto [step, button] : {std::pair{GuideType::LevelRampart, hud->btn_Rampart.get()},
                                {GuideType::LevelArrow, hud->btn_Arrow.get()}}) {
        ASSERT_EQ(MainStep(), step);
        GiveGold(10000);
        Step();
        ASSERT_NE(Main(), nullptr) << EnumName(step);
        EXPECT_TRUE(On(Main()->FingerScreenPoint(), button)) << EnumName(step);
        Tap(Main()->FingerScreenPoint());
        EXPECT_TRUE(UI::Instance()->IsShown<UIClientInfo>()) << EnumName(step);
        EXPECT_NE(MainStep(), step) << "the step is done";
        ClosePopups();
    }
    EXPECT_TRUE(world->guideManager()->IsEndGuide());
    EXPECT_EQ(Main(), nullptr);
}

TEST_F(TutorialWalkTest, TheTouchFingerPromptsATapOnTheBattlefieldAgainTwoSecondsAfterEachTap) {
    base->GetHeroInfo(1)->isUnlockData->SetValue(true); // the first hero is armed: the battle begins
    base->GetHeroInfo(1)->arrowAttackData->SetValue(1);
    WorldComponent* battle = FindObjectOfType<WorldComponent>();
    ASSERT_NE(battle, nullptr);
    for (int i = 0; i < 300 && battle->CurrentState() != BattleState::PlayWave; ++i)
        Step();
    ASSERT_EQ(battle->CurrentState(), BattleState::PlayWave);
    ASSERT_NE(Touch(), nullptr);
    EXPECT_LT((Touch()->FingerScreenPoint() - Vector2(battle->GetStartPos(TouchGuideType::TouchPlayMonster))).magnitude(),
              0.5f);
    StepSeconds(1.0f); // a monster is on the field
    Tap(Touch()->FingerScreenPoint());
    EXPECT_EQ(Touch(), nullptr);
    StepSeconds(1.8f);
    EXPECT_EQ(Touch(), nullptr);
    StepSeconds(0.3f);
    EXPECT_NE(Touch(), nullptr) << "back two seconds after the tap";
}

TEST_F(TutorialWalkTest, TheFingerLeadsToTheWheelAndTapsItsFreeSpin) {
    UI* ui = UI::Instance();
    UIEffect* effects = ui->GetForm<UIEffect>();
    SpinGuideInfoManager* guide = SpinManager::Instance()->SpinGuide();
    ASSERT_TRUE(effects && guide);
    auto finger = [&]() -> const IGuideEffect* {
        const IGuideEffect* e = effects->GetGuideEffect(SpinGuideInfoManager::KEY);
        return e && e->FingerShown() ? e : nullptr;
    };
    ASSERT_EQ(guide->CurrentGuideType(), SpinGuideType::StartTurn);
    EXPECT_EQ(finger(), nullptr) << "the wheel's button is not on the battle screen yet";

    // An arrow of level 5 brings the wheel's button, and the finger to it.
    ASSERT_TRUE(base->CreateArrowID(5));
    ClosePopups();
    ASSERT_TRUE(hud->btnSpin->activeInHierarchy());
    ASSERT_NE(finger(), nullptr);
    EXPECT_TRUE(finger()->LeadingIn());
    EXPECT_TRUE(On(finger()->FingerScreenPoint(), hud->btnSpin.get()));
    // A popup over the battle screen hides it (the finger would float over the popup).
    ui->ShowForm<UIStore>();
    Step(2);
    EXPECT_EQ(finger(), nullptr);
    ui->CloseForm<UIStore>();
    Step(20);
    ASSERT_NE(finger(), nullptr);

    // The tap opens the wheel; once it has grown to its size, the finger taps the free spin.
    Tap(finger()->FingerScreenPoint());
    ASSERT_TRUE(ui->IsShown<UISpin>());
    UISpin* wheel = ui->GetForm<UISpin>();
    EXPECT_EQ(finger(), nullptr) << "not while the wheel grows";
    StepSeconds(0.35f);
    ASSERT_NE(finger(), nullptr);
    EXPECT_FALSE(finger()->LeadingIn());
    EXPECT_TRUE(On(finger()->FingerScreenPoint(), wheel->btnFree->node, true));
    const int diamonds = PlayerInfo::PlayerManager::Instance()->Diamond();
    Tap(finger()->FingerScreenPoint());
    EXPECT_TRUE(wheel->IsTurning());
    EXPECT_TRUE(guide->IsEndGuide());
    EXPECT_EQ(finger(), nullptr);
    StepSeconds(3.2f);
    EXPECT_GT(PlayerInfo::PlayerManager::Instance()->Diamond(), diamonds);
    ui->CloseForm<UISpin>();
    Step(20);
    EXPECT_EQ(finger(), nullptr) << "the guide is over";
}
