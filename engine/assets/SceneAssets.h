#pragma once
// Scenes from assets: Scene::LoadScene("Battle") builds the scene from
// "Scenes/Battle" ({ "roots": [ template nodes ] }): every root is copied
// into the loaded scene (InstantiateAll, so references between roots work:
// "#/Main Camera" names a root, "#child" a node below the referring root).
//
// Install() sets the engine's scene loader; it is installed at start-up and
// again by every Engine::Reset, so callers need not do it.
#include <string_view>

class SceneAssets {
public:
    static void Install();
    // Copies the roots of the scene asset "Scenes/<sceneName>" into the
    // loaded scene; false (after an error) when there is no such scene.
    static bool Build(std::string_view sceneName);
};
