#pragma once
// One row of the hero list in the upgrade panel: the hero's level, name and
// portrait; any of its buttons opens the hero's window.
#include "game/core/BaseMonBehaviour.h"

class HeroInfo;
class Image;
class Text;

class UIClientHero_Child : public BaseMonBehaviour {
public:
    Ref<Text> lb_lv;
    Ref<Text> lb_name;
    Ref<Image> heroImage;
    HeroInfo* heroInfo = nullptr; // owned by the base

    void RefreshInfo(HeroInfo* data, int index);
    void OnClick(const std::string& name) override;
};
