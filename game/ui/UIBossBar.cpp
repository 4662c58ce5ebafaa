/*
 * Drives the boss's health bar in two stages: ShowBossWave opens it full for a wave whose monster
 * need not exist yet, and SetBoss then ties it to the live monster. From there Update polls that
 * monster's health each frame, lets the trail sink after the fill, and hides the bar once the boss
 * has been at zero health for LingerTime or its node has gone inactive.
 */
#include "game/ui/UIBossBar.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/anim/BuiltInCurve.h"
#include "game/battle/MonsterComponent.h"
#include "game/config/ConfigManager.h"
#include "game/config/LanguageConfig.h"
#include "game/core/BigNumber.h"

#include <cmath>

REGISTER_COMPONENT(UIBossBar, panel, fill, trail, lb_name, lb_health);

void UIBossBar::Awake() {
    BaseMonBehaviour::Awake();
    // Templates cannot name an Image's own "type", so the fills are made
    // left-to-right fills here.
    for (Image* image : {fill.get(), trail.get()})
        if (image) {
            image->type = Image::Type::Filled;
            image->fillMethod = Image::FillMethod::Horizontal;
            image->fillOrigin = static_cast<int>(Image::OriginHorizontal::Left);
        }
    if (Node* p = panel.get()) p->SetActive(false);
}

std::string UIBossBar::BossName(int bossID) {
    const LanguageConfig* language = ConfigManager::GetConfig<LanguageConfig>();
    return language ? language->GetStringContent(Format("MonsterName{0}", bossID)) : std::string("BOSS");
}

bool UIBossBar::IsShown() const {
    return panel && panel->activeSelf();
}

void UIBossBar::ShowBossWave(int bossID, float maxHealth_) {
    boss = nullptr;
    maxHealth = maxHealth_;
    lingerTime = 0.0f;
    popTime = 0.0f;
    if (lb_name) lb_name->text = BossName(bossID);
    if (trail) trail->fillAmount = 1.0f;
    // ShowHealth clamps health to zero or more, so -1 matches no value and forces the next call to
    // refresh fill and label.
    shownHealth = -1.0f;
    ShowHealth(maxHealth);
    if (Node* p = panel.get()) {
        p->SetActive(true);
        // Starts flat; Update stretches the height to full over PopTime.
        p->transform->localScale = Vector3(1.0f, 0.0f, 1.0f);
    }
}

void UIBossBar::SetBoss(MonsterComponent* boss_) {
    if (!boss_ || !boss_->monsterInfo) return;
    // A boss that arrives unannounced opens the bar itself, with ID 0 if it has no config; a bar
    // already open keeps its name and its pop.
    if (!IsShown()) ShowBossWave(boss_->ConfigInfo() ? boss_->ConfigInfo()->ID : 0, boss_->monsterInfo->maxHealth);
    boss = boss_;
    maxHealth = boss_->monsterInfo->maxHealth;
    lingerTime = 0.0f;
    ShowHealth(boss_->monsterInfo->health);
}

void UIBossBar::Hide() {
    boss = nullptr;
    if (Node* p = panel.get()) p->SetActive(false);
}

void UIBossBar::ShowHealth(float health) {
    health = Mathf::Max(health, 0.0f);
    if (health == shownHealth) return;
    shownHealth = health;
    // With maxHealth 200 and health 50 the share is 0.25; a maxHealth of zero gives an empty bar,
    // not a division by zero.
    const float share = maxHealth > 0.0f ? Mathf::Clamp01(health / maxHealth) : 0.0f;
    if (fill) fill->fillAmount = share;
    // Healing lifts the trail at once, so it never lies below the fill.
    if (trail && trail->fillAmount < share) trail->fillAmount = share;
    // Rounded up, so 0.4 health still reads as 1 and 0 appears only at death.
    if (lb_health) lb_health->text = MathSelf::BigNumber(std::ceil(static_cast<double>(health))).ToString();
}

void UIBossBar::Update() {
    if (!IsShown()) return;
    const float dt = Time::deltaTime;
    if (popTime < PopTime) {
        popTime += dt;
        // Only the time is clamped; an OutBack curve rises past 1 before it settles, which gives
        // the pop its overshoot.
        const float p = BuiltInCurve::GetCurve(EaseCurve::OutBack).Evaluate(Mathf::Clamp01(popTime / PopTime));
        panel->transform->localScale = Vector3(1.0f, p, 1.0f);
    }
    if (boss) {
        MonsterComponent* b = boss.get();
        if (!b || !b->node->activeInHierarchy() || !b->monsterInfo) {
            Hide(); // taken back by its pool: the wave is over
            return;
        }
        ShowHealth(b->monsterInfo->health);
        if (b->monsterInfo->health <= 0.0f) {
            lingerTime += dt;
            if (lingerTime >= LingerTime) {
                Hide();
                return;
            }
        }
    }
    // Sinks at TrailSpeed bar lengths per second and stops at the fill.
    if (Image* t = trail.get(); t && fill && t->fillAmount > fill->fillAmount)
        t->fillAmount = Mathf::Max(fill->fillAmount, t->fillAmount - TrailSpeed * dt);
}
