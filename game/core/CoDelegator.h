#pragma once
// Runs timed routines for plain objects that cannot run them themselves.
#include "game/core/SingletonMonoBehavior.h"

class CoDelegator : public SingletonMonoBehavior<CoDelegator> {
public:
    static RoutineHandle Coroutine(Routine routine, std::string_view name = {});
    static void StopCoroutine(RoutineHandle handle);
    static void StopCoroutine(std::string_view name);
    // Whether the routine of `handle` has not ended or been stopped yet.
    static bool IsRunning(RoutineHandle handle);
};
