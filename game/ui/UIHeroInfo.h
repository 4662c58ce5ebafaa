#pragma once
// One hero in detail: the hero's own 3D model turning in a snapshot camera's
// picture, its name, attack, arrow attack, attack rate, critical numbers, its
// skill and its level-up row. Shown with the hero's id.
//
// The window takes its snapshot camera once, when created, and keeps it; the
// camera draws only while the window is shown. Each showing gives the model
// it showed before back to the hero pool and takes the shown hero's; closing
// gives it back, so only one model stands in front of the camera.
#include "game/ui/BaseUI.h"

#include <string>

class CameraIndependent;
class HeroComponent;
class HeroInfo;
class Image;
class RawImage;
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
    Ref<RawImage> HeroImage;          // shows the model camera's picture
    Ref<CameraIndependent> cell;      // the model camera; taken when created if the template leaves it empty
    Ref<HeroComponent> heroComponent; // the model shown, from the hero pool, or none

    static constexpr float ModelOrthographicSize = 2.2f;
    static constexpr float ModelDistance = 10.0f; // in front of the camera
    static constexpr float ModelDrop = 1.4f;      // below its centre line, so the whole hero is in view

    static std::string getPath() { return "UI/UIHeroInfo"; }
    void Awake() override;
    void OnShow(const FormArgs& args) override;
    void OnClose() override;
    // The stats of the hero shown (nothing without a hero).
    void RefreshStats();

private:
    void ShowModel();
    void RecycleModel();
};
