/*
 * Copies node trees in two passes. CopyNode first builds the detached nodes and components, noting
 * each original and its copy in a CopyJob; CopyFields then copies the registered fields and
 * redirects references through that job. The second pass must wait until every tree of the job is
 * built, because a field may refer to a node or component created later than its owner. Only then
 * do the entry points hand the finished tree to Node::Adopt, which takes ownership.
 */
#include "engine/assets/Instantiate.h"

#include "engine/assets/BindContext.h"
#include "engine/assets/RefRemap.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <typeinfo>
#include <utility>

namespace {

// State shared by both passes. One job may span several trees, which is how references between
// them get remapped. The pointers in it own nothing, so originals and copies must outlive
// CopyFields.
struct CopyJob {
    RefRemap remap;
    // Registered components whose fields are copied once the whole tree exists.
    struct FieldCopy {
        const Component* from;
        Component* to;
        const TypeInfo* info;
    };
    std::vector<FieldCopy> fieldCopies;
};

void WarnUnregistered(const Node* node, const Component* c) {
    Debug::LogWarning("[Instantiate]: node '" + BindContext::NodePath(node) + "': component " +
                      TypeRegistry::DemangledName(typeid(*c)) + " is not registered and is not copied");
}

// Looks up the exact dynamic type, so a registered base does not stand in for an unregistered
// derived class. An entry of another kind also gives null.
const TypeInfo* ComponentInfo(const Component* c) {
    const TypeInfo* info = TypeRegistry::Find(typeid(*c));
    return info && info->kind == TypeKind::Component ? info : nullptr;
}

std::unique_ptr<Node> CopyNode(const Node* src, CopyJob& job) {
    std::unique_ptr<Node> n = Node::CreateDetached(src->name);
    n->layer = src->layer;
    n->tag = src->tag;
    if (!src->activeSelf()) n->SetActive(false);
    job.remap.Add(src, n.get());

    const Transform* st = src->transform;
    const TypeInfo* transformInfo = ComponentInfo(st);
    // The new node already has a transform, so a component is added here only when the original's
    // is of a derived type.
    if (typeid(*st) != typeid(Transform)) {
        if (transformInfo)
            n->AddComponent(transformInfo->createComponent());
        else
            WarnUnregistered(src, st);
    }
    // Set directly, so these three values carry over even when the transform's type is not
    // registered.
    n->transform->localPosition = st->localPosition;
    n->transform->localRotation = st->localRotation;
    n->transform->localScale = st->localScale;
    job.remap.Add(st, n->transform);
    // An unregistered derived transform leaves the copy with a different type; the registered
    // accessors must not run on such a mismatched pair.
    if (transformInfo && typeid(*n->transform) == typeid(*st))
        job.fieldCopies.push_back({st, n->transform, transformInfo});

    for (const auto& owned : src->components()) {
        const Component* c = owned.get();
        // The transform was handled above and must not be added twice.
        if (c == st) continue;
        const TypeInfo* info = ComponentInfo(c);
        if (!info) {
            WarnUnregistered(src, c);
            continue;
        }
        Component* copy = n->AddComponent(info->createComponent());
        if (!c->enabled()) copy->SetEnabled(false);
        job.remap.Add(c, copy);
        job.fieldCopies.push_back({c, copy, info});
    }
    for (const auto& child : src->children())
        Node::Adopt(CopyNode(child.get(), job), n->transform);
    return n;
}

void CopyFields(const CopyJob& job) {
    for (const auto& [src, dst, info] : job.fieldCopies) {
        void* from = info->fromObject(const_cast<Component*>(src));
        void* to = info->fromObject(dst);
        // Copy comes before remap: it brings over the original's references, which RemapFields
        // then redirects. The other order would overwrite the redirected ones.
        info->CopyFields(to, from);
        info->RemapFields(to, job.remap);
    }
}

std::unique_ptr<Node> CopyTree(const Node* original, CopyJob& job, bool worldPositionStays) {
    std::unique_ptr<Node> copy = CopyNode(original, job);
    // Without a parent, the local values are already the world values. With an unrotated, unscaled
    // parent at x = 10 and a local x of 2, the copy gets 12.
    if (worldPositionStays && original->parentNode()) {
        // Detached, the copy's local values are its world values.
        copy->transform->localPosition = original->transform->position();
        copy->transform->localRotation = original->transform->rotation();
        copy->transform->localScale = original->transform->lossyScale();
    }
    return copy;
}

} // namespace

Node* Instantiate(const Node* original, Transform* parent, bool worldPositionStays) {
    if (!original) {
        Debug::LogError("[Instantiate]: the object to copy is null");
        return nullptr;
    }
    CopyJob job;
    std::unique_ptr<Node> copy = CopyTree(original, job, worldPositionStays);
    CopyFields(job);
    return Node::Adopt(std::move(copy), parent, worldPositionStays);
}

Node* InstantiateHidden(const Node* original, Transform* parent) {
    if (!original) {
        Debug::LogError("[Instantiate]: the object to copy is null");
        return nullptr;
    }
    CopyJob job;
    std::unique_ptr<Node> copy = CopyTree(original, job, false);
    CopyFields(job);
    copy->SetActive(false); // detached: nothing hears it
    return Node::Adopt(std::move(copy), parent, false);
}

// Copies the whole node with its children, then finds the counterpart through the job's remap.
Component* InstantiateComponent(const Component* componentOnOriginal, Transform* parent,
                                bool worldPositionStays) {
    if (!componentOnOriginal || !componentOnOriginal->node) {
        Debug::LogError("[Instantiate]: the component to copy is null");
        return nullptr;
    }
    CopyJob job;
    std::unique_ptr<Node> copy = CopyTree(componentOnOriginal->node, job, worldPositionStays);
    CopyFields(job);
    // Null when the component's type is not registered (warned above).
    auto* result = static_cast<Component*>(job.remap.CopyOf(componentOnOriginal));
    Node::Adopt(std::move(copy), parent, worldPositionStays);
    return result;
}

std::vector<Node*> InstantiateAll(const std::vector<const Node*>& originals, Transform* parent) {
    CopyJob job;
    std::vector<std::unique_ptr<Node>> copies;
    for (const Node* original : originals) {
        if (!original) {
            Debug::LogError("[Instantiate]: the object to copy is null");
            // Null entries are skipped, so positions in the result need not match those in
            // originals.
            continue;
        }
        copies.push_back(CopyTree(original, job, false));
    }
    CopyFields(job);
    std::vector<Ref<Node>> adopted;
    std::vector<bool> active;
    for (auto& copy : copies) {
        // The flag is saved before the copy is switched off: with A active and B inactive, both
        // enter the scene inactive and only A is switched on below.
        active.push_back(copy->activeSelf());
        copy->SetActive(false);
        adopted.emplace_back(Node::Adopt(std::move(copy), parent));
    }
    // An Awake may destroy another copy: held through Ref.
    for (size_t i = 0; i < adopted.size(); ++i)
        if (active[i] && adopted[i]) adopted[i]->SetActive(true);
    std::vector<Node*> out;
    // Copies destroyed during the wake-up are left out of the result.
    for (const Ref<Node>& n : adopted)
        if (n) out.push_back(n.get());
    return out;
}
