#pragma once
// The loaded nodes. There are two scenes at any time: the loaded one and the
// one holding nodes marked DontDestroyOnLoad, which survives scene loads.
#include "engine/scene/Node.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Scene {
public:
    std::string name;
    const std::vector<std::unique_ptr<Node>>& roots() const { return roots_; }

    static Scene* Active();
    static Scene* Persistent();

    // Marks a root node (or the root of a node) to survive scene loads.
    static void DontDestroyOnLoad(Node* node);

    // Asks for a scene asset to be loaded at the end of this frame: every
    // node not marked DontDestroyOnLoad is destroyed, then the loader builds
    // the new scene's nodes.
    static void LoadScene(std::string_view sceneName);
    using Loader = std::function<bool(std::string_view sceneName)>;
    static void SetLoader(Loader loader);
    // Runs a pending load now (the engine calls it at the end of the frame).
    static void ProcessPendingLoad();
    // Destroys every node of both scenes at once (Engine::Reset).
    static void Clear();
    // The end of the process (Engine::Shutdown): every node is torn down as
    // Clear does it (its components hear OnDisable and OnDestroy, newest
    // root first) but not freed: the memory goes back with the process.
    static void Abandon();

private:
    friend class Node;
    friend class Transform;
    std::vector<std::unique_ptr<Node>> roots_;
};

template <typename T> T* FindObjectOfType(bool includeInactive = false) {
    for (Scene* s : {Scene::Active(), Scene::Persistent()})
        for (const auto& r : s->roots())
            if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Scene* s : {Scene::Active(), Scene::Persistent()})
        for (const auto& r : s->roots()) {
            auto part = r->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
        }
    return out;
}
