/*
 * Runs the battle HUD: wave and health bars, the layout of the board and hero row, the guide
 * targets, and the coins that fly to the gold icon. Awake builds the coin pools and hands this
 * window to the managers that call back into it; OnDestroy withdraws it. A reward enters as a
 * screen point and an amount, PlaceCoin puts a pooled coin there, and a routine animates it,
 * recycles it and then credits the player. Showing and closing both recycle the coins still out.
 */
#include "game/ui/UIPlay.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/anim/ActionTool.h"
#include "game/anim/BuiltInCurve.h"
#include "game/battle/BuffManager.h"
#include "game/config/ConfigManager.h"
#include "game/config/General.h"
#include "game/economy/PlayerManager.h"
#include "game/economy/SpinManager.h"
#include "game/guide/ComplexGuideManager.h"
#include "game/guide/GuideManager.h"
#include "game/guide/SpinGuideInfoManager.h"
#include "game/guide/TouchGuideManager.h"
#include "game/pool/BasePoolComponent.h"
#include "game/services/SoundManager.h"
#include "game/ui/UI.h"
#include "game/ui/UIClientInfo.h"
#include "game/ui/UIEffect.h"
#include "game/ui/UIGuide.h"
#include "game/ui/UISetting.h"
#include "game/ui/UISpin.h"
#include "game/ui/UIBossBar.h"
#include "game/ui/UIStore.h"
#include "game/ui/UIPlayHero_Child.h"
#include "game/ui/UIPulse.h"
#include "game/world/ClientInfo.h"
#include "game/world/WorldInfo.h"
#include "game/world/WorldManager.h"

#include <cmath>

REGISTER_COMPONENT(UIPlay, BASE_UI_FIELDS, img_gold, lb_Wave, nd_gold, nd_diamond, btn_shop, btnSpin,
                   ComplexContent, HeroContent, bloodProgress, lb_blood, img_wave, btn_Rampart, btn_Arrow,
                   nd_Line, bossBar);

namespace {
// Null when there is no spin manager. OnDestroy calls this too, so callers must expect null.
SpinGuideInfoManager* SpinGuide() {
    SpinManager* spin = SpinManager::Current();
    return spin ? spin->SpinGuide() : nullptr;
}

ClientInfo* Base() {
    return WorldManager::Instance()->GetClientInfo();
}

// A rect transform's local origin is its pivot, so mapping zero through the resolved matrix gives
// the pivot in world space. A null node gives zero, which lets callers pass optional nodes
// straight in.
Vector3 WorldPivot(const Node* n) {
    if (!n) return Vector3::zero();
    if (auto* rt = dynamic_cast<RectTransform*>(n->transform))
        return rt->ResolvedLocalToWorld().MultiplyPoint3x4(Vector3::zero());
    return n->transform->position();
}

// The middle of a UI node's rectangle, whatever its pivot.
Vector3 WorldCentre(const Node* n) {
    auto* rt = n ? dynamic_cast<RectTransform*>(n->transform) : nullptr;
    if (!rt) return WorldPivot(n);
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so half their sum is the centre.
    return (corners[0] + corners[2]) * 0.5f;
}

// A prefab missing from the config leaves its pool null; PlaceCoin and RecycleCoins both check for
// that.
BasePoolComponent* MakePool(const Ref<Node>& prefab, Transform* parent, int count) {
    if (!prefab) return nullptr;
    return BasePoolComponent::Init(prefab.get(), parent, parent, count);
}
} // namespace

