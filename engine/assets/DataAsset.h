#pragma once
// Base of data assets: typed objects whose contents come from a JSON file
// whose top-level "type" names the class (registered with
// REGISTER_DATA_ASSET). Resources creates and owns them; they live until
// Resources::UnloadAll (Engine::Reset).
#include "engine/scene/Object.h"

class DataAsset : public Object {
public:
    DataAsset() = default;

    // The asset is enabled once it is loaded: its fields are set and its
    // references resolved.
    virtual void OnEnable() {}
    // The asset is about to be unloaded.
    virtual void OnDisable() {}

    // The registered type name, or "DataAsset".
    const char* TypeName() const;

protected:
    // Assets owned by Resources cannot be destroyed one by one.
    void DestroyNow() override;

private:
    friend void ResourcesEnableAsset(DataAsset* asset);
    bool ownedByResources_ = false;
};
