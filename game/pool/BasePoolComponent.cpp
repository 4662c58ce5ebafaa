/*
 * Moves copies of one template between an idle list and an out list. GetNode takes the front idle
 * copy or instantiates one, shows it, notifies its IPool and records it as out; RecycleNode
 * reverses this and appends the copy to the idle list. Init only stores the settings, and Start
 * later reads them to make the first idle copies.
 */
#include "game/pool/BasePoolComponent.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/TypeRegistrar.h"
#include "engine/scene/Scene.h"
#include "game/pool/BasePool.h"

#include <algorithm>

REGISTER_COMPONENT(BasePool);

namespace {
template <typename List> auto FindIn(List& list, const Node* n) {
    return std::find_if(list.begin(), list.end(), [n](const Ref<Node>& r) { return r.get() == n; });
}
} // namespace

BasePoolComponent* BasePoolComponent::Init(Node* copyNode, Transform* parent, Transform* selfParent,
                                           int defaultCount) {
    Transform* home = selfParent;
    if (!home) {
        Node* other = Node::FindInScene(kOtherPoolName);
        if (!other) {
            other = Node::Create(kOtherPoolName);
            Scene::DontDestroyOnLoad(other);
        }
        home = other->transform;
    }
    Node* n = Node::Create("BasePool_" + (copyNode ? copyNode->name : std::string()), home);
    auto* pool = n->AddComponent<BasePoolComponent>();
    pool->copyGameObject = copyNode;
    pool->defaultParent = parent;
    pool->defaultCount = defaultCount;
    // A template without a parent keeps its active state; only one placed in a scene hierarchy
    // would otherwise stay visible beside its copies.
    if (copyNode && copyNode->parentNode()) copyNode->SetActive(false);
    return pool;
}

void BasePoolComponent::Start() {
    BaseMonBehaviour::Start();
    if (!CheckConfig()) return;
    scaleLocal = copyGameObject->transform->localScale;
    MakeIdleCopies();
}

void BasePoolComponent::MakeIdleCopies() {
    // Copies handed out and recycled before the first frame may already be in the list, so the new
    // ones are added to its size.
    PoolList.reserve(PoolList.size() + static_cast<size_t>(std::max(defaultCount, 0)));
    GetList.reserve(static_cast<size_t>(std::max(defaultCount, 0)));
    // Hidden from the start: an idle copy wakes when it is first handed out.
    for (int i = 0; i < defaultCount; ++i) {
        Node* copy = InstantiateHidden(copyGameObject.get(), transform);
        if (!copy) return;
        PoolList.emplace_back(copy);
    }
}

bool BasePoolComponent::CheckConfig() {
    if (copyGameObject) return true;
    ErrLog("拷贝对象为空");
    return false;
}

IPool* BasePoolComponent::GetPoolComponent(Node* childNode) {
    if (auto* pool = childNode->GetComponent<IPool>()) return pool;
    return childNode->AddComponent<BasePool>();
}

// Only dead entries at the front are dropped: from [dead, A, dead] this returns A and leaves
// [dead] for a later call. The copy is in neither list on return, so the caller must follow with
// HandOut or PutBack.
Node* BasePoolComponent::TakeNode(Transform* parentTransform, bool& isNew) {
    Transform* parent = parentTransform ? parentTransform : defaultParent.get();
    // Copies destroyed behind the pool's back (with a parent that went away)
    // are forgotten.
    while (!PoolList.empty() && !PoolList.front())
        PoolList.erase(PoolList.begin());
    if (PoolList.empty()) {
        isNew = true;
        return Instantiate(copyGameObject.get(), parent);
    }
    isNew = false;
    Node* n = PoolList.front().get();
    PoolList.erase(PoolList.begin());
    n->transform->SetParent(parent, true);
    return n;
}

void BasePoolComponent::PutBack(Node* n) {
    n->transform->SetParent(transform, true);
    n->SetActive(false);
    PoolList.emplace(PoolList.begin(), n);
}

void BasePoolComponent::HandOut(Node* n) {
    // Runs after ReuseNode, so a root scale set there is overwritten; it also undoes any scale
    // left by the previous use or by the change of parent.
    n->transform->localScale = scaleLocal;
    GetList.emplace_back(n);
}

Node* BasePoolComponent::GetNode(Transform* parentTransform) {
    if (!CheckConfig()) return nullptr;
    bool isNew = false;
    Node* n = TakeNode(parentTransform, isNew);
    if (!n) return nullptr;
    n->SetActive(true);
    GetPoolComponent(n)->ReuseNode();
    HandOut(n);
    return n;
}

// A copy that is already idle is left untouched, since a second entry in PoolList would let two
// callers receive the same node. A node in neither list is reported as an error and then joins the
// idle copies like the others.
void BasePoolComponent::RecycleNode(Node* obj) {
    if (!CheckConfig() || !obj) return;
    auto out = FindIn(GetList, obj);
    if (out != GetList.end()) {
        GetList.erase(out);
    } else {
        if (FindIn(PoolList, obj) != PoolList.end()) {
            WarnLog("此节点已经在缓存池中 不需要重新缓存 " + node->name);
            return;
        }
        ErrLog("此节点不属于此缓存池 " + node->name);
    }
    obj->transform->SetParent(transform, true);
    GetPoolComponent(obj)->RecycleNode();
    obj->SetActive(false);
    PoolList.emplace_back(obj);
}

void BasePoolComponent::RecycleAllNode() {
    // Without a template RecycleNode returns before removing anything, and the loop below would
    // never end.
    if (!CheckConfig()) return;
    // RecycleNode erases the entry from GetList, so the end is read afresh each round instead of
    // holding an iterator. A destroyed copy is popped here because RecycleNode ignores null.
    while (!GetList.empty()) {
        Node* n = GetList.back().get();
        if (!n) {
            GetList.pop_back();
            continue;
        }
        RecycleNode(n);
    }
}
