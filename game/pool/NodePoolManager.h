#pragma once
// The shared pools by kind (floating texts, tap and death effects, the
// tutorial finger). Each pool is a child node of the manager, named after
// its kind ("TextAnimation"), and lives for the whole run. Copies know their
// kind (IPoolInter), so they are given back without naming the pool.
#include "game/core/SingletonMonoBehavior.h"
#include "game/pool/PoolComponent.h"
#include "game/pool/PoolType.h"

#include <map>

class NodePoolManager : public SingletonMonoBehavior<NodePoolManager> {
public:
    std::map<::PoolType, Ref<PoolComponent>> poolDict;

    // Creates the pool of a kind, unless it exists (then nothing of it
    // changes). A template that is a scene node with a parent is hidden.
    void AddNodePool(::PoolType nodeType, Node* copyNode, int defaultCount);
    bool CheckPoolTypeExist(::PoolType nodeType) const;
    // The pool of a kind, or nullptr.
    PoolComponent* GetPool(::PoolType nodeType) const;

    // A copy from the pool of the kind. Every kind asked for has a pool; a
    // kind without one is logged as an error and gives nullptr.
    Node* GetNode(::PoolType nodeType, Transform* parentTransform = nullptr);
    template <typename T> T* GetNode(::PoolType nodeType, Transform* parentTransform = nullptr);

    // Gives a copy back to the pool its IPoolInter names; a node without one
    // is left alone after the error "节点上没有绑定 IPoolInter组件 name:".
    void RecycleNode(Node* obj);
    void RecycleNode(Component* component) {
        if (component) RecycleNode(component->node);
    }
    void RecycleAllNode(::PoolType nodeType);

private:
    PoolComponent* PoolFor(::PoolType nodeType);
};

template <typename T> T* NodePoolManager::GetNode(::PoolType nodeType, Transform* parentTransform) {
    PoolComponent* pool = PoolFor(nodeType);
    return pool ? pool->GetNode<T>(parentTransform) : nullptr;
}
