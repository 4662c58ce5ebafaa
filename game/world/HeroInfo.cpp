/*
 * Computes a hero's combat numbers and guards the changes to its unlock flag and carried arrow.
 * The base getters read the config record and the hero's level; the others add skill bonuses
 * fetched through the owning ClientInfo, and several add active buffs. AttackTargetDamageValue
 * joins these with the arrow's damage into one shot. Changes are saved first and announced by
 * event afterwards, so listeners read the new state.
 */
#include "game/world/HeroInfo.h"

#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "game/battle/BuffManager.h"
#include "game/config/ConfigManager.h"
#include "game/config/HeroConfig.h"
#include "game/core/EventManager.h"
#include "game/guide/GuideManager.h"
#include "game/services/SoundManager.h"
#include "game/world/ClientInfo.h"
#include "game/world/WorldManager.h"

#include <cmath>

namespace {
bool BuffActive(BuffType type) {
    return Buff::BuffManager::Instance()->CheckBuffIsActive(type);
}
} // namespace

HeroInfo::HeroInfo(int heroID_, ClientInfo* client_) : heroID(heroID_), client(client_) {
    // Without a table the record stays null, and the getters that need it return 0.
    if (HeroConfig* table = ConfigManager::GetConfig<HeroConfig>())
        configInfo = table->GetConfigInfoByKey(heroID);
    HeroLevelInfo = std::make_unique<LevelInfo>(Format("HeroInfo_{0}_level", heroID), 999, GetLevelCost, 1);
    arrowAttackData = std::make_unique<SaveIntData>(Format("HeroInfo_{0}_arrowAttackData", heroID), 0,
                                                    SaveRange<int>{0, ClientInfo::ArrowMaxLevel});
    isUnlockData = std::make_unique<SaveBoolData>(Format("HeroInfo_{0}_unlock", heroID), false);
}

void HeroInfo::CheckUnlock() {
    if (IsUnlock() || !client) return;
    // Ids start at 1 and the list at 0: hero 5 reads entry 4, which is 8, and so needs a level 8
    // arrow somewhere on the board or on a hero.
    int index = heroID - 1;
    if (index < 0 || index >= static_cast<int>(client->UnlockLevelList.size())) return;
    if (client->GetMaxLevelArrowID() < client->UnlockLevelList[index]) return;
    isUnlockData->SetValue(true);
    SoundManager::Instance()->PlayerSoundName("Unlock");
    EventManager::Instance()->EmitEvent(EventEnum::Factory_UnlockPlant);
}

bool HeroInfo::SetArrowID(int arrowID) {
    if (arrowID <= 0 || !IsUnlock()) return false;
    // The tutorial step is completed only after the arguments have been accepted, and a scene
    // without a world or guide simply skips it.
    if (WorldManager* world = WorldManager::Current(); world && world->guideManager())
        world->guideManager()->CompleteGuide(GuideType::ReplaceArrow);
    arrowAttackData->SetValue(arrowID);
    EventManager::Instance()->EmitEvent(EventEnum::HeroArrowIDChange, heroID);
    return true;
}

bool HeroInfo::LevelUpArrow() {
    if (!IsUnlock()) return false;
    int next = ArrowID() + 1;
    if (next > ClientInfo::ArrowMaxLevel) return false;
    // Taken before the write, because the base's maximum includes this hero's own arrow.
    int before = client ? client->GetMaxLevelArrowID() : 0;
    arrowAttackData->SetValue(next);
    // Runs after the new level is stored, so the thresholds are compared with it.
    if (client && next > before) client->CheckHeroUnlock();
    EventManager::Instance()->EmitEvent(EventEnum::HeroArrowIDChange, heroID);
    return true;
}

void HeroInfo::GM_Unlock() {
    // Sets the flag without looking at the arrow threshold or at whether the hero is already
    // unlocked.
    isUnlockData->SetValue(true);
    EventManager::Instance()->EmitEvent(EventEnum::Factory_UnlockPlant);
}

