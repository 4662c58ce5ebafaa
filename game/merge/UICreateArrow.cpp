/*
 * Polls the bound base every frame for its stock and refill progress, but rebuilds the price text
 * only through ShowCost, in InitData and on Factory_SetItem. Each widget reference is optional and
 * skipped when unset.
 */
#include "game/merge/UICreateArrow.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/BigNumber.h"
#include "game/world/ClientInfo.h"

REGISTER_COMPONENT(UICreateArrow, addBtnListenerList, progressParent, progress, lb_count, lb_gold);

void UICreateArrow::Awake() {
    DataMonBehaviour<ClientInfo>::Awake();
    RegEvent<>(EventEnum::Factory_SetItem, [this] {
        if (Data) ShowCost();
    });
}

void UICreateArrow::InitData() {
    ShowCost();
}

void UICreateArrow::ShowCost() {
    if (Data && lb_gold)
        lb_gold->text = MathSelf::BigNumber(Data->CostGoldArrowCreateInfo->GetLevelUpCost()).ToValue(false);
}

void UICreateArrow::Update() {
    if (!Data) return;
    const int stock = Data->CurrentCount();
    if (progressParent) progressParent->SetActive(stock < ClientInfo::maxCount);
    if (progress) progress->fillAmount = Data->CurrentCreateTime / ClientInfo::CreateTimes;
    // Bar and price can show together: stock 0 shows both, 3 of 10 only the bar, 10 neither.
    if (lb_gold) lb_gold->node->SetActive(stock <= 0);
    if (lb_count) lb_count->text = Format("{0}/{1}", stock, ClientInfo::maxCount);
}
