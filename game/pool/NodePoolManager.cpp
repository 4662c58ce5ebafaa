/*
 * Routes requests by pool kind to one PoolComponent each. AddNodePool registers a pool in
 * poolDict, GetNode finds it from the kind given, and RecycleNode finds it from the kind stored on
 * the copy itself.
 */
#include "game/pool/NodePoolManager.h"

#include "game/pool/IPoolInter.h"

void NodePoolManager::AddNodePool(::PoolType nodeType, Node* copyNode, int defaultCount) {
    if (!CheckPoolTypeExist(nodeType)) {
        Node* n = Node::Create(EnumName(nodeType), transform);
        auto* pool = n->AddComponent<PoolComponent>();
        pool->copyGameObject = copyNode;
        pool->defaultCount = defaultCount;
        // Must be set before the pool's first frame, when Start writes this kind onto the idle
        // copies.
        pool->poolType = nodeType;
        poolDict[nodeType] = pool;
    }
    if (copyNode && copyNode->parentNode()) copyNode->SetActive(false);
}

bool NodePoolManager::CheckPoolTypeExist(::PoolType nodeType) const {
    return GetPool(nodeType) != nullptr;
}

PoolComponent* NodePoolManager::GetPool(::PoolType nodeType) const {
    // find, unlike operator[], adds no empty entry for an unknown kind. An entry whose pool was
    // destroyed also gives nullptr, so AddNodePool can replace it.
    auto it = poolDict.find(nodeType);
    return it == poolDict.end() ? nullptr : it->second.get();
}

PoolComponent* NodePoolManager::PoolFor(::PoolType nodeType) {
    PoolComponent* pool = GetPool(nodeType);
    if (!pool) ErrLog("no pool of the kind " + EnumName(nodeType));
    return pool;
}

Node* NodePoolManager::GetNode(::PoolType nodeType, Transform* parentTransform) {
    PoolComponent* pool = PoolFor(nodeType);
    return pool ? pool->GetNode(parentTransform) : nullptr;
}

void NodePoolManager::RecycleNode(Node* obj) {
    if (!obj) return;
    auto* inter = obj->GetComponent<IPoolInter>();
    if (!inter) {
        ErrLog("节点上没有绑定 IPoolInter组件 name:" + obj->name);
        return;
    }
    if (PoolComponent* pool = PoolFor(inter->GetPoolType())) pool->RecycleNode(obj);
}

void NodePoolManager::RecycleAllNode(::PoolType nodeType) {
    if (PoolComponent* pool = PoolFor(nodeType)) pool->RecycleAllNode();
}
