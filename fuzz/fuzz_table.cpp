// A configuration table (a data asset) read from arbitrary bytes.
#include "FuzzSupport.h"

#include "engine/assets/DataAsset.h"
#include "engine/assets/Resources.h"
#include "engine/ui/SpriteAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::Init();
    if (!FuzzSupport::WriteFile(FuzzSupport::AssetRoot() + "/Fuzz/Input.json", data, size)) return 0;
    Resources::LoadObject("Fuzz/Input", typeid(DataAsset), true);
    // As Engine::Reset does: the sprites a table names leave their atlas
    // pages too, or every input would add pages until memory runs out.
    Resources::UnloadAll();
    SpriteAtlas::Clear();
    return 0;
}
