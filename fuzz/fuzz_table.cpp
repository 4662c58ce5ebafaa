// A configuration table (a data asset) read from arbitrary bytes.
#include "FuzzSupport.h"

#include "engine/assets/DataAsset.h"
#include "engine/assets/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::Init();
    if (!FuzzSupport::WriteFile(FuzzSupport::AssetRoot() + "/Fuzz/Input.json", data, size)) return 0;
    Resources::LoadObject("Fuzz/Input", typeid(DataAsset), true);
    Resources::UnloadAll();
    return 0;
}
