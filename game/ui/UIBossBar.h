#pragma once
// The boss's health bar at the top of the battle HUD. The battle announces a
// boss wave (the bar appears full, with the boss's name, while the boss is
// still on its way) and hands over the boss when it enters the field; from
// then on the bar follows the boss's health every frame, a pale trail
// easing down behind the fill after each hit. The bar leaves shortly after
// the boss falls, when its node goes back to the pool, or when a wave
// without a boss is announced.
//
// The component sits on an always-active node and shows or hides `panel`,
// so its own update keeps running while the bar is hidden.
#include "game/core/BaseMonBehaviour.h"

#include <string>

class Image;
class MonsterComponent;
class Text;

class UIBossBar : public BaseMonBehaviour {
public:
    static constexpr float PopTime = 0.25f;   // the bar scales in
    static constexpr float TrailSpeed = 0.6f; // share of the bar per second the trail drops
    static constexpr float LingerTime = 0.8f; // how long an emptied bar stays

    Ref<Node> panel;
    Ref<Image> fill;
    Ref<Image> trail;
    Ref<Text> lb_name;
    Ref<Text> lb_health;

    // A boss wave: the boss of monster-table id `bossID` with `maxHealth` is coming.
    void ShowBossWave(int bossID, float maxHealth);
    // The boss is on the field; the bar follows it.
    void SetBoss(MonsterComponent* boss);
    void Hide();

    bool IsShown() const;
    // The boss's name as the bar shows it, from the language table ("MonsterName{id}").
    static std::string BossName(int bossID);

    void Awake() override;
    void Update() override;

private:
    void ShowHealth(float health);

    Ref<MonsterComponent> boss;
    float maxHealth = 0.0f;
    float shownHealth = -1.0f;
    float popTime = 0.0f;
    float lingerTime = 0.0f;
};
