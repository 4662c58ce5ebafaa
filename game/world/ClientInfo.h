#pragma once
// The player's base: the rampart's health and recovery, arrow production
// (a free stock that refills, gold-bought creations, the level of new
// arrows), the twelve seats of the merge board, the eight heroes, and the
// touch damage of a tap. It is also the game's gold and diamond store (world
// 0) and what the flying rewards ask.
//
// Costs are single precision handed out as double (the creation price is
// exact integer arithmetic); health and recovery are single precision.
#include "game/config/SkillType.h"
#include "game/economy/FlyRewardType.h"
#include "game/economy/IFlyInterface.h"
#include "game/economy/WorldGoldManager.h"
#include "game/world/ComplexSeatInfo.h"
#include "game/world/HeroInfo.h"
#include "game/world/LevelInfo.h"

#include <map>
#include <memory>
#include <vector>

class ArrowComponent;
class CameraIndependent;

class ClientInfo : public PlayerInfo::WorldGoldManager, public IFlyInterface {
public:
    static constexpr int ArrowMaxLevel = 20;
    static constexpr int heroCount = 8;
    static constexpr int ComplexSeatCount = 12;
    static constexpr int maxCount = 10;
    // The most free creations a stock can hold (rewards raise it past maxCount).
    static constexpr int MaxFreeStock = 1'000'000;
    static constexpr float CreateTimes = 30.0f;

    ClientInfo();
    ~ClientInfo() override;

    // Refills the free stock: one creation per 30 s of game time while it
    // holds fewer than 10.
    void OnUpdate();

    int CurrentCount() const { return leftCountData->Data(); }

    // Adds a signed amount to the current health, held within 0 and the shown
    // maximum; emits UpHealthMaxValue.
    void HealthChange(float healthValue);
    // The current health becomes the shown maximum.
    void RefreshHealth();

    float GetMaxHealth() const;
    float GetShowMaxHealth() const;
    float GetHealthRecovery() const;
    float GetShowHealthRecovery() const;

    static double GetHealthCost(int level);
    static double GetHealthRecoveryCost(int level);
    static double GetLevelUpArrowCost(int level);
    static double GetGoldCreateArrowCost(int level);

    // The hero of id 1 to 8, or nullptr.
    HeroInfo* GetHeroInfo(int heroID) const;
    // The first hero in id order whose record carries the skill, or nullptr.
    HeroInfo* GetHeroInfoBySkill(SkillType skillType) const;
    // The skill value of that hero while it is unlocked, else 0.
    float GetSkillBonus(SkillType skillType) const;
    std::vector<HeroInfo*> GetUnlockHeroList() const;
    // Shows the arrow-level window, then lets every locked hero check its
    // threshold against the highest arrow level owned.
    void CheckHeroUnlock();

    static float GetArrowAttackByID(int level);
    int GetCreateArrowID() const;
    // The largest of 0, every seat's arrow level and every hero's arrow.
    int GetMaxLevelArrowID() const;

    // The player's creation: on the first empty seat, from the free stock or
    // bought with gold. False when the board is full or the purchase fails.
    bool CreateArrowID();
    // An arrow of the given level on the first empty seat, free and without
    // the unlock pass. False when the board is full or the level is not positive.
    bool CreateArrowID(int arrowID);
    void AddLeftCountArrow(int count);

    // The damage of a tap on a monster.
    float GetTouchDamageValue() const;

    // A display arrow of level `carID` in front of a snapshot camera: the
    // camera's previous models go back to the arrow pool, the new one stands
    // tilted 10 units ahead, framed by its box collider. Nothing (after the
    // camera is cleared) for a level of 0 or less.
    ArrowComponent* CreateUIShowItemComponent(CameraIndependent* cell, int carID);
    // The display arrow of the highest level owned, marked as a display copy.
    void ShowAddItemInfo(CameraIndependent* cell);

    // Flying rewards.
    bool IsFlyStart() const override;
    float GetFlyBuffTime(FlyRewardType flyType) const override;
    float GetFlyRatio(FlyRewardType flyType) const override;

    // Developer shortcut: unlocks every locked hero.
    void GM_UnlockAllHero();

    std::unique_ptr<LevelInfo> HealthInfo;
    std::unique_ptr<LevelInfo> HealthRecoveryInfo;
    std::unique_ptr<LevelInfo> GenerateArrowInfo;
    std::unique_ptr<LevelInfo> CostGoldArrowCreateInfo;
    std::unique_ptr<SaveIntData> leftCountData;
    float CurrentCreateTime = 0.0f;
    std::map<int, std::unique_ptr<HeroInfo>> heroInfoDict;
    std::vector<std::unique_ptr<ComplexSeatInfo>> posInfoList;
    std::vector<int> UnlockLevelList;
    float CurrentHealth = 0.0f;
};