void UIPlay::Awake() {
    BaseUI::Awake();
    if (General* general = ConfigManager::GetConfig<General>()) {
        monsterGoldPool = MakePool(general->MonsterGold, transform, 10);
        bossGoldPool = MakePool(general->BossGold, transform, 1);
        waveGoldPool = MakePool(general->WaveGold, transform, 1);
        diamondGoldPool = MakePool(general->MonsterDiamond, transform, 5);
    }
    // The UI object keeps a raw pointer to this window, so OnDestroy has to clear it.
    UI::Instance()->EffectInterface = this;
    RegEvent<>(EventEnum::UpHealthMaxValue, [this] { ShowHealthInfo(); });
    // Other buff types leave the bar as it is, so just AddHealth causes a redraw.
    RegEvent<BuffType>(EventEnum::BuffInfoChange, [this](BuffType type) {
        if (type == BuffType::AddHealth) ShowHealthInfo();
    });
    RegEvent<>(EventEnum::ReStartGame, [this] { ShowHealthInfo(); });
    WorldManager* world = WorldManager::Instance();
    // The rampart, arrow and spin guides are tied to world 1; in other worlds this window does not
    // register as their target.
    if (world->CurrentWorldID() == 1)
        if (GuideManager* guide = world->guideManager()) {
            guide->SetGuideInterfaceInfo(GuideType::LevelRampart, this);
            guide->SetGuideInterfaceInfo(GuideType::LevelArrow, this);
        }
    if (world->CurrentWorldID() == 1)
        if (SpinGuideInfoManager* spin = SpinGuide()) spin->SetGuideLeadInInfo(SpinGuideType::StartTurn, this);
}

void UIPlay::OnDestroy() {
    // Cleared just when it still points here, so a window that has since taken over the role keeps
    // it. The managers are fetched through Current and tested, as they may already be gone at this
    // point.
    if (UI* ui = UI::Current(); ui && ui->EffectInterface == this) ui->EffectInterface = nullptr;
    if (WorldManager* world = WorldManager::Current())
        if (GuideManager* guide = world->guideManager()) guide->RemoveGuideInterfaceInfo(this);
    if (SpinGuideInfoManager* spin = SpinGuide()) spin->RemoveGuideLeadInInfo(this);
}

void UIPlay::OnShow(const FormArgs&) {
    RecycleCoins();
    if (uiCanvas) {
        if (CanvasScaler* scaler = uiCanvas->node->GetComponent<CanvasScaler>())
            scaler->matchWidthOrHeight = 1.0f;
    }
    ShowWave();
    ShowComplexInfo();
    ShowHealthInfo();
    WorldManager* world = WorldManager::Instance();
    if (world->CurrentWorldID() == 1 && world->guideManager()) {
        // The guide window must be shown before GetForm can hand it the three guide managers,
        // which share that one window.
        UI::Instance()->ShowForm<UIGuide>();
        if (UIGuide* guide = UI::Instance()->GetForm<UIGuide>()) {
            guide->ShowGuide(world->guideManager());
            guide->ShowGuide(world->complexGuideManager());
            guide->ShowGuide(world->touchGuideManager());
        }
        // The free spin's finger lives on the effect window, over the wheel.
        UIEffect* effect = UI::Instance()->GetForm<UIEffect>(false);
        SpinGuideInfoManager* spin = SpinGuide();
        // OnShow can run many times while the effect window stays, so the KEY lookup keeps a
        // second finger from being added.
        if (effect && spin && !effect->GetGuideEffect(SpinGuideInfoManager::KEY)) effect->ShowGuide(spin);
    }
}

void UIPlay::OnClose() {
    RecycleCoins();
}

// Coins whose routines were stopped (the HUD hidden, or shown again) go back
// to their pools, and a pulse cut short leaves the gold icon at its size.
void UIPlay::RecycleCoins() {
    for (BasePoolComponent* pool :
         {monsterGoldPool.get(), bossGoldPool.get(), waveGoldPool.get(), diamondGoldPool.get()})
        if (pool) pool->RecycleAllNode();
    if (img_gold) img_gold->transform->localScale = Vector3::one();
}

void UIPlay::OnUpdate() {
    ClientInfo* base = Base();
    // The shop and spin buttons appear from best arrow level 5 on; without a ClientInfo both stay
    // hidden.
    const bool shopOpen = base && base->GetMaxLevelArrowID() > 4;
    if (btn_shop) btn_shop->SetActive(shopOpen);
    if (btnSpin) btnSpin->SetActive(shopOpen);
    // Laid out again on each update, so the board and hero row follow a change of screen width or
    // of their children without an event.
    ShowComplexInfo();
}

