/*
 * Holds the loaded scene and the one that outlasts loads, and empties or refills them. LoadScene
 * only records a name; ProcessPendingLoad later destroys the loaded roots and calls the installed
 * loader. The shared state sits in function-local statics, made on first use, so it does not
 * depend on the order of start-up.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace {
Scene& ActiveScene() {
    static Scene s;
    return s;
}
Scene& PersistentScene() {
    static Scene s = [] {
        Scene p;
        p.name = "DontDestroyOnLoad";
        return p;
    }();
    return s;
}
Scene::Loader& SceneLoader() {
    static Scene::Loader loader;
    return loader;
}
std::string& PendingScene() {
    static std::string pending;
    return pending;
}
bool& HasPending() {
    static bool pending = false;
    return pending;
}
} // namespace

Scene* Scene::Active() { return &ActiveScene(); }
Scene* Scene::Persistent() { return &PersistentScene(); }

void Scene::DontDestroyOnLoad(Node* node) {
    if (!node) return;
    Node* root = node->transform->root()->node;
    if (root->scene_ == Persistent()) return;
    if (root->scene_ != Active()) {
        Debug::LogWarning("DontDestroyOnLoad only works for nodes in the loaded scene: '" + root->name + "'");
        return;
    }
    auto owned = root->DetachFromOwner();
    // The root goes from one scene straight to the other without AttachTo, so its components stay
    // live and hear neither OnDisable nor OnEnable.
    root->scene_ = Persistent();
    Persistent()->roots_.push_back(std::move(owned));
}

void Scene::LoadScene(std::string_view sceneName) {
    // A second request before the load replaces the first.
    PendingScene() = std::string(sceneName);
    HasPending() = true;
}

void Scene::SetLoader(Loader loader) { SceneLoader() = std::move(loader); }

void Scene::ProcessPendingLoad() {
    if (!HasPending()) return;
    // Cleared before any callback runs, so a LoadScene made from OnDestroy or by the loader stays
    // pending for the next call.
    HasPending() = false;
    std::string target = PendingScene();
    // Destroy the loaded scene's roots, last first.
    Scene* a = Active();
    while (!a->roots_.empty()) {
        Node* r = a->roots_.back().get();
        Object::DestroyImmediate(r);
        // DestroyNow returns at once for a node already being destroyed and leaves it listed;
        // popping it keeps the loop from spinning.
        if (!a->roots_.empty() && a->roots_.back().get() == r) a->roots_.pop_back();
    }
    a->name = target;
    if (!SceneLoader()) {
        Debug::LogError("LoadScene('" + target + "'): no scene loader is installed");
        return;
    }
    if (!SceneLoader()(target)) Debug::LogError("LoadScene('" + target + "') failed");
}

// Also drops a pending load, but leaves the loader installed.
void Scene::Clear() {
    HasPending() = false;
    for (Scene* s : {Active(), Persistent()}) {
        while (!s->roots_.empty()) {
            Node* r = s->roots_.back().get();
            Object::DestroyImmediate(r);
            if (!s->roots_.empty() && s->roots_.back().get() == r) s->roots_.pop_back();
        }
    }
    Active()->name.clear();
}

void Scene::Abandon() {
    HasPending() = false;
    for (Scene* s : {Active(), Persistent()}) {
        while (!s->roots_.empty()) {
            Node* r = s->roots_.back().get();
            Ref<Node> self(r);
            // With both flags set by hand, a callback that destroys this root has no effect.
            r->destroying_ = r->destroyQueued_ = true;
            if (r->activeInHierarchy()) r->DeactivateComponents();
            if (self) r->RunDestroyCallbacks();
            // A callback may have destroyed it, or made new roots after it.
            auto it = std::find_if(s->roots_.begin(), s->roots_.end(),
                                   [r](const std::unique_ptr<Node>& root) { return root.get() == r; });
            if (it == s->roots_.end()) continue;
            (void)it->release();
            // The pointer was emptied by release(), so erasing it runs no destructor.
            s->roots_.erase(it);
        }
    }
}
