#pragma once
// What a flying reward pays into (the base).
class IFlyInterface {
public:
    virtual ~IFlyInterface() = default;
};
