/*
 * Starts the spin guide and binds it once its overrides are reachable.
 */
#include "game/guide/SpinGuideInfoManager.h"

SpinGuideInfoManager::SpinGuideInfoManager(IGuideChangeInfoInterface<SpinGuideType>* owner)
    : BaseGuideManager(SpinGuideType::StartTurn, KEY, owner) {
    Bind();
}
