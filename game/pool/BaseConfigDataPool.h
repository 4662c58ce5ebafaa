#pragma once
// A pooled node's component with a record and a game-side data object (the
// hero model: its record and its HeroInfo). The data object belongs to the
// caller (a manager that outlives the node's use); the component points at it.
#include "game/pool/BaseConfigPool.h"
#include "game/pool/IConfigDataPool.h"

template <typename T, typename D>
class BaseConfigDataPool : public BaseConfigPool<T>, public IConfigDataPool<T, D> {
public:
    // The data object, or nullptr before InitInfo.
    D* data() const { return data_; }

    void Init(const T* config) override { BaseConfigPool<T>::Init(config); }
    // Sets the data first, then the record (Init), so Init overrides already
    // see the data.
    void InitInfo(const T* config, D* info) override {
        data_ = info;
        Init(config);
    }

private:
    D* data_ = nullptr;
};
