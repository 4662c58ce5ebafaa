#pragma once
// A pooled node that carries a record and a game-side data object.
template <typename T, typename D> class IConfigDataPool {
public:
    virtual ~IConfigDataPool() = default;
    virtual void InitInfo(const T* config, D* info) = 0;
};
