/*
 * Shows one hero's figures, skill and upgrade row beside a live model that a separate camera draws
 * into a texture. Awake obtains the camera and links its texture to HeroImage. OnShow picks the
 * hero by id, fills the texts and the row, then places the model before the camera; a
 * ClientCharacterLevelUp event refills the texts alone. ShowModel and OnClose both go through
 * RecycleModel, so at most one model is held at a time.
 */
#include "game/ui/UIHeroInfo.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Format.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/battle/BuffManager.h"
#include "game/battle/CameraIndependent.h"
#include "game/battle/HeroComponent.h"
#include "game/battle/ShootManager.h"
#include "game/config/ConfigManager.h"
#include "game/config/HeroConfig.h"
#include "game/config/HeroConfigInfo.h"
#include "game/config/LanguageConfig.h"
#include "game/core/BigNumber.h"
#include "game/core/ExtendMethod.h"
#include "game/world/ClientInfo.h"
#include "game/world/HeroInfo.h"
#include "game/world/LevelWithCostComponent.h"
#include "game/world/WorldManager.h"

#include <cmath>

REGISTER_COMPONENT(UIHeroInfo, BASE_UI_FIELDS, lb_name, lb_attack, lb_arrowAttack, lb_attackTimes,
                   lb_criticalChance, lb_criticalHitDamage, skillImage, lb_skillLv, lb_SkillValue,
                   lb_SkillInfo, LevelWithCostComponent, HeroImage, cell);

namespace {
std::string Language(const std::string& key) {
    LanguageConfig* language = ConfigManager::GetConfig<LanguageConfig>();
    // With no language table the key itself is returned and shown.
    return language ? language->GetStringContent(key) : key;
}

// Kinds whose value is a fraction, which RefreshStats multiplies by 100 for display; a kind not
// listed is printed as it stands.
bool IsPercentSkill(SkillType s) {
    switch (s) {
    case SkillType::AddAttack:
    case SkillType::AddAttackTimes:
    case SkillType::AddGold:
    case SkillType::AddCriticalChance:
    case SkillType::AddCriticalHitDamage:
    case SkillType::AddDiamond:
        return true;
    default:
        return false;
    }
}
} // namespace

void UIHeroInfo::Awake() {
    BaseUI::Awake();
    // The row's kind cannot be written in a template (see UIClientInfo).
    if (LevelWithCostComponent) LevelWithCostComponent->type = UILevelType::HeroInfo;
    RegEvent<>(EventEnum::ClientCharacterLevelUp, [this] { RefreshStats(); });
    // A cell that is already set keeps its own size; one fetched from ShootManager gets
    // ModelOrthographicSize.
    if (!cell) {
        cell = ShootManager::Instance()->GetCameraIndependent();
        if (cell) cell->SetOrthographicSize(ModelOrthographicSize);
    }
    if (!HeroImage) HeroImage = node->GetComponentInChildren<RawImage>(true);
    if (HeroImage && cell) HeroImage->texture = cell->RenderTexture();
    // The camera draws only while the window is shown.
    if (cell && cell->Camera()) cell->Camera()->SetEnabled(false);
}

void UIHeroInfo::OnShow(const FormArgs& args) {
    auto id = args.GetInteger(0);
    // Without an integer id the hero of the last show is kept, and neither the model nor the
    // camera is brought up.
    if (!id) return;
    heroID = static_cast<int>(*id);
    ClientInfo* base = WorldManager::Instance()->GetClientInfo();
    heroInfo = base ? base->GetHeroInfo(heroID) : nullptr;
    RefreshStats();
    if (heroInfo && LevelWithCostComponent) LevelWithCostComponent->ShowInfo(heroInfo->HeroLevelInfo.get());
    ShowModel();
}

void UIHeroInfo::OnClose() {
    RecycleModel();
    if (cell && cell->Camera()) cell->Camera()->SetEnabled(false);
}

void UIHeroInfo::RecycleModel() {
    if (!heroComponent) return;
    // The node goes back to HeroConfig, which handed it out in ShowModel.
    if (HeroConfig* heroes = ConfigManager::GetConfig<HeroConfig>()) heroes->RecycleNode(heroComponent->node);
    // Cleared so that a later show or close does not return the same node twice.
    heroComponent = nullptr;
}

