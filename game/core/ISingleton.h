/*
 * Common base for singletons, with an optional Init that does nothing by default.
 */
#pragma once
class ISingleton {
public:
    virtual ~ISingleton() = default;
    virtual void Init() {}
};
