/*
 * Runs the base's economy and queries over records that save themselves: level records for
 * upgrades, a saved free stock, seats and heroes. Creating an arrow picks a seat, pays with stock
 * or gold, places the arrow and, at a new highest level, starts the unlock pass over the heroes.
 * Heroes hold a pointer back to this object and ask it for skill bonuses and the highest arrow,
 * while this object asks them for skill values and carried arrows. OnUpdate has to be called
 * regularly for the stock to refill.
 */
#include "game/world/ClientInfo.h"

#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/BoxCollider.h"
#include "game/battle/BuffManager.h"
#include "game/battle/CameraIndependent.h"
#include "game/config/ArrowConfig.h"
#include "game/config/ConfigManager.h"
#include "game/core/EventManager.h"
#include "game/merge/ArrowComponent.h"
#include "game/ui/UI.h"
#include "game/ui/UILock.h"

#include <algorithm>

ClientInfo::ClientInfo() : PlayerInfo::WorldGoldManager(0) {
    // Entry i is the best arrow level that unlocks hero i + 1. Balance: a
    // diligent player reaches arrow 8 in about a quarter of an hour, and the
    // last four heroes come with it: every hero has joined before the second
    // world, in time for the bosses from wave 60 on, which need them all.
    UnlockLevelList = {1, 3, 5, 6, 8, 8, 8, 8};
    posInfoList.reserve(ComplexSeatCount);
    for (int i = 0; i < ComplexSeatCount; ++i)
        posInfoList.push_back(std::make_unique<ComplexSeatInfo>(i));

    HealthInfo = std::make_unique<LevelInfo>("ClientInfo_leftLevelData", 999, GetHealthCost, 1);
    HealthRecoveryInfo =
        std::make_unique<LevelInfo>("ClientInfo_leftRecoveryLevelData", 999, GetHealthRecoveryCost, 1);
    GenerateArrowInfo =
        std::make_unique<LevelInfo>("ClientInfo_generateArrowInfo", ArrowMaxLevel, GetLevelUpArrowCost, 1);
    CostGoldArrowCreateInfo = std::make_unique<LevelInfo>("ClientInfo_costGoldArrowCreateCountData", 999,
                                                          GetGoldCreateArrowCost, 1);

    // Each hero keeps the raw pointer to this object, so the base must not be destroyed before its
    // heroes.
    for (int id = 1; id <= heroCount; ++id)
        heroInfoDict.emplace(id, std::make_unique<HeroInfo>(id, this));

    leftCountData = std::make_unique<SaveIntData>("CreateArrowCount", 3, SaveRange<int>{0, MaxFreeStock});
    // Has to come last: the shown maximum reads the health level and searches the heroes for a
    // health skill, so both must exist by now.
    CurrentHealth = GetShowMaxHealth();
}

ClientInfo::~ClientInfo() = default;

void ClientInfo::OnUpdate() {
    // While the stock is full the timer stands still but keeps its value, so the next refill
    // continues from the time already gathered.
    if (CurrentCount() >= maxCount) return;
    CurrentCreateTime += Time::deltaTime;
    if (CurrentCreateTime > CreateTimes) {
        // Subtracting the interval instead of zeroing keeps the remainder: 30.2 s leaves 0.2 s.
        // One call grants at most one creation, so after a 65 s step 35 s remain and the next call
        // grants another.
        CurrentCreateTime -= CreateTimes;
        leftCountData->SetValue(CurrentCount() + 1);
    }
}

void ClientInfo::HealthChange(float healthValue) {
    // The limit is the buffed maximum at the moment of the call, so even a change of 0 pulls the
    // health down to a maximum that has shrunk.
    CurrentHealth = Mathf::Clamp(CurrentHealth + healthValue, 0.0f, GetShowMaxHealth());
    EventManager::Instance()->EmitEvent(EventEnum::UpHealthMaxValue);
}

void ClientInfo::RefreshHealth() {
    CurrentHealth = GetShowMaxHealth();
}

float ClientInfo::GetMaxHealth() const {
    // Level 1 gives 50 and level 10 gives 140, before the flat bonus of an unlocked health hero.
    return static_cast<float>(10 * HealthInfo->Level() + 40) + GetSkillBonus(SkillType::AddHealth);
}

float ClientInfo::GetShowMaxHealth() const {
    float max = GetMaxHealth();
    // The buff multiplies the skill bonus too: 50 from the level plus a bonus of 10 shows as 300.
    return Buff::BuffManager::Instance()->CheckBuffIsActive(BuffType::AddHealth) ? max * 5.0f : max;
}

