/*
 * Answers a destroy request with an error and leaves the asset alive.
 */
#include "engine/assets/SceneAsset.h"

#include "engine/core/Log.h"

void SceneAsset::DestroyNow() {
    Debug::LogError("[Resources]: scene asset '" + name +
                    "' belongs to Resources and is released by Resources::UnloadAll");
}
