#include "engine/assets/SceneAssets.h"

#include "engine/platform/Engine.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneAsset.h"
#include "engine/scene/Scene.h"

#include <string>

namespace {
// Every fresh engine loads scenes from assets: Engine::Reset clears the
// loader before the modules reset, so this puts it back.
struct SceneLoaderInstaller : EngineModule {
    SceneLoaderInstaller() {
        Engine::RegisterModule(this);
        SceneAssets::Install();
    }
    void OnReset() override { SceneAssets::Install(); }
} sceneLoaderInstaller;
} // namespace

void SceneAssets::Install() {
    Scene::SetLoader([](std::string_view sceneName) { return Build(sceneName); });
}

bool SceneAssets::Build(std::string_view sceneName) {
    auto* scene = Resources::Load<SceneAsset>("Scenes/" + std::string(sceneName));
    if (!scene) return false;
    std::vector<const Node*> roots;
    roots.reserve(scene->roots.size());
    for (const auto& r : scene->roots)
        roots.push_back(r.get());
    InstantiateAll(roots);
    return true;
}