float HeroInfo::GetBaseAttack() const {
    if (!configInfo) return 0.0f;
    // The growth counts from level 1, so a new hero already has InitAttack plus one AddAttack.
    return configInfo->InitAttack + configInfo->AddAttack * static_cast<float>(HeroLevelInfo->Level());
}

float HeroInfo::GetAttack() const {
    float v = client ? client->GetSkillBonus(SkillType::AddAttack) : 0.0f;
    // The bonus is a fraction: 0.2 raises the attack by 20 percent.
    return GetBaseAttack() * (1.0f + v);
}

float HeroInfo::GetBaseAttackTimes() const {
    return configInfo ? configInfo->AttackTimes : 0.0f;
}

float HeroInfo::GetAttackTimes() const {
    float v = client ? client->GetSkillBonus(SkillType::AddAttackTimes) : 0.0f;
    // Here the bonus shrinks the value, and the buff then halves what is left: a base of 1.0 with
    // a bonus of 0.2 gives 0.8, or 0.4 under the buff.
    float times = GetBaseAttackTimes() * (1.0f - v);
    if (BuffActive(BuffType::Speed)) times *= 0.5f;
    return times;
}

float HeroInfo::GetBaseCriticalChance() const {
    return configInfo ? configInfo->CriticalChance : 0.0f;
}

float HeroInfo::GetCriticalChance() const {
    float v = client ? client->GetSkillBonus(SkillType::AddCriticalChance) : 0.0f;
    // Bonus and buff are added, not multiplied: 0.1 base, 0.05 bonus and the buff make 0.45.
    float chance = GetBaseCriticalChance() + v;
    if (BuffActive(BuffType::CriticalChance)) chance += 0.3f;
    return chance;
}

float HeroInfo::GetBaseCriticalHitDamage() const {
    return configInfo ? configInfo->CriticalHitDamage : 0.0f;
}

float HeroInfo::GetCriticalHitDamage() const {
    float v = client ? client->GetSkillBonus(SkillType::AddCriticalHitDamage) : 0.0f;
    float damage = GetBaseCriticalHitDamage() + v;
    if (BuffActive(BuffType::CriticalHitDamage)) damage += 1.0f;
    return damage;
}

float HeroInfo::GetAttackRange() const {
    return configInfo ? configInfo->AttackRange : 0.0f;
}

int HeroInfo::GetSkillLevel() const {
    if (!configInfo) return 0;
    // Rounds up, so level 1 already has skill level 1; with 10 levels per skill level, hero level
    // 11 gives 2.
    float levels = std::ceil(static_cast<float>(HeroLevelInfo->Level()) / configInfo->SkillConvertLevel);
    // A record without a usable conversion (0 levels per skill level) reaches
    // the top at once rather than dividing by zero into garbage.
    if (std::isnan(levels)) return 0;
    // Clamped while still a float, because converting an infinite value to int is undefined;
    // infinity becomes 20 here.
    return static_cast<int>(Mathf::Clamp(levels, 0.0f, static_cast<float>(MaxSkillLv)));
}

float HeroInfo::GetSkillValue() const {
    if (!configInfo) return 0.0f;
    return configInfo->SkillValue * static_cast<float>(GetSkillLevel());
}

float HeroInfo::AttackTargetDamageValue(bool& isCritical) const {
    isCritical = false;
    // The arrow's damage is added after the attack skill bonus, so that bonus does not scale it,
    // while the boost and a critical hit do. With attack 20 and a level 1 arrow the sum is 30,
    // boosted 45, and 90 with a critical factor of 2.
    float damage = GetAttack() + ClientInfo::GetArrowAttackByID(ArrowID());
    if (BuffActive(BuffType::Boost)) damage *= 1.5f;
    float roll = Random::value();
    if (roll <= GetCriticalChance()) {
        isCritical = true;
        damage *= GetCriticalHitDamage();
    }
    return damage;
}

double HeroInfo::GetLevelCost(int level) {
    // Level 1 costs 10, level 2 costs 12 and level 3 costs 14.4.
    return static_cast<double>(10.0f * Mathf::Pow(1.2f, static_cast<float>(level - 1)));
}
