#pragma once
// The process-wide single instance of a plain manager, created on first use
// with its parameterless constructor. Managers set themselves up in their
// constructor; those that need a later step expose it and the start-up flow
// calls it. Engine::Reset deletes the instance (tests run many games).
#include "engine/platform/Engine.h"
#include "game/core/EventFunAdapter.h"
#include "game/core/ISingleton.h"
#include "game/core/LogClass.h"
#include "game/core/TypeName.h"

#include <memory>
#include <vector>

template <typename T> class Singleton : public ISingleton {
public:
    static T* Instance() {
        if (!instance_) {
            instance_ = new T();
            Engine::AtReset([] {
                T* old = instance_;
                instance_ = nullptr;
                delete old;
            });
        }
        return instance_;
    }
    // The instance if it was created, without creating it.
    static T* Current() { return instance_; }

    // Registers a handler on the bus at once and for good.
    template <typename... Args> void RegEvent(EventEnum eventType, std::type_identity_t<std::function<void(Args...)>> fun) {
        auto adapter = std::make_unique<EventFunAdapter<Args...>>(eventType, std::move(fun));
        adapter->RegisterEvent();
        adapters_.push_back(std::move(adapter));
    }

    void Log(std::string_view) const {}
    void WarnLog(std::string_view message) const { LogClass::WarnLog(message, FullTypeNameOf<T>()); }
    void ErrLog(std::string_view message) const { LogClass::ErrLog(message, FullTypeNameOf<T>()); }

protected:
    Singleton() = default;

private:
    static inline T* instance_ = nullptr;
    std::vector<std::unique_ptr<IEventInter>> adapters_;
};
