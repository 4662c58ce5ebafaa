#pragma once
// Something that can put its handler on the event bus and take it off again.
class IEventInter {
public:
    virtual ~IEventInter() = default;
    virtual void RegisterEvent() = 0;
    virtual void UnRegisterEvent() = 0;
};
