/*
 * Each call is forwarded to the single component instance, so a routine started here runs on that
 * component and not on the object that asked for it.
 */
#include "game/core/CoDelegator.h"
#include "engine/assets/TypeRegistrar.h"
#include "engine/routine/RoutineScheduler.h"

RoutineHandle CoDelegator::Coroutine(Routine routine, std::string_view name) {
    return Instance()->StartRoutine(std::move(routine), name);
}
void CoDelegator::StopCoroutine(RoutineHandle handle) { Instance()->StopRoutine(handle); }
void CoDelegator::StopCoroutine(std::string_view name) { Instance()->StopRoutine(name); }
bool CoDelegator::IsRunning(RoutineHandle handle) { return handle && RoutineScheduler::IsRunning(handle); }

REGISTER_COMPONENT(CoDelegator);
