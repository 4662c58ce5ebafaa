#pragma once
// One hero in detail: name, attack, arrow attack, attack rate, critical
// numbers, the hero's skill and its level-up row. Shown with the hero's id.
#include "game/ui/BaseUI.h"

#include <string>

class HeroInfo;
class Image;
class LevelWithCostComponent;
class Text;

class UIHeroInfo : public BaseUI {
public:
    int heroID = 0;
    HeroInfo* heroInfo = nullptr; // owned by the base
    Ref<Text> lb_name;
    Ref<Text> lb_attack;
    Ref<Text> lb_arrowAttack;
    Ref<Text> lb_attackTimes;
    Ref<Text> lb_criticalChance;
    Ref<Text> lb_criticalHitDamage;
    Ref<Image> skillImage;
    Ref<Text> lb_skillLv;
    Ref<Text> lb_SkillValue;
    Ref<Text> lb_SkillInfo;
    Ref<::LevelWithCostComponent> LevelWithCostComponent;
    Ref<Image> heroHead; // the hero's portrait

    static std::string getPath() { return "UI/UIHeroInfo"; }
    void Awake() override;
    void OnShow(const FormArgs& args) override;
    // The stats of the hero shown (nothing without a hero).
    void RefreshStats();
};
