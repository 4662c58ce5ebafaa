#pragma once
// A view bound to its model and to the model of one child view C, which the
// derived view builds or finds in LoadChildDate and binds with the child's
// own LoadData. Every LoadData rebuilds the child; InitData is forwarded to
// the child by the derived view.
#include "engine/scene/Object.h"
#include "game/core/BaseMonBehaviour.h"

template <typename T, typename K, typename C> class DataChildMonBehaviour : public BaseMonBehaviour {
public:
    T* Data = nullptr;      // read by anyone; written by LoadData or the derived view
    K* ChildData = nullptr; // written by LoadData only
    Ref<C> childComponent;  // set by the derived view when it builds its child

    // Stores both models, then LoadChildDate(). Overrides call this first.
    virtual void LoadData(T* data, K* childData) {
        Data = data;
        ChildData = childData;
        LoadChildDate();
    }
    virtual void LoadChildDate() = 0;
    virtual void InitData() = 0;
};