void UIPlay::ShowHealthInfo() {
    ClientInfo* base = Base();
    if (!base) return;
    float max = base->GetShowMaxHealth();
    // 250 of 1000 health fills 0.25 of the bar. A maximum of 0 gives an empty bar instead of a
    // division by zero.
    if (bloodProgress) bloodProgress->fillAmount = max > 0.0f ? base->CurrentHealth / max : 0.0f;
    if (lb_blood) lb_blood->text = FormatNumber(base->CurrentHealth, "F0");
}

void UIPlay::ShowWave() {
    WorldInfo* world = WorldManager::Instance()->CurrentWorldInfo();
    const int w = world ? world->WorldWave() : 0;
    if (lb_Wave) lb_Wave->text = Format("WAVE {0}", w);
    // The bar is full at wave 100. Markers are spread evenly over it: five of them stand at 0,
    // 0.25, 0.5, 0.75 and 1. The comparison is strict, so wave 50 lights the first two and the
    // middle one waits for wave 51.
    const float progressValue = static_cast<float>(w) / 100.0f;
    if (img_wave) img_wave->fillAmount = progressValue;
    if (!nd_Line) return;
    const int n = nd_Line->transform->childCount();
    for (int i = 0; i < n; ++i) {
        Transform* child = nd_Line->transform->GetChild(i);
        if (child->childCount() == 0) continue;
        // A lone marker stands at the start of the bar.
        float threshold = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        child->GetChild(0)->node->SetActive(progressValue > threshold);
    }
}

void UIPlay::ShowComplexInfo() {
    if (RectTransform* board = ComplexContent.get()) {
        float parentWidth = 0.0f;
        if (auto* parent = ComponentCast<RectTransform>(board->parent())) parentWidth = parent->rect().width;
        // The board leaves 10 units of its parent free and stops growing at 635; both branches
        // give 635 at a parent width of 645, so there is no jump. The width is read back below,
        // after this change.
        board->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                         parentWidth < 645.0f ? parentWidth - 10.0f : 635.0f);
        const float w = board->rect().width;
        // Six columns with a margin of 5 at both ends. A board 490 wide gives cells of 80 set 80
        // apart, with centres from 45 to 445. At 635 the cells stay at 100 and the spare 25 widens
        // the step to 105, with centres from 55 to 580. Rows are 108 apart at either size.
        const float s = w < 610.0f ? (w - 10.0f) / 6.0f : 100.0f;
        const float d = w < 610.0f ? s : 100.0f + (w - 610.0f) / 5.0f;
        for (int i = 0; i < board->childCount(); ++i) {
            auto* cell = ComponentCast<RectTransform>(board->GetChild(i));
            if (!cell) continue;
            cell->sizeDelta = Vector2(s, s);
            cell->anchoredPosition = Vector2(s / 2.0f + 5.0f + static_cast<float>(i % 6) * d,
                                             -(static_cast<float>(i / 6) * 108.0f + 65.0f));
        }
    }
    if (RectTransform* heroes = HeroContent.get()) {
        // The row is divided into eight shares, and a slot shrinks once its share falls below 70.
        // A row 448 wide gives c = 56 and k = 0.8, with the first slot centred at 28 and the
        // eighth at 420.
        const float c = heroes->rect().width / 8.0f;
        const float k = std::min(c / 70.0f, 1.0f);
        for (int i = 0; i < heroes->childCount(); ++i) {
            auto* slot = ComponentCast<RectTransform>(heroes->GetChild(i));
            if (!slot) continue;
            slot->localScale = Vector3(k, k, k);
            slot->anchoredPosition = Vector2(c / 2.0f + c * static_cast<float>(i), 0.0f);
            // The unlock label may be wider than its slot but not than the
            // slot's share of the row, or neighbours run into each other on
            // narrow screens (it then shrinks its text to fit). The label is
            // drawn narrowed (its x scale) so "UNLOCK" can be set large enough
            // to read in a small window; its rect is that much wider.
            if (auto* hero = slot->node->GetComponent<UIPlayHero_Child>(); hero && hero->lb_unlockLevel)
                if (RectTransform* label = hero->lb_unlockLevel->rectTransform()) {
                    // The share is divided by k because the label sits inside the scaled slot.
                    // With c = 56 and k = 0.8 the room is 70 - 4 = 66, and a label with an x scale
                    // of 0.75 gets a width of 88. A scale of 0 or less counts as 1, which avoids
                    // dividing by zero.
                    const float narrowed = label->localScale.x > 0.0f ? label->localScale.x : 1.0f;
                    label->sizeDelta.x = std::min(86.0f, c / k - 4.0f) / narrowed;
                }
        }
    }
}

