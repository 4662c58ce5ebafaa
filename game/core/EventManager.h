#pragma once
// The process-wide event bus. An event's argument list (its shape) is fixed
// by the first registration for it; handlers run synchronously inside the
// emit, in registration order. A handler added or removed while handlers run
// takes effect from the next emit. Handlers are identified by a key (the
// registering adapter), so one unregistration removes every entry of it.
#include "game/core/EventEnum.h"
#include "game/core/LogClass.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace event_detail {
template <typename T> struct Arg {
    using type = std::decay_t<T>;
};
template <> struct Arg<const char*> {
    using type = std::string;
};
template <> struct Arg<char*> {
    using type = std::string;
};
template <size_t N> struct Arg<const char (&)[N]> {
    using type = std::string;
};
template <size_t N> struct Arg<char (&)[N]> {
    using type = std::string;
};
template <typename T> using ArgT = typename Arg<T>::type;

std::string ShapeText(const std::vector<const std::type_info*>& types);
template <typename... Args> std::string ShapeOf() {
    return ShapeText(std::vector<const std::type_info*>{&typeid(Args)...});
}
} // namespace event_detail

class EventManager : public LogClass {
public:
    static EventManager* Instance();
    // The bus if it exists, without creating it (teardown paths).
    static EventManager* Current();

    template <typename... Args> void RegisterEvent(EventEnum eventType, const void* key, std::type_identity_t<std::function<void(Args...)>> fun);
    // Removes every handler registered under `key` for the event.
    void UnRegisterEvent(EventEnum eventType, const void* key);
    template <typename... Args> void EmitEvent(EventEnum eventType, Args&&... args);

    bool HasEntry(EventEnum eventType) const;
    size_t HandlerCount(EventEnum eventType) const;

private:
    struct Handler {
        const void* key;
        std::shared_ptr<void> fun; // std::function<void(Args...)> of the entry's shape
    };
    struct Entry {
        bool exists = false;
        std::type_index shape = typeid(void);
        std::string shapeText;
        int arity = 0;
        std::shared_ptr<const std::vector<Handler>> handlers;
    };
    Entry& EntryFor(EventEnum e);
    const Entry* Find(EventEnum e) const;
    void Append(Entry& entry, Handler h);

    std::vector<Entry> eventDict_;
};

template <typename... Args>
void EventManager::RegisterEvent(EventEnum eventType, const void* key,
                                 std::type_identity_t<std::function<void(Args...)>> fun) {
    using Shape = std::tuple<Args...>;
    Entry& entry = EntryFor(eventType);
    if (!entry.exists) {
        entry.exists = true;
        entry.shape = typeid(Shape);
        entry.shapeText = event_detail::ShapeOf<Args...>();
        entry.arity = static_cast<int>(sizeof...(Args));
        entry.handlers = std::make_shared<const std::vector<Handler>>();
    } else if (entry.shape != typeid(Shape)) {
        ErrLog("e:" + std::string("a handler of shape ") + event_detail::ShapeOf<Args...>() +
               " cannot join the event " + EventEnumName(eventType) + " of shape " + entry.shapeText);
        return;
    }
    Append(entry, Handler{key, std::make_shared<std::function<void(Args...)>>(std::move(fun))});
}

template <typename... Args> void EventManager::EmitEvent(EventEnum eventType, Args&&... args) {
    using Shape = std::tuple<event_detail::ArgT<Args>...>;
    const Entry* entry = Find(eventType);
    if (!entry) return;
    if (entry->shape != typeid(Shape)) {
        std::string failure = "the event was emitted with " + event_detail::ShapeOf<event_detail::ArgT<Args>...>() +
                              " but its handlers take " + entry->shapeText;
        if constexpr (sizeof...(Args) == 0) {
            ErrLog("eventType:" + EventEnumName(eventType));
            ErrLog("发送事件的参数有错误 注册事件应该是有参数版本 :" + failure);
        } else {
            ErrLog("发送事件的参数有错误 注册事件应该是无参数版本 :" + failure);
        }
        return;
    }
    using Fun = std::function<void(event_detail::ArgT<Args>...)>;
    // Hold this emit's list: changes made by handlers build a new one.
    std::shared_ptr<const std::vector<Handler>> list = entry->handlers;
    for (const Handler& h : *list) (*static_cast<Fun*>(h.fun.get()))(args...);
}