void UIHeroInfo::ShowModel() {
    // A second show without a close between them still holds the earlier model, which must go back
    // before the pointer is overwritten.
    RecycleModel();
    HeroConfig* heroes = ConfigManager::GetConfig<HeroConfig>();
    if (!cell || !heroes) return;
    if (cell->Camera()) cell->Camera()->SetEnabled(true);
    Transform* camera = cell->transform;
    heroComponent = heroes->GetNode(camera, heroID);
    if (!heroComponent) return;
    const Vector3 forward = camera->forward();
    Transform* model = heroComponent->transform;
    // ModelDistance straight ahead of the camera, then lowered by ModelDrop along the world's y
    // axis.
    model->SetPosition(camera->position() + forward * ModelDistance + Vector3(0.0f, -ModelDrop, 0.0f));
    // The target lies one step back towards the camera: with forward (0, 0, 1), a model at z 5
    // looks at z 4 and so faces the viewer.
    model->LookAt(model->position() - forward);
}

void UIHeroInfo::RefreshStats() {
    // The level event is heard from Awake on, so it can come before a hero has been chosen.
    if (!heroInfo) return;
    if (lb_name) lb_name->text = Language(Format("HeroName{0}", heroID));
    float attack = heroInfo->GetAttack();
    // Arrow 1 gives 10, arrow 2 gives 12.5 and arrow 3 gives 15.625. With Boost active, arrow 3
    // becomes 23.4375, which is floored to 23 before it is formatted.
    float arrowAttack = 10.0f * Mathf::Pow(1.25f, static_cast<float>(heroInfo->ArrowID() - 1));
    if (Buff::BuffManager::Instance()->CheckBuffIsActive(BuffType::Boost)) {
        attack *= 1.5f;
        arrowAttack *= 1.5f;
    }
    if (lb_attack) lb_attack->text = MathSelf::BigNumber(std::floor(attack)).ToValue(false);
    if (lb_arrowAttack) lb_arrowAttack->text = MathSelf::BigNumber(std::floor(arrowAttack)).ToValue(false);
    if (lb_attackTimes) lb_attackTimes->text = ToString(heroInfo->GetAttackTimes());
    if (lb_criticalChance)
        lb_criticalChance->text = FormatNumber(100.0f * heroInfo->GetCriticalChance(), "F0") + "%";
    if (lb_criticalHitDamage)
        lb_criticalHitDamage->text = FormatNumber(100.0f * heroInfo->GetCriticalHitDamage(), "F0") + "%";

    const HeroConfigInfo* config = heroInfo->configInfo;
    // The figures above do not need the config; the skill texts below do.
    if (!config) return;
    const SkillType skill = config->SkillType;
    const int level = heroInfo->GetSkillLevel();
    // At the top level the text says "Max", as there is no next value to announce.
    const bool atMax = level >= HeroInfo::MaxSkillLv;
    if (lb_skillLv) lb_skillLv->text = Format("Lv.{0}", level);
    if (skillImage) ExtendMethod::SetImage(skillImage.get(), Format("Skill_{0}", EnumName(skill)));
    LanguageConfig* language = ConfigManager::GetConfig<LanguageConfig>();
    const std::string key = Format("Skill_{0}", EnumName(skill));
    const float value = heroInfo->GetSkillValue();
    // The skill grows in equal steps: a SkillValue of 0.05 at level 2 gives 0.05 * 3 = 0.15 for
    // the next level, shown as "15.00%" for a percent skill.
    const float next = config->SkillValue * static_cast<float>(level + 1);
    if (IsPercentSkill(skill)) {
        const float v = 100.0f * value;
        std::string shown = FormatNumber(v, "F2");
        // The percent sign follows the whole language text, so the sign meets the number only when
        // the text ends with it.
        if (lb_SkillValue)
            lb_SkillValue->text = (language ? language->GetStringContent(key, {shown}) : shown) + "%";
        if (lb_SkillInfo)
            lb_SkillInfo->text =
                atMax ? Format("Max {0:F2}%", v) : Format("NEXT Level {0:F2}%->{1:F2}%", v, 100.0f * next);
    } else {
        // No scaling here: the value goes into the language text as it is, without a percent sign.
        std::string shown = ToString(value);
        if (lb_SkillValue) lb_SkillValue->text = language ? language->GetStringContent(key, {shown}) : shown;
        if (lb_SkillInfo)
            lb_SkillInfo->text =
                atMax ? Format("Max {0}", value) : Format("NEXT Level {0}->{1}", value, next);
    }
}
