#pragma once
// One row of the hero list in the upgrade panel: the hero's level, name and
// portrait; any of its buttons opens the hero's window. The row keeps its
// level text true by itself: it listens for hero upgrades while enabled
// (the hero window opens over the list) and looks again whenever it is
// enabled, so whatever places the rows need only call RefreshInfo once.
#include "game/core/BaseMonBehaviour.h"
#include "game/layout/ILayoutGroupInterface.h"

class HeroInfo;
class Image;
class Text;

class UIClientHero_Child : public BaseMonBehaviour, public ListView::ILayoutGroupInterface<HeroInfo*> {
public:
    Ref<Text> lb_lv;
    Ref<Text> lb_name;
    Ref<Image> heroImage;
    HeroInfo* heroInfo = nullptr; // owned by the base

    void Awake() override;
    void OnEnable() override;
    void RefreshInfo(HeroInfo* data, int index) override;
    void OnClick(const std::string& name) override;

private:
    void ShowLevel();
};
