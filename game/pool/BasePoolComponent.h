#pragma once
// A pool of copies of one template. It makes `defaultCount` copies on its
// first frame, hands out the oldest idle copy (or a new one when none is
// idle: a pool never refuses), and takes copies back, hiding them under its
// own node. Copies are never destroyed, so a pool grows to the largest
// number of copies that were out at once.
//
// A copy is idle (in PoolList, hidden, under the pool's node) or out (in
// GetList, shown, under the caller's parent). Handing out shows the copy,
// then calls ReuseNode of its IPool, then sets the template's local scale;
// taking back moves it under the pool, calls RecycleNode, then hides it.
//
// Pools made by Init without a pool parent sit under the node "OtherPool",
// which survives scene loads (so do the pools under it).
#include "engine/math/Vector.h"
#include "engine/scene/Node.h"
#include "game/core/BaseMonBehaviour.h"
#include "game/pool/IPool.h"

#include <string>
#include <vector>

class BasePoolComponent : public BaseMonBehaviour {
public:
    static constexpr const char* kOtherPoolName = "OtherPool";

    Ref<Node> copyGameObject;        // what the pool copies
    Ref<Transform> defaultParent;    // where copies go when the caller names no parent
    std::vector<Ref<Node>> PoolList; // idle copies, oldest first
    std::vector<Ref<Node>> GetList;  // copies out, in the order handed out
    Vector3 scaleLocal = Vector3::one();
    int defaultCount = 0;

    // Creates a pool on a new node "BasePool_" + the template's name under
    // `selfParent` (or "OtherPool"). A template that is a scene node with a
    // parent is hidden. The copies are made on the pool's first frame.
    static BasePoolComponent* Init(Node* copyNode, Transform* parent, Transform* selfParent,
                                   int defaultCount);

    // First frame: records the template's scale and makes the idle copies.
    void Start() override;
    // False, with the error "拷贝对象为空", when there is no template.
    virtual bool CheckConfig();
    // The node's IPool; a BasePool is added when it has none.
    virtual IPool* GetPoolComponent(Node* childNode);

    // A copy under `parentTransform` (or the default parent); nullptr only
    // when the pool has no template.
    Node* GetNode(Transform* parentTransform = nullptr);
    // As GetNode, returning the copy's component T (T implements IPool);
    // ReuseNode is called on that component. A copy without T goes back to
    // the idle list (hidden, under the pool) and nothing is returned.
    template <typename T> T* GetNode(Transform* parentTransform = nullptr);
    void RecycleNode(Node* obj);
    // Takes back every copy out, the last handed out first.
    void RecycleAllNode();

protected:
    void MakeIdleCopies();
    // Takes an idle copy or makes one under the parent; `isNew` tells which.
    Node* TakeNode(Transform* parentTransform, bool& isNew);
    void HandOut(Node* n);
    // Undoes TakeNode for a copy that cannot be handed out: it becomes the
    // first idle copy again.
    void PutBack(Node* n);
};

template <typename T> T* BasePoolComponent::GetNode(Transform* parentTransform) {
    if (!CheckConfig()) return nullptr;
    bool isNew = false;
    Node* n = TakeNode(parentTransform, isNew);
    if (!n) return nullptr;
    n->SetActive(true);
    T* t = isNew ? dynamic_cast<T*>(GetPoolComponent(n)) : n->GetComponent<T>();
    if (!t) {
        PutBack(n);
        return nullptr;
    }
    static_cast<IPool*>(t)->ReuseNode();
    HandOut(n);
    return t;
}
