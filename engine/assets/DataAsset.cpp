/*
 * Looks up an asset's name by its dynamic type, and turns a single destroy into a logged error
 * while Resources owns the asset.
 */
#include "engine/assets/DataAsset.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"

#include <typeinfo>

const char* DataAsset::TypeName() const {
    const char* registered = TypeRegistry::NameOf(typeid(*this));
    return registered ? registered : "DataAsset";
}

void DataAsset::DestroyNow() {
    if (ownedByResources_) {
        Debug::LogError("[Resources]: data asset '" + name +
                        "' belongs to Resources and is released by Resources::UnloadAll");
        return;
    }
    delete this;
}
