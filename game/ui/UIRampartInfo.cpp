/*
 * Gives the two rows their kind once, in Awake, and hands them the base's health and recovery
 * levels at each showing.
 */
#include "game/ui/UIRampartInfo.h"

#include "engine/assets/TypeRegistrar.h"
#include "game/world/ClientInfo.h"
#include "game/world/LevelWithCostComponent.h"
#include "game/world/WorldManager.h"

REGISTER_COMPONENT(UIRampartInfo, BASE_UI_FIELDS, bloodLevelInfo, bloodBloodRecoveryInfo);

void UIRampartInfo::Awake() {
    BaseUI::Awake();
    // A row's kind cannot be written in a template (see UIClientInfo).
    if (bloodLevelInfo) bloodLevelInfo->type = UILevelType::Blood;
    if (bloodBloodRecoveryInfo) bloodBloodRecoveryInfo->type = UILevelType::BloodRecovery;
}

void UIRampartInfo::OnShow(const FormArgs&) {
    ClientInfo* base = WorldManager::Instance()->GetClientInfo();
    // With no base the rows keep what they last showed; a row that is not set is skipped without
    // affecting the other.
    if (!base) return;
    if (bloodLevelInfo) bloodLevelInfo->ShowInfo(base->HealthInfo.get());
    if (bloodBloodRecoveryInfo) bloodBloodRecoveryInfo->ShowInfo(base->HealthRecoveryInfo.get());
}
