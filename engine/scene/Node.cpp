/*
 * Builds the node tree, moves nodes between owners and turns changes of active state into
 * component callbacks. Ownership sits in the list of the parent or scene: DetachFromOwner takes a
 * node out, and AttachTo puts one in, renews ancestry versions and wakes what has become active.
 * Destroy only queues a node; DestroyNow sends the last callbacks and then frees it. Callbacks may
 * destroy the node being walked, so the activation and deactivation walks hold a Ref to it and
 * loop by index.
 */
#include "engine/scene/Node.h"

#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"

#include <algorithm>

namespace {
// One counter serves all nodes, so no two stamps are equal and a cache can spot a change by
// comparing a single number.
uint64_t lastAncestryVersion = 0;
} // namespace

Node::Node(std::string_view name_) : Object(std::string(name_)) {
    ancestryVersion_ = ++lastAncestryVersion;
    // The transform is made first so that it takes slot 0, the slot ReplaceTransform overwrites.
    // It is marked awoken here because the activation loop skips transforms.
    auto t = std::make_unique<Transform>();
    transform = t.get();
    t->node = this;
    t->transform = transform;
    t->awoken_ = true;
    t->AssignTypeIndex();
    components_.push_back(std::move(t));
}

// Children are freed before this node's own components, and those from last to first, so the
// transform in slot 0 outlives the others.
Node::~Node() {
    // Plain teardown: callbacks ran in DestroyNow when they were due.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

Node* Node::Create(std::string_view name_, Transform* parent) {
    std::unique_ptr<Node> n(new Node(name_));
    Node* raw = n.get();
    if (parent) raw->AttachTo(parent->node, nullptr, std::move(n));
    else raw->AttachTo(nullptr, Scene::Active(), std::move(n));
    return raw;
}

std::unique_ptr<Node> Node::CreateDetached(std::string_view name_) { return std::unique_ptr<Node>(new Node(name_)); }

Node* Node::Adopt(std::unique_ptr<Node> node, Transform* parent, bool worldPositionStays) {
    if (!node) return nullptr;
    Node* raw = node.get();
    Vector3 wp;
    Quaternion wr;
    Vector3 ws;
    // The world values must be read before attaching, because the new parent changes what they
    // come out as.
    if (worldPositionStays) {
        wp = raw->transform->position();
        wr = raw->transform->rotation();
        ws = raw->transform->lossyScale();
    }
    if (parent) raw->AttachTo(parent->node, nullptr, std::move(node));
    else raw->AttachTo(nullptr, Scene::Active(), std::move(node));
    if (worldPositionStays) {
        raw->transform->SetPosition(wp);
        raw->transform->SetRotation(wr);
        Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
        // Local scale is world scale divided by the parent's: 6 under a parent scaled 2 becomes 3.
        // A parent axis of 0 gives 0 instead of a division by zero.
        raw->transform->localScale = {ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0};
    }
    return raw;
}

bool Node::isLive() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return n->scene_ != nullptr;
}

Scene* Node::scene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return n->scene_;
}

// One switched-off node on the way up makes this false. Otherwise the root decides, so a template
// with every node switched on still counts as inactive.
bool Node::activeInHierarchy() const {
    const Node* n = this;
    for (; n; n = n->parent_) {
        if (!n->activeSelf_) return false;
        if (!n->parent_) return n->scene_ != nullptr;
    }
    return false;
}

void Node::SetActive(bool value) {
    if (activeSelf_ == value) return;
    // The old state has to be taken before the flag flips. Under an inactive parent both readings
    // are false, so no callback runs.
    bool was = activeInHierarchy();
    activeSelf_ = value;
    UpdateActiveState(was);
}

void Node::UpdateActiveState(bool wasActive) {
    bool now = activeInHierarchy();
    if (wasActive == now) return;
    if (now) ActivateComponents();
    else DeactivateComponents();
}