// Without an event camera, as on a screen overlay canvas, world coordinates already are screen
// coordinates and pass through unchanged. Depth is dropped either way.
Vector3 UIPlay::ScreenPointOf(const Node* n) const {
    Vector3 world = WorldPivot(n);
    Canvas* canvas = uiCanvas ? uiCanvas->canvas.get() : nullptr;
    Camera* cam = canvas ? canvas->eventCamera() : nullptr;
    Vector3 s = cam ? cam->WorldToScreenPoint(world) : world;
    return Vector3(s.x, s.y, 0.0f);
}

Vector2 UIPlay::GoldEffectScreenPoint() {
    return ScreenPointOf(nd_gold.get());
}
Vector2 UIPlay::DiamondEffectScreenPoint() {
    return ScreenPointOf(nd_diamond.get());
}

// Turns a screen point into a position local to this window and puts a pooled coin there. The
// result is null without a pool or a free node, or when the point cannot be mapped, so callers
// must test it.
Node* UIPlay::PlaceCoin(BasePoolComponent* pool, Vector3 screenPoint) {
    if (!pool) return nullptr;
    Node* coin = pool->GetNode(transform);
    if (!coin) return nullptr;
    coin->transform->localPosition = Vector3::zero();
    Canvas* canvas = uiCanvas ? uiCanvas->canvas.get() : nullptr;
    Vector2 local;
    if (!rectTransform || !RectTransformUtility::ScreenPointToLocalPointInRectangle(
                              rectTransform.get(), Vector2(screenPoint.x, screenPoint.y),
                              canvas ? canvas->eventCamera() : nullptr, local)) {
        // The node was already taken from the pool, so it has to go back before giving up.
        pool->RecycleNode(coin);
        return nullptr;
    }
    coin->transform->localPosition = Vector3(local.x, local.y, 0.0f);
    if (auto* rt = dynamic_cast<RectTransform*>(coin->transform)) rt->ForceUpdate();
    return coin;
}

void UIPlay::StartCoin(BasePoolComponent* pool, Vector3 screenPoint, double amount, PrizeType prizeType) {
    Node* coin = PlaceCoin(pool, screenPoint);
    if (!coin) return;
    // The amount travels with the routine, which credits it at the end of the flight, not here.
    StartRoutine(CoinRoutine(coin, amount, prizeType, pool), "CoinRoutine");
}

void UIPlay::ShowGetGoldEffect(Vector3 screenPoint, double gold) {
    StartCoin(monsterGoldPool.get(), screenPoint, gold, PrizeType::Gold);
}

void UIPlay::ShowGetBossGoldEffect(Vector3 screenPoint, double gold) {
    StartCoin(bossGoldPool.get(), screenPoint, gold, PrizeType::Gold);
}

void UIPlay::ShowGetDiamondEffect(Vector3 screenPoint, int diamond) {
    StartCoin(diamondGoldPool.get(), screenPoint, static_cast<double>(diamond), PrizeType::Diamond);
}

void UIPlay::ShowWaveGoldEffect(Vector3 screenPoint, double gold) {
    // Wave gold has its own routine because its large coin stays in place and sends out small ones
    // instead of flying itself.
    Node* coin = PlaceCoin(waveGoldPool.get(), screenPoint);
    if (!coin) return;
    StartRoutine(WaveCoinRoutine(coin, gold), "WaveCoinRoutine");
}

