/*
 * Runs a tabbed panel whose toggles decide which of three pages is active, and refills just the
 * page being shown. Awake collects the toggles and hooks each one to OnToggle. OnShow selects a
 * tab by its position in toggleList, while OnToggle knows it by its node name, so both the order
 * and the names of the toggles matter. The Refresh methods fetch the current ClientInfo at each
 * call and do nothing without one.
 */
#include "game/ui/UIClientInfo.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Format.h"
#include "engine/ui/Toggle.h"
#include "game/layout/LayoutComponent.h"
#include "game/world/ClientInfo.h"
#include "game/world/LevelWithCostComponent.h"
#include "game/world/WorldManager.h"

REGISTER_COMPONENT(UIClientInfo, BASE_UI_FIELDS, hero, wall, arrow, bloodLevelInfo, bloodBloodRecoveryInfo,
                   generateArrowInfo, heroLayoutComponent);

void UIClientInfo::Awake() {
    BaseUI::Awake();
    // A row's kind cannot be written in a template (its field name is the
    // template's component key), so the panel gives each row its kind.
    if (bloodLevelInfo) bloodLevelInfo->type = UILevelType::Blood;
    if (bloodBloodRecoveryInfo) bloodBloodRecoveryInfo->type = UILevelType::BloodRecovery;
    if (generateArrowInfo) generateArrowInfo->type = UILevelType::ArrowCreateLevel;
    // Emptied first so that positions 0, 1 and 2 match the order in which the toggles are found
    // below.
    toggleList.clear();
    Ref<UIClientInfo> self(this);
    for (Toggle* toggle : node->GetComponentsInChildren<Toggle>(true)) {
        toggleList.emplace_back(toggle);
        std::string name = toggle->node->name;
        // The press count goes up for each change, off as well as on, whereas OnToggle ignores the
        // off reports.
        toggle->onValueChanged.AddListener([self, name](bool isOn) {
            if (self) self->OnToggle(name, isOn);
            BaseMonBehaviour::AddPressButtonCount();
        });
    }
}

bool UIClientInfo::IsOn(size_t index) const {
    return index < toggleList.size() && toggleList[index] && toggleList[index]->isOn;
}

void UIClientInfo::OnShow(const FormArgs& args) {
    if (const std::string* tab = args.Get<std::string>(0)) {
        // "rampart" gives 1, so toggleList[1] is switched on; an unknown word gives -1 and no
        // toggle is touched.
        int index = *tab == "hero" ? 0 : *tab == "rampart" ? 1 : *tab == "arrow" ? 2 : -1;
        if (index >= 0 && index < static_cast<int>(toggleList.size()) && toggleList[index])
            toggleList[index]->SetIsOn(true);
    }
    // The pages are set from the toggles' state here, so they are right even when no toggle
    // changes and OnToggle does not run.
    if (hero) hero->SetActive(IsOn(0));
    if (wall) wall->SetActive(IsOn(1));
    if (arrow) arrow->SetActive(IsOn(2));
    if (IsOn(0))
        RefreshHero();
    else if (IsOn(1))
        RefreshWall();
    else if (IsOn(2))
        RefreshArrow();
}

void UIClientInfo::OnToggle(const std::string& btnName, bool isToggle) {
    // The toggle that turns on also hides the other two pages, so the one turning off has nothing
    // to do.
    if (!isToggle) return;
    if (hero) hero->SetActive(btnName == "toggle_Hero");
    if (wall) wall->SetActive(btnName == "toggle_Wall");
    if (arrow) arrow->SetActive(btnName == "toggle_Arrow");
    if (btnName == "toggle_Hero")
        RefreshHero();
    else if (btnName == "toggle_Wall")
        RefreshWall();
    else if (btnName == "toggle_Arrow")
        RefreshArrow();
}

void UIClientInfo::RefreshHero() {
    ClientInfo* base = WorldManager::Instance()->GetClientInfo();
    if (!base) return;
    // Rows are named by their place ("hero0" is the first), as players and scripts know them.
    const std::function<void(RectTransform*, HeroInfo* const&, int)> name = [](RectTransform* row, HeroInfo* const&,
                                                                               int index) {
        row->node->name = Format("hero{0}", index);
    };
    if (heroLayoutComponent) heroLayoutComponent->SetData(base->GetUnlockHeroList(), name);
}

void UIClientInfo::RefreshWall() {
    ClientInfo* base = WorldManager::Instance()->GetClientInfo();
    if (!base) return;
    if (bloodLevelInfo) bloodLevelInfo->ShowInfo(base->HealthInfo.get());
    if (bloodBloodRecoveryInfo) bloodBloodRecoveryInfo->ShowInfo(base->HealthRecoveryInfo.get());
}

void UIClientInfo::RefreshArrow() {
    ClientInfo* base = WorldManager::Instance()->GetClientInfo();
    if (base && generateArrowInfo) generateArrowInfo->ShowInfo(base->GenerateArrowInfo.get());
}