// Awake and OnEnable for this node and its active descendants, depth first.
// Callbacks may change the hierarchy, so everything is re-checked as it goes.
void Node::ActivateComponents() {
    Ref<Node> self(this);
    for (size_t i = 0; i < components_.size(); ++i) {
        if (!self || !activeInHierarchy()) return;
        Component* c = components_[i].get();
        if (c->IsTransform()) continue;
        // Awake comes once, even for a disabled component, while OnEnable also needs enabled_ and
        // can come again after each deactivation.
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
            if (!self || !activeInHierarchy()) return;
        }
        if (c->enabled_ && !c->live_ && !c->destroyQueued_) {
            // The flag and the registration come before OnEnable, so a callback that switches the
            // node off finds the component live and shuts it down properly.
            c->live_ = true;
            SceneRuntime::Enable(c);
            c->OnEnable();
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        if (!self || !activeInHierarchy()) return;
        Node* child = children_[i].get();
        if (child->activeSelf_) child->ActivateComponents();
    }
}

void Node::DeactivateComponents() {
    Ref<Node> self(this);
    // Children are shut down before their parent, the reverse of activation.
    for (size_t i = 0; i < children_.size(); ++i) {
        if (!self) return;
        Node* child = children_[i].get();
        if (child->activeSelf_) child->DeactivateComponents();
    }
    for (size_t i = 0; i < components_.size(); ++i) {
        if (!self) return;
        Component* c = components_[i].get();
        if (c->live_) {
            // Cleared before the callback, so a nested deactivation does not send OnDisable twice.
            c->live_ = false;
            SceneRuntime::Disable(c);
            if (c->startedRoutine_) RoutineScheduler::StopAll(c);
            c->OnDisable();
        }
    }
}

void Node::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->node = this;
    raw->transform = transform;
    raw->AssignTypeIndex();
    components_.push_back(std::move(c));
    TouchAncestry();
    // On an inactive or detached node the component is only stored; its Awake waits until
    // ActivateComponents reaches it.
    if (!activeInHierarchy()) return;
    Ref<Component> alive(raw);
    raw->awoken_ = true;
    raw->Awake();
    // Awake may have destroyed the component, switched it or its node off, or already enabled it
    // through a nested activation. `alive` is tested first because the other tests read the
    // component.
    if (alive && raw->enabled_ && !raw->live_ && activeInHierarchy() && !raw->destroyQueued_) {
        raw->live_ = true;
        SceneRuntime::Enable(raw);
        raw->OnEnable();
    }
}

Component* Node::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    if (raw->IsTransform()) ReplaceTransform(std::move(component));
    else AttachComponent(std::move(component));
    return raw;
}

void Node::ReplaceTransform(std::unique_ptr<Component> t) {
    auto* nt = static_cast<Transform*>(t.get());
    // The local values are copied first because overwriting slot 0 frees the old transform. For
    // the same reason every component is then pointed at the new one.
    nt->localPosition = transform->localPosition;
    nt->localRotation = transform->localRotation;
    nt->localScale = transform->localScale;
    nt->node = this;
    nt->awoken_ = true;
    nt->AssignTypeIndex();
    components_[0] = std::move(t);
    transform = nt;
    for (auto& c : components_) c->transform = nt;
    TouchAncestry();
}

void Node::RemoveComponent(Component* c) {
    auto it = std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == c; });
    if (it != components_.end()) components_.erase(it);
    TouchAncestry();
}

// Walks up from all descendants pass through this node, so each of them gets a new stamp too; the
// cost grows with the size of the subtree.
void Node::TouchAncestry() {
    ancestryVersion_ = ++lastAncestryVersion;
    for (const auto& child : children_) child->TouchAncestry();
}

// Returns null when the node has no owner or is not in the owner's list. Otherwise the caller
// holds the only owning pointer, and dropping it deletes the node. No callback is sent and no
// version changes here.
std::unique_ptr<Node> Node::DetachFromOwner() {
    std::vector<std::unique_ptr<Node>>* list = nullptr;
    if (parent_) list = &parent_->children_;
    else if (scene_) list = &scene_->roots_;
    if (!list) return nullptr;
    auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == this; });
    if (it == list->end()) return nullptr;
    std::unique_ptr<Node> self = std::move(*it);
    list->erase(it);
    parent_ = nullptr;
    scene_ = nullptr;
    return self;
}

