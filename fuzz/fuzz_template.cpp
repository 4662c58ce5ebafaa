// A template (a node tree) read from arbitrary bytes and copied once.
#include "FuzzSupport.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Node.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::Init();
    if (!FuzzSupport::WriteFile(FuzzSupport::AssetRoot() + "/Fuzz/Input.json", data, size)) return 0;
    if (Node* root = Resources::Load<Node>("Fuzz/Input")) {
        if (Node* copy = Instantiate(root)) Object::DestroyImmediate(copy);
    }
    // Copies may have woken the game's managers: everything goes.
    FuzzSupport::Reset();
    return 0;
}