void UIPlay::PulseGold() {
    if (!img_gold) return;
    SoundManager::Instance()->PlayerSoundName("Coin");
    // Coins can land faster than a pulse lasts. Stopping the running pulse and resetting the scale
    // makes the new one start from normal size, so the swellings do not build up.
    if (goldPulse) StopRoutine(goldPulse);
    img_gold->transform->localScale = Vector3::one();
    goldPulse = StartRoutine(ActionTool::ShowScaleOnesAction(img_gold.get(), 0.2f, 1.2f), "GoldPulse");
    // The counter itself answers: it swells a little and its frame glows.
    if (UIPulse* counter = UIPulse::On(nd_gold.get())) {
        counter->Pulse(1.08f, 0.22f);
        counter->Flash(Color(1.0f, 0.85f, 0.25f, 0.9f), 0.3f);
    }
}

// The coin and pool are held by value because the routine outlives its caller. Either can vanish
// while it is suspended, so both are tested again after each wait.
Routine UIPlay::CoinRoutine(Ref<Node> coin, double amount, PrizeType prizeType, Ref<BasePoolComponent> pool) {
    const Vector3 start = coin->transform->localPosition;
    const float height = Random::Range(70.0f, 100.0f);
    const float side = Random::Range(-60.0f, 60.0f);
    float elapsed = 0.0f;
    while (elapsed < JumpTime) {
        elapsed += Time::deltaTime;
        const float p = Mathf::Clamp01(elapsed / JumpTime);
        if (coin)
            coin->transform->localPosition =
                Vector3(start.x + p * side, start.y + Mathf::Sin(p * 180.0f * Mathf::Deg2Rad) * height, 0.0f);
        co_await NextFrame();
    }
    co_await WaitForSeconds(JumpWait);
    // The flight runs in world space, since the coin and the icon have different parents. The
    // icon's position is read again each frame, so the coin still arrives if the layout moves.
    const Vector3 from = coin ? coin->transform->position() : Vector3::zero();
    elapsed = 0.0f;
    while (elapsed < FlyTime) {
        elapsed += Time::deltaTime;
        const float p = Mathf::Clamp01(elapsed / FlyTime);
        if (coin && img_gold)
            coin->transform->SetPosition(Vector3::Lerp(from, WorldPivot(img_gold.get()), p));
        co_await NextFrame();
    }
    if (pool && coin) pool->RecycleNode(coin.get());
    // Outside the coin test above, so a coin that was lost on the way is still credited.
    PlayerInfo::PlayerManager::Instance()->GoldInterface()->AddPrize(prizeType, amount);
    if (prizeType == PrizeType::Diamond) SoundManager::Instance()->PlayerSoundName("Diamond");
    PulseGold();
}

// The large coin hops straight up and down, then releases WaveCoinCount small coins from the
// monster pool at fixed intervals. The small ones are for show: they pulse the counter on landing,
// while the whole amount is credited once at the end.
Routine UIPlay::WaveCoinRoutine(Ref<Node> coin, double amount) {
    const Vector3 start = coin->transform->localPosition;
    const float height = Random::Range(70.0f, 100.0f);
    float elapsed = 0.0f;
    while (elapsed < JumpTime) {
        elapsed += Time::deltaTime;
        const float p = Mathf::Clamp01(elapsed / JumpTime);
        if (coin)
            coin->transform->localPosition =
                Vector3(start.x, start.y + Mathf::Sin(p * 180.0f * Mathf::Deg2Rad) * height, 0.0f);
        co_await NextFrame();
    }
    co_await WaitForSeconds(JumpWait);
    // The landing callbacks run later than this loop step, so they hold handles to the window and
    // the pool and test both.
    Ref<UIPlay> self(this);
    for (int i = 0; i < WaveCoinCount; ++i) {
        if (BasePoolComponent* small = monsterGoldPool.get()) {
            if (Node* piece = small->GetNode(transform)) {
                piece->transform->localPosition = coin ? coin->transform->localPosition : Vector3::zero();
                if (auto* rt = dynamic_cast<RectTransform*>(piece->transform)) rt->ForceUpdate();
                Ref<BasePoolComponent> pool = monsterGoldPool;
                // The target is fixed at launch here, unlike in CoinRoutine, where it is followed.
                StartRoutine(ActionTool::ShowMoveAction(piece, FlyTime, WorldPivot(img_gold.get()),
                                                        BuiltInCurve::GetCurve(EaseCurve::Linear),
                                                        [self, pool](Node* arrived) {
                                                            if (pool) pool->RecycleNode(arrived);
                                                            if (self) self->PulseGold();
                                                        }),
                             "WaveCoinPiece");
            }
        }
        co_await WaitForSeconds(WaveCoinInterval);
    }
    if (waveGoldPool && coin) waveGoldPool->RecycleNode(coin.get());
    // Credited after the last interval, without waiting for the small coins to report their
    // landing.
    PlayerInfo::PlayerManager::Instance()->GoldInterface()->AddPrize(PrizeType::Gold, amount);
}

