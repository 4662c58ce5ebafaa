#pragma once
// A named node of the scene graph. It owns its children and its components;
// its first component is always its transform (a RectTransform on UI nodes).
//
// A node is live when its root is in a scene (the loaded scene or the one
// that survives loads). Nodes of templates are not live: their components
// exist but are not awoken until an instance of them enters a scene.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class Scene;

class Node : public Object {
public:
    // A new node goes to the loaded scene's roots unless `parent` is given.
    static Node* Create(std::string_view name = "Node", Transform* parent = nullptr);
    // A node that belongs to no scene (templates, tools); the caller owns it.
    static std::unique_ptr<Node> CreateDetached(std::string_view name = "Node");
    // Moves a detached node into the scene, under `parent` or as a root of
    // the loaded scene; its components wake up as it becomes active.
    static Node* Adopt(std::unique_ptr<Node> node, Transform* parent, bool worldPositionStays = false);
    ~Node() override;

    Transform* transform = nullptr;
    int layer = 0;
    std::string tag = "Untagged";

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }
    bool isLive() const;
    Scene* scene() const;

    template <typename T> T* AddComponent();
    // Adds an already created component (registry, tools). Returns it.
    Component* AddComponent(std::unique_ptr<Component> component);
    template <typename T> T* GetComponent() const;
    template <typename T> std::vector<T*> GetComponents() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;
    // Calls f(T*) for what GetComponentsInChildren would list, in its order,
    // without making the list (per-frame paths). f must not change the tree.
    template <typename T, typename F> void ForEachComponentInChildren(F&& f, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    Node* parentNode() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    // Descendant by a slash-separated path ("a/b/c"), or nullptr.
    Node* Find(std::string_view path) const;
    // The first active live node with this name, or at the end of this path
    // from a root ("Canvas/Panel"), in any scene.
    static Node* FindInScene(std::string_view nameOrPath);

    void SendApplicationPause(bool paused);

    // Changes whenever what lies on the way up from this node changes: the
    // node or an ancestor moves to another parent, or gains or loses a
    // component. Caches of what a walk up the tree finds (the root canvas,
    // the groups above a button) keep the version they were made at;
    // enabled flags and field values stay theirs to read live.
    uint64_t ancestryVersion() const { return ancestryVersion_; }

protected:
    void OnDestroyRequested() override;
    void DestroyNow() override;

private:
    explicit Node(std::string_view name);
    friend class Transform;
    friend class Scene;
    friend class SceneRuntime;
    friend class Component;

    void AttachComponent(std::unique_ptr<Component> c);
    void ReplaceTransform(std::unique_ptr<Component> t);
    void RemoveComponent(Component* c);
    // Moves this node (owned by whoever holds it) under a new owner.
    std::unique_ptr<Node> DetachFromOwner();
    void AttachTo(Node* newParent, Scene* newScene, std::unique_ptr<Node> self, int index = -1);
    void UpdateActiveState(bool wasActive);
    void ActivateComponents();
    void DeactivateComponents();
    void RunDestroyCallbacks();
    // Gives this node and its descendants a new ancestry version.
    void TouchAncestry();

    bool activeSelf_ = true;
    bool destroyQueued_ = false;
    bool destroying_ = false;
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr; // for roots only
    uint64_t ancestryVersion_ = 0;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// ---- templates ----

template <typename T> T* Node::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = Component::Create<T>();
    T* raw = c.get();
    if constexpr (std::is_base_of_v<Transform, T>) {
        ReplaceTransform(std::move(c));
    } else {
        AttachComponent(std::move(c));
    }
    return raw;
}

template <typename T> T* Node::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
}

template <typename T> std::vector<T*> Node::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    return out;
}

template <typename T> T* Node::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T> std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    struct Walk {
        static void Run(const Node* n, bool inc, std::vector<T*>& out) {
            if (!inc && !n->activeSelf()) return;
            for (const auto& c : n->components())
                if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
            for (const auto& child : n->children()) Run(child.get(), inc, out);
        }
    };
    if (!includeInactive && !activeInHierarchy()) return out;
    Walk::Run(this, includeInactive, out);
    return out;
}

template <typename T, typename F> void Node::ForEachComponentInChildren(F&& f, bool includeInactive) const {
    struct Walk {
        static void Run(const Node* n, bool inc, F& f) {
            if (!inc && !n->activeSelf()) return;
            for (const auto& c : n->components())
                if (auto* t = ComponentCast<T>(c.get())) f(t);
            for (const auto& child : n->children()) Run(child.get(), inc, f);
        }
    };
    if (!includeInactive && !activeInHierarchy()) return;
    Walk::Run(this, includeInactive, f);
}

template <typename T> T* Node::GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
        if (T* t = n->GetComponent<T>()) return t;
    return nullptr;
}

template <typename T> T* Component::GetComponent() const { return node ? node->GetComponent<T>() : nullptr; }
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return node ? node->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <typename T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return node ? node->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
template <typename T> T* Component::GetComponentInParent() const {
    return node ? node->GetComponentInParent<T>() : nullptr;
}
