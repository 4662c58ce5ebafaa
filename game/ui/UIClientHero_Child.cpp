/*
 * Fills one list row from the HeroInfo it is handed and opens that hero's window on a click.
 * RefreshInfo stores the pointer, and ShowLevel reads the level through it again on each upgrade
 * event and each enable.
 */
#include "game/ui/UIClientHero_Child.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/ConfigManager.h"
#include "game/config/LanguageConfig.h"
#include "game/core/EventManager.h"
#include "game/core/ExtendMethod.h"
#include "game/ui/UI.h"
#include "game/ui/UIHeroInfo.h"
#include "game/world/HeroInfo.h"

REGISTER_COMPONENT(UIClientHero_Child, addBtnListenerList, lb_lv, lb_name, heroImage);

void UIClientHero_Child::Awake() {
    BaseMonBehaviour::Awake();
    RegEvent<>(EventEnum::ClientCharacterLevelUp, [this] { ShowLevel(); });
}

void UIClientHero_Child::OnEnable() {
    BaseMonBehaviour::OnEnable();
    ShowLevel();
}

// OnEnable can call this before RefreshInfo has supplied a hero; the text is then left as it is.
void UIClientHero_Child::ShowLevel() {
    if (heroInfo && lb_lv) lb_lv->text = Format("Lv.{0}", heroInfo->HeroLevelInfo->Level());
}

// A null hero is stored too, so later clicks and level events do nothing, while the old texts
// stay.
void UIClientHero_Child::RefreshInfo(HeroInfo* data, int) {
    heroInfo = data;
    if (!data) return;
    ShowLevel();
    if (lb_name) {
        LanguageConfig* language = ConfigManager::GetConfig<LanguageConfig>();
        std::string key = Format("HeroName{0}", data->HeroID());
        lb_name->text = language ? language->GetStringContent(key) : key;
    }
    if (heroImage) ExtendMethod::SetImage(heroImage.get(), Format("Hero_head_{0}", data->HeroID()));
}

void UIClientHero_Child::OnClick(const std::string&) {
    if (heroInfo) UI::Instance()->ShowForm<UIHeroInfo>(heroInfo->HeroID());
}
