/*
 * Runs the prize wheel: it labels the sectors, draws a record, turns the wheel to it and pays when
 * the turn ends. The prize is fixed in rollID before the wheel moves, and the angle is worked out
 * from it, so the animation never decides the result. A turn starts from a watched ad, which uses
 * up a play, or from the guide's free step, which does not; both meet in StartTurn and end in
 * GetReward. Sectors are counted from 0 and table records from 1, so sector i shows record i + 1.
 */
#include "game/ui/UISpin.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/ConfigManager.h"
#include "game/config/LanguageConfig.h"
#include "game/config/SpinConfig.h"
#include "game/core/BigNumber.h"
#include "game/core/ExtendMethod.h"
#include "game/economy/AdManager.h"
#include "game/economy/PlayerManager.h"
#include "game/economy/SpinManager.h"
#include "game/guide/SpinGuideInfoManager.h"
#include "game/services/SoundManager.h"
#include "game/world/WorldManager.h"

#include <cmath>
#include "game/ui/UI.h"
#include "game/ui/UICanvas.h"
#include "game/ui/UIEffect.h"

REGISTER_COMPONENT(UISpin, BASE_UI_FIELDS, actionTarget, btnHire, btnFree, lb_adCount, initAngle);

namespace {
const SpinConfig* Table() { return ConfigManager::GetConfig<SpinConfig>(); }

// Gold produced per second, or 0 when no producer is set, in which case gold prizes are worth 0.
double GoldRate() {
    IProduceTimeInterface* rate = SpinManager::Instance()->ProduceTimeInterface;
    return rate ? rate->ProduceSpeedSec() : 0.0;
}

// Null when there is no current SpinManager or it has no guide. The callers check for it, and the
// wheel then works without a free spin.
SpinGuideInfoManager* SpinGuide() {
    SpinManager* spin = SpinManager::Current();
    return spin ? spin->SpinGuide() : nullptr;
}

Transform* Sector(const Node* wheel, int index) {
    if (!wheel || index < 0 || index >= static_cast<int>(wheel->transform->childCount())) return nullptr;
    return wheel->transform->GetChild(index);
}
} // namespace

// Whole degrees by integer division: 8 sectors give 45, and 7 give 51 rather than 51.4. A count of
// 0 gives 0 instead of dividing by it.
int UISpin::SectorAngle(int sectorCount) { return sectorCount > 0 ? 360 / sectorCount : 0; }

// The angle that brings the record's sector to the place of the first one. With 8 records, record
// 3, an initAngle of 0 and an offset of 10, it is 10 + 45 * 2 = 100.
float UISpin::EndAngleFor(int rollID, int recordCount, float initAngle, float offset) {
    const float b = static_cast<float>(SectorAngle(recordCount));
    return offset + (b * static_cast<float>(rollID - 1) - initAngle);
}

void UISpin::Awake() {
    BaseUI::Awake();
    RegisterGuideInterface();
}

void UISpin::OnShow(const FormArgs&) {
    SpinManager* spin = SpinManager::Instance();
    // Comes before the count is read below, so a new day's plays already enable the button and
    // show in the label.
    spin->CheckDailyReset();
    if (btnHire) btnHire->interactable = spin->AdPlayCountData() > 0;
    if (btnFree) btnFree->interactable = true;
    RefreshCount();
    LayoutWheel();
    RefreshButton();
    // The finger stays hidden until ShowGuideLater has waited 0.3 seconds; CanShowGuide reads this
    // flag.
    guidePointerReady_ = false;
    StartRoutine(ShowGuideLater(), "ShowGuide");
}

Routine UISpin::ShowGuideLater() {
    co_await WaitForSeconds(0.3f);
    guidePointerReady_ = true;
    ShowGuidePointer();
}