float ClientInfo::GetHealthRecovery() const {
    return 0.2f * static_cast<float>(HealthRecoveryInfo->Level()) +
           GetSkillBonus(SkillType::AddHealthRecovery);
}

float ClientInfo::GetShowHealthRecovery() const {
    float recovery = GetHealthRecovery();
    return Buff::BuffManager::Instance()->CheckBuffIsActive(BuffType::AddHealRecovery) ? recovery * 2.0f
                                                                                       : recovery;
}

double ClientInfo::GetHealthCost(int level) {
    // Level 1 costs 200 and level 2 costs 400. From level 122 the product exceeds the float range
    // and becomes infinite, a price LevelUp refuses.
    return static_cast<double>(100.0f * Mathf::Pow(2.0f, static_cast<float>(level)));
}

double ClientInfo::GetHealthRecoveryCost(int level) {
    return static_cast<double>(100.0f * Mathf::Pow(2.0f, static_cast<float>(level)));
}

double ClientInfo::GetLevelUpArrowCost(int level) {
    // The exponent starts at 0, so leaving level 1 costs 200 and leaving level 2 costs 4000.
    return static_cast<double>(200.0f * Mathf::Pow(20.0f, static_cast<float>(level - 1)));
}

double ClientInfo::GetGoldCreateArrowCost(int level) {
    // The first bought creation costs 10, the second 13, the third 16.
    return static_cast<double>(3 * static_cast<int64_t>(level) + 7);
}

HeroInfo* ClientInfo::GetHeroInfo(int heroID) const {
    auto it = heroInfoDict.find(heroID);
    return it == heroInfoDict.end() ? nullptr : it->second.get();
}

HeroInfo* ClientInfo::GetHeroInfoBySkill(SkillType skillType) const {
    // The map iterates in ascending id, so when two heroes carry the same skill the lower id wins,
    // even if it is locked. Heroes without a config record are skipped.
    for (const auto& [id, hero] : heroInfoDict)
        if (hero->configInfo && hero->configInfo->SkillType == skillType) return hero.get();
    return nullptr;
}

float ClientInfo::GetSkillBonus(SkillType skillType) const {
    HeroInfo* hero = GetHeroInfoBySkill(skillType);
    // GetSkillValue depends only on the hero's own record and level, so the heroes' combat getters
    // can call this without looping back here.
    return hero && hero->IsUnlock() ? hero->GetSkillValue() : 0.0f;
}

std::vector<HeroInfo*> ClientInfo::GetUnlockHeroList() const {
    std::vector<HeroInfo*> list;
    for (const auto& [id, hero] : heroInfoDict)
        if (hero->IsUnlock()) list.push_back(hero.get());
    return list;
}

void ClientInfo::CheckHeroUnlock() {
    // The window is shown on every pass, whether or not a hero then reaches its threshold.
    UI::Instance()->ShowForm<UILock>();
    for (const auto& [id, hero] : heroInfoDict)
        if (!hero->IsUnlock()) hero->CheckUnlock();
}

float ClientInfo::GetArrowAttackByID(int level) {
    // Level 1 gives 10 and level 2 gives 12.5. Level 0, a hero without an arrow, still gives 8.
    return 10.0f * Mathf::Pow(1.25f, static_cast<float>(level - 1));
}

int ClientInfo::GetCreateArrowID() const {
    return GenerateArrowInfo->Level();
}

int ClientInfo::GetMaxLevelArrowID() const {
    int max = 0;
    for (const auto& seat : posInfoList)
        max = std::max(max, seat->ArrowLevel());
    for (const auto& [id, hero] : heroInfoDict)
        max = std::max(max, hero->ArrowID());
    return max;
}

// The free stock is used up before any gold is spent.
bool ClientInfo::CreateArrowID() {
    ComplexSeatInfo* seat = nullptr;
    for (const auto& s : posInfoList) {
        if (s->IsNullPos()) {
            seat = s.get();
            break;
        }
    }
    // The seat is found before anything is paid, so a full board costs neither stock nor gold.
    if (!seat) return false;
    if (CurrentCount() > 0) {
        leftCountData->SetValue(CurrentCount() - 1);
    } else {
        // The purchase is itself a level-up: it takes the gold and raises the level by one, which
        // makes the next bought creation 3 gold dearer.
        if (!CostGoldArrowCreateInfo->LevelUp(false)) return false;
        EventManager::Instance()->EmitEvent(EventEnum::Factory_SetItem);
    }
    int level = GetCreateArrowID();
    if (level <= 0) return false;
    // Must be read before the arrow is placed; afterwards the maximum would include the new arrow
    // and the comparison below could never succeed.
    int before = GetMaxLevelArrowID();
    seat->AddArrow(level);
    // With 4 as the highest level owned, a new level 5 arrow starts the pass, while another level
    // 4 arrow does not.
    if (level > before) CheckHeroUnlock();
    return true;
}

