#pragma once
// A pooled node that carries its configuration record (the pooled tables
// hand their nodes out through it).
template <typename T> class IConfigPool {
public:
    virtual ~IConfigPool() = default;
    // The record, or nullptr before Init.
    virtual const T* ConfigInfo() const = 0;
    virtual void Init(const T* config) = 0;
};