// Spaces the sectors by the wheel's child count, while StartTurn goes by the table's record count.
// The two must be equal for the wheel to stop on the sector whose prize is paid.
void UISpin::LayoutWheel() {
    if (!actionTarget) return;
    const int c = static_cast<int>(actionTarget->transform->childCount());
    const int a = SectorAngle(c);
    const SpinConfig* table = Table();
    for (int i = 0; i < c; ++i) {
        Transform* sector = Sector(actionTarget.get(), i);
        // The sectors are laid out in the negative direction, so turning the wheel by a positive
        // angle brings later ones round: sector 2 of 8 sits at -90 and needs +90.
        sector->localRotation = Quaternion::Euler(0.0f, 0.0f, static_cast<float>(-a * i));
        const SpinInfo* info = table ? table->GetConfigInfoByKey(i + 1) : nullptr;
        // A sector without a record keeps the picture and text it already has.
        if (!info) continue;
        Image* image = ExtendMethod::GetWndComponent<Image>(sector, "Image");
        Text* text = sector->node->GetComponentInChildren<Text>(true);
        if (info->RewardEnum == PrizeType::Earnings) {
            if (image) ExtendMethod::SetImage(image, "Gold");
            // A gold prize is worth seconds of production: 50 gold a second and a value of 600
            // show 30000.
            if (text) text->text = MathSelf::BigNumber(GoldRate() * info->RewardValue).ToString();
        } else if (info->RewardEnum == PrizeType::Diamond) {
            if (image) ExtendMethod::SetImage(image, "Diamond");
            if (text) text->text = Format("{0}", info->RewardValue);
        }
    }
}

void UISpin::OnClick(const std::string& name) {
    if (name == "btnHire") {
        if (IsTurning()) return;
        Ref<UISpin> self(this);
        // The play is used up in the callback and not at the press. The window may be gone by the
        // time the ad ends, so the callback tests its reference first.
        AdManager::ShowRewardAd(AdWatchType::TurnTable, [self](AdWatchType type) {
            if (self) self->StartTurnWheel(type);
        });
    } else if (name == "btnFree") {
        // Only the guide's step gives a free spin: a late tap on the button
        // just hidden must not give another.
        if (IsTurning() || !IsGuideFreeSpinStep()) return;
        // The step is completed before the turn starts, so that the count label and the buttons
        // refreshed afterwards no longer see a free spin and switch back to the ad.
        CompleteGuideFreeSpinStep();
        StartFreeTurnWheel();
        RefreshButton();
    } else if (name == "btnClose") {
        // While the wheel turns, close moves the turn to HurryToSeconds and lets it play on; the
        // window closes only on a press made when the wheel is still.
        if (IsTurning())
            tweener.Goto(HurryToSeconds, true);
        else
            CloseForm();
    } else {
        BaseUI::OnClick(name);
    }
}

void UISpin::OnClose() {
    guidePointerReady_ = false;
    // Finishing the turn, rather than dropping it, runs GetReward, so a window closed in mid-turn
    // still pays.
    if (IsTurning()) tweener.Complete();
}

void UISpin::StartTurnWheel(AdWatchType) {
    SpinManager::Instance()->UsePlayCount();
    RefreshCount();
    if (btnHire) btnHire->interactable = false;
    if (btnFree) btnFree->interactable = false;
    const SpinConfig* table = Table();
    const int n = table ? static_cast<int>(table->tableList.size()) : 0;
    if (n <= 0) {
        ErrLog("the spin table has no records; the wheel does not turn");
        GetReward();
        return;
    }
    // Draws a record key from 1 to n, each with the same chance.
    rollID = Random::Range(1, n + 1);
    StartTurn();
}

void UISpin::StartFreeTurnWheel() {
    if (btnHire) btnHire->interactable = false;
    if (btnFree) btnFree->interactable = false;
    RefreshCount();
    // The free spin is not drawn: it always lands on record 2, and no play is used up.
    rollID = 2;
    StartTurn();
}

