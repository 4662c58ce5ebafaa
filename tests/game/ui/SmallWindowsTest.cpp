// The toast, the wave tip, the debug overlay, the defeat window and the
// new-arrow-level popup.
#include "GameUITest.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/ResolutionManager.h"
#include "game/economy/AdManager.h"
#include "game/ui/UIFPS.h"
#include "game/ui/UIFail.h"
#include "game/ui/UILock.h"
#include "game/ui/UIMessage.h"
#include "game/ui/UITip.h"
#include "game/world/ClientInfo.h"
#include "game/world/ComplexSeatInfo.h"
#include "game/world/WorldManager.h"

// These windows need only the staged assets and the UI, so the battle is not started.
class MessageTest : public UIAssetsTest {
protected:
    void SetUp() override {
        UIAssetsTest::SetUp();
        ui = UI::Instance();
        Step();
    }
    UIMessage* Message() { return ui->GetForm<UIMessage>(true); }
    UI* ui = nullptr;
};

// The times add up from the moment of showing: appearing at 0.1 s, fully shown at 1.1 s, fading at
// 2.3 s, closed by 2.55 s. The toast closes itself; no call here does it.
TEST_F(MessageTest, AToastAppearsHoldsAndFades) {
    ui->ShowForm<UIMessage>("Not much cash");
    UIMessage* m = Message();
    EXPECT_EQ(m->lb_message->text, "Not much cash");
    StepSeconds(0.1f);
    EXPECT_GT(m->Alpha(), 0.0f);
    EXPECT_LT(m->Alpha(), 1.0f);
    // The background grows together with the alpha while the toast appears, and both reach 1.
    EXPECT_LT(m->bg->transform->localScale.x, 1.0f);
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(m->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(m->bg->transform->localScale.x, 1.0f);
    StepSeconds(1.2f);
    EXPECT_LT(m->Alpha(), 1.0f) << "fading after 2.2 s";
    EXPECT_TRUE(ui->IsShown<UIMessage>());
    StepSeconds(0.25f);
    EXPECT_FALSE(ui->IsShown<UIMessage>());
}

TEST_F(MessageTest, ANewMessageReplacesTheOneOnScreenAndStartsOver) {
    ui->ShowForm<UIMessage>("first");
    // The first toast is 1.5 s old and fully shown here, so an alpha below 1 right after the
    // second call can only come from a restart.
    StepSeconds(1.5f);
    ui->ShowForm<UIMessage>("second");
    UIMessage* m = Message();
    EXPECT_EQ(m->lb_message->text, "second");
    EXPECT_LT(m->Alpha(), 1.0f) << "the appear phase starts again";
    EXPECT_EQ(ui->GetShowFormCount(), 1);
    // By now 3.8 s have passed since the first toast, well past its end at about 2.5 s. If its
    // timer still ran, it would have closed the second one.
    StepSeconds(2.3f);
    EXPECT_TRUE(ui->IsShown<UIMessage>()) << "the second toast keeps its full time";
    StepSeconds(0.2f);
    EXPECT_FALSE(ui->IsShown<UIMessage>());
}

// A missing text is logged but not refused: the toast still opens, empty, and keeps the usual
// time, open at 2.3 s and gone at 2.5 s.
TEST_F(MessageTest, AMessageWithoutTextIsAnEmptyToast) {
    LogCapture log;
    ui->ShowForm<UIMessage>();
    EXPECT_TRUE(log.Contains("没有消息内容"));
    EXPECT_EQ(Message()->lb_message->text, "");
    StepSeconds(2.3f);
    EXPECT_TRUE(ui->IsShown<UIMessage>());
    StepSeconds(0.2f);
    EXPECT_FALSE(ui->IsShown<UIMessage>());
}

TEST_F(MessageTest, TheTipShowsItsTextUntilClosed) {
    ui->ShowForm<UITip>("Monsters incoming!");
    EXPECT_EQ(ui->GetForm<UITip>(true)->lb_message->text, "Monsters incoming!");
    // About twice a toast's life, so a tip that closed itself by the same timer would be gone.
    StepSeconds(5.0f);
    EXPECT_TRUE(ui->IsShown<UITip>());
    LogCapture log;
    ui->ShowForm<UITip>();
    EXPECT_TRUE(log.Contains("没有消息内容"));
    // Showing the tip again without a text clears the old one instead of leaving it on screen.
    EXPECT_EQ(ui->GetForm<UITip>(true)->lb_message->text, "");
}

TEST_F(MessageTest, TheDebugOverlayShowsTheFrameRateAndLaysOutItsButtons) {
    ResolutionManager::Instance()->f_Fps = 59.95f;
    ui->ShowForm<UIFPS>();
    Step();
    UIFPS* fps = ui->GetForm<UIFPS>(true);
    // One decimal, rounded: 59.95 becomes 60.0, where cutting off the digits would give 59.9.
    EXPECT_EQ(fps->lb_fps->text, "FPS: 60.0");
    EXPECT_EQ(fps->lb_fps->fontSize, 30);
    // x and y from the top-left of the screen, as the overlay's rectangles are.
    auto rectOf = [](Node* n) {
        auto* rt = dynamic_cast<RectTransform*>(n->transform);
        return Rect(rt->anchoredPosition.x, -rt->anchoredPosition.y, rt->sizeDelta.x, rt->sizeDelta.y);
    };
    EXPECT_EQ(rectOf(fps->lb_fps->node), Rect(40, 0, 100, 20));
    EXPECT_EQ(rectOf(fps->btn_open->node), UIFPS::ButtonRect(1, 1334, 40, 0, 240, 70));
    // 1334 pixels hold columns of 18 buttons.
    struct Case {
        int index;
        Rect rect;
    };
    // The first button sits one height below the top, so button 18 starts at 18 * 70 = 1260 and
    // ends at 1330, the last that fits in 1334. Button 19 opens the next column at 40 + 240 = 280.
    // Button 40 is 2 * 18 + 4, so it is fourth in the third column: x = 40 + 2 * 240 = 520, y = 4
    // * 70 = 280.
    for (auto [index, rect] : {Case{1, Rect(40, 70, 240, 70)},
                               {18, Rect(40, 1260, 240, 70)},
                               {19, Rect(280, 70, 240, 70)},
                               {40, Rect(520, 280, 240, 70)}})
        EXPECT_EQ(UIFPS::ButtonRect(index, 1334, 40, 0, 240, 70), rect) << index;
    fps->OnClick("btn_open");
    fps->isHide = true;
    // The two flags take effect in the overlay's next frame, so the nodes are checked after a
    // step.
    Step();
    EXPECT_FALSE(fps->btn_open->node->activeSelf()) << "open: the button is gone";
    EXPECT_FALSE(fps->lb_fps->node->activeSelf()) << "hidden: no label";
}

class BattleWindowTest : public BattleUITest {
protected:
    void SetUp() override {
        BattleUITest::SetUp();
        world = WorldManager::Instance();
        base = world->GetClientInfo();
    }
    WorldManager* world = nullptr;
    ClientInfo* base = nullptr;
};

// The advert's retry brings the lost wave back; both buttons start the next
// run with a full rampart, so declining the advert never leaves a rampart at
// the health it fell to (which the first hit of the restarted wave ends).
TEST_F(BattleWindowTest, RetryRestoresTheLostWaveAndBothButtonsRefillTheRampart) {
    int restarts = 0;
    // The handler captures a local by reference and is registered under this test object. It has
    // to be removed before the test returns, or a later event would write to a dead variable. Only
    // EXPECT checks stand between here and the removal, so a failure cannot skip it.
    EventManager::Instance()->RegisterEvent<>(EventEnum::ReStartGame, this, [&] { ++restarts; });
    struct Case {
        const char* button;
        int waveAfter;
        bool fullHealth;
    };
    for (auto [button, waveAfter, fullHealth] : {Case{"shipin", 37, true}, {"ok", 1, true}}) {
        world->SetCurrentWave(37);
        base->CurrentHealth = 0.0f;
        // The window receives the lost wave as an argument because the world's own wave is lowered
        // just below. The retry can only get 37 back from the window.
        UI::Instance()->ShowForm<UIFail>(37);
        world->SetFailReSetWave(); // the battle lowers the wave right after
        Step(20);
        UI::Instance()->GetForm<UIFail>(true)->OnClick(button);
        // Gives the restart and the closing window time to finish before the results are read and
        // the next button starts from a lost battle again.
        Step(20);
        EXPECT_EQ(world->CurrentWave(), waveAfter) << button;
        EXPECT_EQ(base->CurrentHealth == base->GetShowMaxHealth(), fullHealth) << button;
        EXPECT_FALSE(UI::Instance()->IsShown<UIFail>()) << button;
    }
    EXPECT_EQ(restarts, 2);
    EventManager::Instance()->UnRegisterEvent(EventEnum::ReStartGame, this);
}

TEST_F(BattleWindowTest, TheArrowPopupOffersAnAdvertOnEveryThirdLevel) {
    struct Case {
        int level;
        bool advert;
        bool offer;
    };
    // Level 6 is a multiple of three and offers the advert, level 7 is not. The third case repeats
    // level 6 with no advert ready, so both conditions must hold.
    for (auto [level, advert, offer] : {Case{6, true, true}, {7, true, false}, {6, false, false}}) {
        AdManager::SetRewardADReady(advert);
        base->posInfoList[0]->posItemLevelData->SetValue(level);
        UI::Instance()->ShowForm<UILock>();
        UILock* lock = UI::Instance()->GetForm<UILock>(true);
        EXPECT_EQ(lock->lb_lv->text, "LV." + std::to_string(level));
        EXPECT_EQ(lock->btnAD->activeSelf(), offer) << level;
        EXPECT_EQ(lock->lb_tip->activeSelf(), offer) << level;
        UI::Instance()->CloseForm<UILock>();
        Step(20);
    }
    // The ready flag is static and would outlive this test. The last case leaves it false.
    AdManager::SetRewardADReady(true);
}

TEST_F(BattleWindowTest, ClosingThePopupAsksForAnInterstitialFromLevelFour) {
    for (auto [level, asked] : {std::pair{3, false}, {4, true}}) {
        base->posInfoList[0]->posItemLevelData->SetValue(level);
        UI::Instance()->ShowForm<UILock>();
        // A marker value, set right before the click. Calling OnClick directly leaves the count
        // alone, so 7 afterwards means that no request was made and 0 that there was one.
        BaseMonBehaviour::PressButtonCount = 7;
        UI::Instance()->GetForm<UILock>(true)->OnClick("btnOK");
        // The interstitial request, which shows nothing, restarts the press count.
        EXPECT_EQ(BaseMonBehaviour::PressButtonCount, asked ? 0 : 7) << level;
        Step(20);
    }
}

TEST_F(BattleWindowTest, ThePopupsAdvertMakesOneMoreArrowOfTheBestLevel) {
    for (auto& seat : base->posInfoList)
        seat->posItemLevelData->SetValue(0);
    // With all other seats cleared, level 6 is the best arrow on the board and seat 1 is the first
    // free seat, which is where the extra arrow must appear.
    base->posInfoList[0]->posItemLevelData->SetValue(6);
    UI::Instance()->ShowForm<UILock>();
    UI::Instance()->GetForm<UILock>(true)->OnClick("btnAD");
    EXPECT_EQ(base->posInfoList[1]->ArrowLevel(), 6);
    Step(20);
    EXPECT_FALSE(UI::Instance()->IsShown<UILock>());
}

// Nothing is watched in this build: the advert buttons and the note beside
// them say that the reward is simply given.
TEST_F(BattleWindowTest, AdvertButtonsSayWhatTheStandInDoes) {
    const std::string free = AdManager::RewardButtonText;
    UI::Instance()->ShowForm<UILock>();
    UI::Instance()->ShowForm<UIFail>(37);
    Step(20);
    UILock* lock = UI::Instance()->GetForm<UILock>(true);
    UIFail* fail = UI::Instance()->GetForm<UIFail>(true);
    EXPECT_EQ(lock->lb_tip->GetComponent<Text>()->text, AdManager::RewardNoticeText);
    EXPECT_EQ(lock->btnAD->GetComponentInChildren<Text>()->text, "ONE MORE\n" + free);
    // Counts the labels found, because the check inside the loop would pass without a sound if no
    // label sat under that button.
    int retryLabels = 0;
    // The argument includes inactive objects, so a hidden label cannot escape the check.
    for (Text* text : fail->GetComponentsInChildren<Text>(true))
        if (text->transform->parent() && text->transform->parent()->node->name == "shipin") {
            EXPECT_EQ(text->text, "RETRY\n" + free);
            ++retryLabels;
        }
    EXPECT_EQ(retryLabels, 1);
    // Looks through every text below the UI, not only those of the two windows, so a label that
    // still asks the player to watch something is caught wherever it sits.
    for (Text* text : UI::Instance()->GetComponentsInChildren<Text>(true))
        EXPECT_EQ(text->text.find("Watch"), std::string::npos) << text->node->name << ": " << text->text;
}
