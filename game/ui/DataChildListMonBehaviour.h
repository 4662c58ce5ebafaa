#pragma once
// A view bound to its model and to a list of child models, one child view C
// each: LoadChildDate builds them and adds each to childComponentList, which
// every LoadData empties first, so only the children of the last binding
// are listed.
#include "engine/scene/Object.h"
#include "game/core/BaseMonBehaviour.h"

#include <vector>

template <typename T, typename K, typename C> class DataChildListMonBehaviour : public BaseMonBehaviour {
public:
    T* Data = nullptr;             // read by anyone; written by LoadData or the derived view
    std::vector<K*> ChildDataList; // written by LoadData only
    std::vector<Ref<C>> childComponentList;

    // Stores the models, starts an empty child list, then LoadChildDate().
    virtual void LoadData(T* data, std::vector<K*> childDataList) {
        Data = data;
        ChildDataList = std::move(childDataList);
        childComponentList = {};
        LoadChildDate();
    }
    virtual void LoadChildDate() = 0;
    virtual void InitData() = 0;
};