void UISpin::StartTurn() {
    const SpinConfig* table = Table();
    const int n = table ? static_cast<int>(table->tableList.size()) : 0;
    const float b = static_cast<float>(SectorAngle(n));
    // The random offset of up to half a sector either way varies where the wheel stops without
    // leaving the drawn sector: with 8 records it lies between -22.5 and 22.5.
    endAngle = EndAngleFor(rollID, n, initAngle, Random::Range(-b / 2.0f, b / 2.0f));
    Log(Format("rollID:{0} endAngle:{1}", rollID, endAngle));
    // Without a wheel to turn, the prize is paid at once.
    if (!actionTarget) {
        GetReward();
        return;
    }
    Transform* wheel = actionTarget->transform;
    // The tween adds to the present rotation, so the present angle is taken off first. From 30 to
    // an end angle of 100 that is 70, plus FullTurns for the show.
    const float turn = endAngle - wheel->localEulerAngles().z + FullTurns;
    Ref<UISpin> self(this);
    tweener = Tween::LocalRotate(wheel, Vector3(0.0f, 0.0f, turn), TurnSeconds, RotateMode::LocalAxisAdd)
                  .OnComplete([self] {
                      if (self) self->GetReward();
                  });
}

void UISpin::OnUpdate() {
    if (!IsTurning() || !actionTarget) return;
    const SpinConfig* table = Table();
    const int n = table ? static_cast<int>(table->tableList.size()) : 0;
    if (n <= 0) return;
    const float sector = static_cast<float>(SectorAngle(n));
    // The index changes when a sector border passes: at 45 degrees a sector, 134 gives 2 and 135
    // gives 3, which ticks. Several borders crossed within one frame make one tick.
    const int under = static_cast<int>(std::floor(actionTarget->transform->localEulerAngles().z / sector));
    if (under == tickSector_) return;
    tickSector_ = under;
    SoundManager::Instance()->PlayerSoundName("SpinTick");
}

// Ends every turn, including those that never moved. The buttons are restored before the record is
// looked up, so a missing record pays nothing but leaves the window usable.
void UISpin::GetReward() {
    tweener = Tweener();
    SoundManager::Instance()->PlayerSoundName("Prize");
    if (btnHire) btnHire->interactable = SpinManager::Instance()->AdPlayCountData() > 0;
    if (btnFree) btnFree->interactable = true;
    const SpinConfig* table = Table();
    const SpinInfo* info = table ? table->GetConfigInfoByKey(rollID) : nullptr;
    if (!info) return;
    const Vector2 from = SectorScreenPoint(rollID - 1);
    auto* wallet = PlayerInfo::PlayerManager::Instance()->GoldInterface();
    if (info->RewardEnum == PrizeType::Earnings) {
        // Worked out from the production rate at this moment, not from the text on the sector.
        const double gold = GoldRate() * info->RewardValue;
        Log("奖励为:" + MathSelf::BigNumber(gold).ToString() + "钱");
        wallet->AddGold(gold);
        PlayRewardEffect(PrizeType::Gold, from);
    } else if (info->RewardEnum == PrizeType::Diamond) {
        Log(Format("奖励为:{0}钻石", info->RewardValue));
        wallet->AddDiamond(info->RewardValue);
        PlayRewardEffect(PrizeType::Diamond, from);
    }
}

// Exactly one of the two buttons is shown: the free one during the guide's step, the ad one
// otherwise.
void UISpin::RefreshButton() {
    const bool free = IsGuideFreeSpinStep();
    if (btnFree) btnFree->node->SetActive(free);
    if (btnHire) btnHire->node->SetActive(!free);
}

void UISpin::RefreshCount() {
    if (!lb_adCount) return;
    lb_adCount->node->SetActive(!IsGuideFreeSpinStep());
    const int left = SpinManager::Instance()->AdPlayCountData();
    LanguageConfig* language = ConfigManager::GetConfig<LanguageConfig>();
    const std::vector<std::string> args{std::to_string(left), std::to_string(SpinManager::maxCount)};
    lb_adCount->text = language ? language->GetStringContent("SpinADCount", args)
                                : Format("{0}/{1}", left, SpinManager::maxCount);
}

