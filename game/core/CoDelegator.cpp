#include "game/core/CoDelegator.h"
#include "engine/assets/TypeRegistrar.h"

RoutineHandle CoDelegator::Coroutine(Routine routine, std::string_view name) {
    return Instance()->StartRoutine(std::move(routine), name);
}
void CoDelegator::StopCoroutine(RoutineHandle handle) { Instance()->StopRoutine(handle); }
void CoDelegator::StopCoroutine(std::string_view name) { Instance()->StopRoutine(name); }

REGISTER_COMPONENT(CoDelegator);