// Needs a parent or a scene; the parent wins if both are given. Only a root stores its scene, so
// descendants find theirs by walking up.
void Node::AttachTo(Node* newParent, Scene* newScene, std::unique_ptr<Node> self, int index) {
    bool was = false; // a node being attached is never active before (it was detached)
    auto* list = newParent ? &newParent->children_ : &newScene->roots_;
    parent_ = newParent;
    scene_ = newParent ? nullptr : newScene;
    // With 3 children, an index of -1 or 7 appends, and 1 inserts before the second child.
    if (index < 0 || index > static_cast<int>(list->size())) list->push_back(std::move(self));
    else list->insert(list->begin() + index, std::move(self));
    // Versions are renewed before activation, so that caches filled during Awake or OnEnable carry
    // the new stamp.
    TouchAncestry();
    UpdateActiveState(was);
}

Node* Node::Find(std::string_view path) const {
    Transform* t = transform->Find(path);
    return t ? t->node : nullptr;
}

Node* Node::FindInScene(std::string_view nameOrPath) {
    bool isPath = nameOrPath.find('/') != std::string_view::npos;
    for (Scene* s : {Scene::Active(), Scene::Persistent()}) {
        for (const auto& r : s->roots()) {
            if (isPath) {
                auto slash = nameOrPath.find('/');
                // For "Canvas/Panel" only roots named "Canvas" are tried, with "Panel" handed to
                // Find. If one gives no active node, the next root of that name gets its turn.
                if (r->name != nameOrPath.substr(0, slash)) continue;
                Node* n = r->Find(nameOrPath.substr(slash + 1));
                if (n && n->activeInHierarchy()) return n;
                continue;
            }
            struct Walk {
                static Node* Run(Node* n, std::string_view name) {
                    // A switched-off node hides its whole branch. As the walk starts at a scene
                    // root, whatever it finds is active in the hierarchy.
                    if (!n->activeSelf()) return nullptr;
                    if (n->name == name) return n;
                    for (const auto& c : n->children())
                        if (Node* f = Run(c.get(), name)) return f;
                    return nullptr;
                }
            };
            if (Node* f = Walk::Run(r.get(), nameOrPath)) return f;
        }
    }
    return nullptr;
}

void Node::SendApplicationPause(bool paused) {
    Ref<Node> self(this);
    for (size_t i = 0; i < components_.size() && self; ++i) {
        Component* c = components_[i].get();
        if (c->live_) c->OnApplicationPause(paused);
    }
    for (size_t i = 0; self && i < children_.size(); ++i) children_[i]->SendApplicationPause(paused);
}

void Node::OnDestroyRequested() {
    // Repeated requests queue the node once; until the queue is processed it stays in the tree.
    if (destroyQueued_) return;
    destroyQueued_ = true;
    SceneRuntime::QueueDestroy(this);
}

void Node::RunDestroyCallbacks() {
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RunDestroyCallbacks();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->IsTransform()) continue;
        RoutineScheduler::StopAll(c);
        // Components that never had Awake get no OnDestroy, and the flag, set before the call,
        // keeps it to one even if the callback leads back here.
        if (c->awoken_ && !c->destroyCalled_) {
            c->destroyCalled_ = true;
            c->OnDestroy();
        }
    }
}

void Node::DestroyNow() {
    // Stops a callback that destroys this same node from starting a second teardown.
    if (destroying_) return;
    destroying_ = true;
    destroyQueued_ = true;
    Ref<Node> self(this);
    // The whole branch hears OnDisable before any OnDestroy is sent from here.
    if (activeInHierarchy()) DeactivateComponents();
    if (!self) return;
    RunDestroyCallbacks();
    if (!self) return;
    std::unique_ptr<Node> owned = DetachFromOwner();
    if (!owned) {
        // Not owned by a scene or a parent: a detached node owned elsewhere.
        Debug::LogError("Destroy of node '" + name + "' which belongs to no scene; its owner must release it");
        return;
    }
    // `owned` goes out of scope here and deletes the node and its subtree.
}