Vector2 UISpin::ScreenPointOf(const Node* n) const {
    if (!n) return Vector2();
    Vector3 world = n->transform->position();
    // For a RectTransform the local origin goes through its resolved matrix, so the layout is
    // taken into account. Without an event camera the world position is used as the screen point.
    if (auto* rt = dynamic_cast<RectTransform*>(n->transform))
        world = rt->ResolvedLocalToWorld().MultiplyPoint3x4(Vector3::zero());
    Canvas* canvas = uiCanvas ? uiCanvas->canvas.get() : nullptr;
    Camera* cam = canvas ? canvas->eventCamera() : nullptr;
    const Vector3 s = cam ? cam->WorldToScreenPoint(world) : world;
    return Vector2(s.x, s.y);
}

// Aims at the prize picture, or at the sector itself when it has no child named Image.
Vector2 UISpin::SectorScreenPoint(int sectorIndex) const {
    Transform* sector = Sector(actionTarget.get(), sectorIndex);
    if (!sector) return Vector2();
    Transform* image = sector->Find("Image");
    return ScreenPointOf(image ? image->node : sector->node);
}

void UISpin::PlayRewardEffect(PrizeType prize, Vector2 from) {
    UI* ui = UI::Instance();
    UIEffect* effect = ui->GetForm<UIEffect>(false);
    // The effect is only for show: the prize is already in the wallet, so a missing effect window
    // or target just skips it.
    if (!effect || !ui->EffectInterface) return;
    if (prize == PrizeType::Diamond)
        effect->ShowDiamondEffect(from, ui->EffectInterface->DiamondEffectScreenPoint());
    else
        effect->ShowGoldEffect(from, ui->EffectInterface->GoldEffectScreenPoint());
}

Vector2 UISpin::GetStartPos() const { return btnFree ? ScreenPointOf(btnFree->node) : Vector2(); }

bool UISpin::CanShowGuide() const {
    Canvas* canvas = uiCanvas ? uiCanvas->canvas.get() : nullptr;
    return guidePointerReady_ && canvas && canvas->node->activeInHierarchy();
}

bool UISpin::IsGuideFreeSpinStep() const {
    SpinGuideInfoManager* guide = SpinGuide();
    return guide && guide->CurrentGuideType() == SpinGuideType::StartTurn;
}

void UISpin::CompleteGuideFreeSpinStep() {
    SpinGuideInfoManager* guide = SpinGuide();
    // Checked again here, so the guide cannot be moved on from any other step.
    if (!guide || guide->CurrentGuideType() != SpinGuideType::StartTurn) return;
    guide->CompleteGuide(SpinGuideType::StartTurn);
    guide->SetNextGuide();
}

void UISpin::ShowGuidePointer() {
    SpinGuideInfoManager* guide = SpinGuide();
    if (!guide) return;
    // The battle screen hands the guide to the effect window when it is
    // shown; only a window that does not follow it yet is asked (asking
    // again would only warn "guide is beginning" at every opening).
    UIEffect* effect = UI::Instance()->GetForm<UIEffect>();
    if (effect && !effect->GetGuideEffect(SpinGuideInfoManager::KEY)) effect->ShowGuide(guide);
}

void UISpin::RegisterGuideInterface() {
    // Like every guide's finger, the free spin's is pointed at in the first world only.
    WorldManager* world = WorldManager::Current();
    // Without a current world the test passes and the window registers.
    if (world && world->CurrentWorldID() != 1) return;
    if (SpinGuideInfoManager* guide = SpinGuide()) guide->SetGuideInterfaceInfo(SpinGuideType::StartTurn, this);
}

void UISpin::OnDestroy() {
    // The guide holds a pointer to this window from RegisterGuideInterface, which must not outlive
    // it.
    if (SpinGuideInfoManager* guide = SpinGuide()) guide->RemoveGuideInterfaceInfo(this);
}
