#pragma once
// A view bound to the model object it shows. The model belongs to whoever
// passes it in (a manager that outlives the view); the view only points at
// it. LoadData binds (and may rebind) the model and calls no hook here;
// InitData prepares the view for play with what it holds.
#include "game/core/BaseMonBehaviour.h"

template <typename T> class DataMonBehaviour : public BaseMonBehaviour {
public:
    T* Data = nullptr; // read by anyone; written by LoadData or the derived view

    virtual void LoadData(T* data) { Data = data; }
    virtual void InitData() = 0;
};
