/*
 * Puts one world's scenery under the loader's node and binds that world to it. LoadChildDate first
 * sorts out the sceneries already there, copies the prefab only when none of them matches, and
 * leaves the result in childComponent. InitData starts that component later, so the load has to
 * come first; after a failed load childComponent is null and InitData does nothing.
 */
#include "game/world/LoadComponent.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/TypeRegistrar.h"
#include "game/battle/WorldComponent.h"
#include "game/world/WorldInfo.h"

REGISTER_COMPONENT(LoadComponent);

void LoadComponent::LoadChildDate() {
    childComponent = nullptr;
    if (!ChildData) return;
    const WorldInfoConfigInfo* record = ChildData->ConfigInfo;
    // The record's own id decides the match, because several world ids can be served by one record
    // and so share a scenery.
    int prefabID = record ? record->WorldID : ChildData->WorldID;

    WorldComponent* kept = nullptr;
    for (WorldComponent* world : GetComponentsInChildren<WorldComponent>(true)) {
        if (world->WorldPrefabID == prefabID && !kept) {
            kept = world;
            world->HideWorldInfo(); // it starts the new world from a clean battle
            continue;
        }
        world->HideWorldInfo();
        Object::Destroy(world->node);
    }

    if (!kept) {
        // The world's scenery is loaded here, the first time it is entered.
        Node* prefab = record ? record->WorldPrefab.get() : nullptr;
        if (!prefab) {
            ErrLog("the world has no scenery template: ", ChildData->WorldID);
            return;
        }
        Node* copy = Instantiate(prefab, transform);
        if (!copy) return;
        kept = copy->GetComponent<WorldComponent>();
        if (!kept) {
            ErrLog("the scenery template has no WorldComponent on its root: ", ChildData->WorldID);
            return;
        }
    }
    childComponent = kept;
    kept->LoadData(ChildData);
    kept->node->SetActive(true);
}

void LoadComponent::InitData() {
    if (WorldComponent* world = childComponent.get()) world->InitData();
}
