/*
 * Shows one store offer and sells it. RefreshInfo keeps the offer pointer and fills the row, and a
 * press on the buy button later runs Buy on that kept pointer, so a row sells nothing until it has
 * been filled. Both read the gold rate at the moment they run, so the gold paid can differ from
 * the gold shown when the rate has changed in between.
 */
#include "game/ui/UIStore_Child.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Format.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/BuffManager.h"
#include "game/config/ConfigManager.h"
#include "game/config/LanguageConfig.h"
#include "game/config/StoreConfigInfo.h"
#include "game/core/BigNumber.h"
#include "game/core/ExtendMethod.h"
#include "game/economy/PlayerManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/UI.h"
#include "game/ui/UIEffect.h"
#include "game/ui/UIMessage.h"
#include "game/world/WorldManager.h"

REGISTER_COMPONENT(UIStore_Child, addBtnListenerList, img_store, lb_time, lb_cost, time, lb_name);

namespace {
constexpr int Minute = 60, Hour = 3600, Day = 86400;

double GoldRate() { return WorldManager::Instance()->ProduceSpeedSec(); }

// The row's screen point: its pivot through its canvas's camera.
Vector2 ScreenPointOf(const Node* n) {
    Vector3 world = n->transform->position();
    if (auto* rt = dynamic_cast<RectTransform*>(n->transform))
        world = rt->ResolvedLocalToWorld().MultiplyPoint3x4(Vector3::zero());
    Canvas* canvas = n->GetComponentInParent<Canvas>();
    Camera* cam = canvas ? canvas->eventCamera() : nullptr;
    // With no canvas or no event camera, the world position is taken as the screen point
    // unchanged.
    const Vector3 s = cam ? cam->WorldToScreenPoint(world) : world;
    return Vector2(s.x, s.y);
}
} // namespace

std::optional<std::string> UIStore_Child::DurationText(int seconds) {
    // The largest unit is tested first and the remainder is dropped: 5400 seconds is less than a
    // day, 5400 / 3600 gives 1, so the text is "1h".
    if (seconds >= Day) return Format("{0}d", seconds / Day);
    if (seconds >= Hour) return Format("{0}h", seconds / Hour);
    if (seconds >= Minute) return Format("{0}m", seconds / Minute);
    return std::nullopt;
}

BuffType UIStore_Child::BuffOf(StoreType type) {
    switch (type) {
    case StoreType::Buff_Attack: return BuffType::Boost;
    case StoreType::Buff_AttackTimes: return BuffType::Speed;
    case StoreType::Buff_Health: return BuffType::AddHealth;
    case StoreType::Buff_HealthRecovery: return BuffType::AddHealRecovery;
    case StoreType::Buff_CriticalChance: return BuffType::CriticalChance;
    case StoreType::Buff_CriticalHitDamage: return BuffType::CriticalHitDamage;
    default: return BuffType::None;
    }
}

void UIStore_Child::RefreshInfo(const StoreConfigInfo* data, int) {
    // Stored before the null check, so a row given no offer keeps its old texts but Buy refuses
    // it.
    configInfo = data;
    if (!data) return;
    if (img_store) ExtendMethod::SetImage(img_store.get(), data->Img);
    if (lb_cost) lb_cost->text = ToString(data->Cost);
    if (lb_name) {
        const std::string key = "StoreName_" + EnumName(data->type);
        LanguageConfig* language = ConfigManager::GetConfig<LanguageConfig>();
        // A missing language table leaves the raw key on the label.
        lb_name->text = language ? language->GetStringContent(key) : key;
    }
    if (data->type == StoreType::GoldEarn) {
        if (time) ExtendMethod::SetImage(time.get(), "Gold");
        if (lb_time) lb_time->text = MathSelf::BigNumber(GoldOffer(GoldRate(), data->Num)).ToString();
    } else {
        if (time) ExtendMethod::SetImage(time.get(), "Img_Time");
        if (auto text = DurationText(data->Num); text && lb_time) lb_time->text = *text;
    }
}

void UIStore_Child::OnClick(const std::string& name) {
    if (name == "btn_buy")
        Buy();
    else
        BaseMonBehaviour::OnClick(name);
}

bool UIStore_Child::Buy() {
    if (!configInfo) return false;
    auto* wallet = PlayerInfo::PlayerManager::Instance()->GoldInterface();
    // Each false return comes before the payment below, so false means that nothing was taken.
    if (!wallet->CheckEnoughCount(configInfo->PrizeType, configInfo->Cost, true)) return false;
    // The price is paid as a negative prize of the offer's currency: a cost of 50 adds -50.
    wallet->AddPrize(configInfo->PrizeType, -configInfo->Cost);
    SoundManager::Instance()->PlayerSoundName("Buy");
    if (configInfo->type == StoreType::GoldEarn) {
        // Num counts seconds here as it does for buffs: at 2.5 gold per second, 3600 seconds pay
        // 9000.
        wallet->AddGold(GoldOffer(GoldRate(), configInfo->Num));
        UI* ui = UI::Instance();
        UIEffect* effect = ui->GetForm<UIEffect>(false);
        // The gold is already in the wallet, so a missing effect window costs only the burst.
        if (effect && ui->EffectInterface)
            effect->ShowGoldEffect(ScreenPointOf(node), ui->EffectInterface->GoldEffectScreenPoint());
    } else {
        Buff::BuffManager::Instance()->AddBuffTime(BuffOf(configInfo->type), configInfo->Num);
        UI::Instance()->ShowForm<UIMessage>("purchase succeeds");
    }
    return true;
}