void UIPlay::OnClick(const std::string& name) {
    UI* ui = UI::Instance();
    if (name == "btn_setting") {
        ui->ShowForm<UISetting>();
    } else if (name == "btn_shop" || name == "btn_add") {
        ui->ShowForm<UIStore>();
    } else if (name == "btn_Hero") {
        ui->ShowForm<UIClientInfo>("hero");
    } else if (name == "btn_Rampart") {
        // Pressing the button is what completes its guide, and this happens before the window
        // opens. Without a guide manager the window still opens.
        if (GuideManager* guide = WorldManager::Instance()->guideManager())
            guide->CompleteGuide(GuideType::LevelRampart);
        ui->ShowForm<UIClientInfo>("rampart");
    } else if (name == "btn_Arrow") {
        if (GuideManager* guide = WorldManager::Instance()->guideManager())
            guide->CompleteGuide(GuideType::LevelArrow);
        ui->ShowForm<UIClientInfo>("arrow");
    } else if (name == "btnSpin") {
        ui->ShowForm<UISpin>();
    } else {
        BaseUI::OnClick(name);
    }
}

// The two level-up guides wait until the gold covers the current upgrade cost, so the finger does
// not point at something the player cannot buy. Other guide types need just a visible HUD and a
// ClientInfo.
bool UIPlay::CanShowGuide(GuideType guideType) const {
    if (!node->activeInHierarchy()) return false;
    ClientInfo* base = Base();
    if (!base) return false;
    auto* gold = PlayerInfo::PlayerManager::Instance()->GoldInterface();
    if (guideType == GuideType::LevelArrow)
        return gold->CheckEnoughCount(PrizeType::Gold, base->GenerateArrowInfo->GetLevelUpCost(), false);
    if (guideType == GuideType::LevelRampart)
        return gold->CheckEnoughCount(PrizeType::Gold, base->HealthInfo->GetLevelUpCost(), false);
    return true;
}

// The spin finger also needs the wheel button visible, which OnUpdate allows from arrow level 5,
// and neither the spin window nor a popup backdrop on screen.
bool UIPlay::CanShowLeadIn(SpinGuideType guideType) const {
    UI* ui = UI::Current();
    return guideType == SpinGuideType::StartTurn && ui && btnSpin && btnSpin->activeInHierarchy() &&
           node->activeInHierarchy() && !ui->IsShown<UISpin>() && !ui->IsBackdropShown();
}

Vector3 UIPlay::GetLeadInPos(SpinGuideType) const {
    UI* ui = UI::Current();
    Camera* cam = ui ? ui->UICamera.get() : nullptr;
    if (!btnSpin) return Vector3::zero();
    const Vector3 centre = WorldCentre(btnSpin.get()); // its pivot is its top edge
    Vector3 s = cam ? cam->WorldToScreenPoint(centre) : centre;
    return Vector3(s.x, s.y, 0.0f);
}

// Points at the button's pivot, where GetLeadInPos uses the centre. Guide types other than
// LevelArrow and LevelRampart have no target here and give zero.
Vector3 UIPlay::GetStartPos(GuideType guideType) const {
    UI* ui = UI::Current();
    Camera* cam = ui ? ui->UICamera.get() : nullptr;
    const Node* target = guideType == GuideType::LevelArrow     ? btn_Arrow.get()
                         : guideType == GuideType::LevelRampart ? btn_Rampart.get()
                                                                : nullptr;
    if (!target) return Vector3::zero();
    Vector3 s = cam ? cam->WorldToScreenPoint(WorldPivot(target)) : WorldPivot(target);
    return Vector3(s.x, s.y, 0.0f);
}