bool ClientInfo::CreateArrowID(int arrowID) {
    if (arrowID <= 0) return false;
    for (const auto& s : posInfoList) {
        if (s->IsNullPos()) {
            s->AddArrow(arrowID);
            return true;
        }
    }
    return false;
}

void ClientInfo::AddLeftCountArrow(int count) {
    // The stock may end up above maxCount; OnUpdate then adds nothing until it has dropped below
    // that count again.
    leftCountData->SetValue(CurrentCount() + count);
}

float ClientInfo::GetTouchDamageValue() const {
    float sum = 0.0f;
    int n = 0;
    for (const auto& [id, hero] : heroInfoDict) {
        if (!hero->IsUnlock()) continue;
        sum += GetArrowAttackByID(hero->ArrowID());
        ++n;
    }
    if (n == 0) return 0.0f;
    float average = sum / static_cast<float>(n);
    // Each further hero adds a tenth of the average: the factor is 1.0 for one hero and 1.7 for
    // eight. Two heroes with arrows of level 1 and 2 average 11.25 and give 12.375.
    return average * (0.1f * static_cast<float>(n) + 0.9f);
}

ArrowComponent* ClientInfo::CreateUIShowItemComponent(CameraIndependent* cell, int carID) {
    if (!cell) return nullptr;
    ArrowConfig* table = ConfigManager::GetConfig<ArrowConfig>();
    if (!table) return nullptr;
    Transform* camera = cell->transform;
    // The previous display arrows go back to the pool, the last child first.
    std::vector<Node*> children;
    for (const auto& child : cell->node->children())
        children.push_back(child.get());
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        table->RecycleNode(*it);
    // Checked after the recycling, so a level of 0 clears the display instead of leaving the old
    // arrow standing.
    if (carID <= 0) return nullptr;

    ArrowComponent* model = table->GetNode(camera, carID);
    if (!model) return nullptr;
    model->transform->SetEulerAngles(Vector3(-30.0f, 0.0f, 0.0f));
    // The model's own collider is preferred, and one on a child serves as the fallback.
    BoxCollider* box = model->GetComponent<BoxCollider>();
    if (!box) box = model->GetComponentInChildren<BoxCollider>(true);
    if (!box) {
        ErrLog(Format("arrow model {0} has no box collider to frame it by", carID));
        model->transform->SetPosition(camera->position() + camera->forward() * 10.0f);
        return model;
    }
    // Lowering the model by the height of its box centre frames the arrow around its box instead
    // of its pivot.
    model->transform->SetPosition(camera->position() + camera->forward() * 10.0f -
                                  Vector3(0.0f, box->center.y, 0.0f));
    float largest = std::max({box->size.x, box->size.y, box->size.z});
    // Half the largest side plus a margin of 0.3: a box whose longest side is 2 gives a size of
    // 1.3.
    cell->SetOrthographicSize(0.5f * largest + 0.3f);
    return model;
}

void ClientInfo::ShowAddItemInfo(CameraIndependent* cell) {
    if (ArrowComponent* model = CreateUIShowItemComponent(cell, GetMaxLevelArrowID()))
        model->SetState(ShowType::Show);
}

bool ClientInfo::IsFlyStart() const {
    // Flying rewards start once a level 6 arrow is owned, on a seat or on a hero.
    return GetMaxLevelArrowID() > 5;
}

float ClientInfo::GetFlyBuffTime(FlyRewardType flyType) const {
    switch (flyType) {
    case FlyRewardType::Coin:
        return 1800.0f;
    case FlyRewardType::AutoCollect:
        return 300.0f;
    case FlyRewardType::Boost:
        return 60.0f;
    case FlyRewardType::Speed:
        return 60.0f;
    default:
        return 0.0f;
    }
}

float ClientInfo::GetFlyRatio(FlyRewardType flyType) const {
    switch (flyType) {
    case FlyRewardType::Boost:
    case FlyRewardType::Speed:
        return 0.5f;
    default:
        return 0.0f;
    }
}

void ClientInfo::GM_UnlockAllHero() {
    // Goes around the thresholds, and the arrow-level window is not opened.
    for (const auto& [id, hero] : heroInfoDict)
        if (!hero->IsUnlock()) hero->GM_Unlock();
}
