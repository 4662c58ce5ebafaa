#pragma once
// One handler of an event with its event type; it registers and unregisters
// itself on the bus. It keeps no state of whether it is registered.
#include "game/core/EventManager.h"
#include "game/core/IEventInter.h"

#include <functional>

template <typename... Args> class EventFunAdapter : public LogClass, public IEventInter {
public:
    EventFunAdapter(EventEnum type, std::function<void(Args...)> fun) : eventType(type), action(std::move(fun)) {}
    ~EventFunAdapter() override {
        if (auto* bus = EventManager::Current()) bus->UnRegisterEvent(eventType, this);
    }

    void RegisterEvent() override { EventManager::Instance()->RegisterEvent<Args...>(eventType, this, action); }
    void UnRegisterEvent() override { EventManager::Instance()->UnRegisterEvent(eventType, this); }

    EventEnum eventType;
    std::function<void(Args...)> action;
};
