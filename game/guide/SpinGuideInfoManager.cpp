#include "game/guide/SpinGuideInfoManager.h"

SpinGuideInfoManager::SpinGuideInfoManager(IGuideChangeInfoInterface<SpinGuideType>* owner)
    : BaseGuideManager(SpinGuideType::StartTurn, Key, owner) {
    Bind();
}
