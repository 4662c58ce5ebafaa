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
#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace event_detail {
// An emitted argument's type as the bus compares it: decayed, with character
// pointers and arrays taken as strings.
template <typename T> struct Arg {
    using type = T;
};
template <> struct Arg<const char*> {
    using type = std::string;
};
template <> struct Arg<char*> {
    using type = std::string;
};
template <typename T> using ArgT = typename Arg<std::decay_t<T>>::type;

std::string ShapeText(const std::vector<const std::type_info*>& types);
template <typename... Args> std::string ShapeOf() {
    return ShapeText(std::vector<const std::type_info*>{&typeid(Args)...});
}

// The conversions an emit may make when its argument types are not the
// handlers' own, each exact in value: a string-like value to std::string,
// an integer to a wider integer type (or one of the same size and
// signedness), an unsigned integer to a wider signed one, and a float or an
// integer of at most 32 bits to double. Nothing narrows, nothing changes
// kind otherwise.
template <typename A, typename T> constexpr bool Widens() {
    if constexpr (std::is_same_v<A, T>) {
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return std::is_convertible_v<const A&, std::string_view>;
    } else if constexpr (std::is_integral_v<A> && std::is_integral_v<T>) {
        constexpr auto isChar = [](auto t) {
            using X = decltype(t);
            return std::is_same_v<X, bool> || std::is_same_v<X, char> || std::is_same_v<X, wchar_t> ||
                   std::is_same_v<X, char8_t> || std::is_same_v<X, char16_t> || std::is_same_v<X, char32_t>;
        };
        if constexpr (isChar(A{}) || isChar(T{})) return false;
        else if constexpr (std::is_signed_v<A> == std::is_signed_v<T>) return sizeof(T) >= sizeof(A);
        else return std::is_unsigned_v<A> && sizeof(T) > sizeof(A);
    } else if constexpr (std::is_same_v<T, double>) {
        return std::is_same_v<A, float> ||
               (std::is_integral_v<A> && !std::is_same_v<A, bool> && sizeof(A) <= 4);
    } else {
        return false;
    }
}

// One argument converted for the handlers: the value lives here for the emit.
struct Slot {
    alignas(std::max_align_t) unsigned char storage[sizeof(std::string) > 16 ? sizeof(std::string) : 16];
    void (*destroy)(void*) = nullptr;
    void* value = nullptr;
    Slot() = default;
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    ~Slot() {
        if (destroy) destroy(storage);
    }
    template <typename T, typename A> void Emplace(const A& a) {
        static_assert(sizeof(T) <= sizeof(storage));
        if constexpr (std::is_same_v<T, std::string>)
            value = new (storage) std::string(std::string_view(a));
        else
            value = new (storage) T(static_cast<T>(a));
        if constexpr (!std::is_trivially_destructible_v<T>) destroy = [](void* p) { static_cast<T*>(p)->~T(); };
    }
};

// The types a handler's argument may have when it receives a converted one.
template <typename... T> struct TypeList {};
using Targets = TypeList<std::string, double, short, int, long, long long, unsigned short, unsigned,
                         unsigned long, unsigned long long>;

template <typename A, typename... T> bool ConvertTo(const A& a, std::type_index target, Slot& slot, TypeList<T...>) {
    bool done = false;
    ((!done && target == std::type_index(typeid(T)) && [&] {
         if constexpr (Widens<A, T>()) {
             slot.Emplace<T>(a);
             done = true;
         }
         return true;
     }()),
     ...);
    return done;
}

// Points slot.value at `a` itself when the handlers take its type, else at
// a converted copy; false when no conversion above applies.
template <typename A> bool Convert(const A& a, std::type_index target, Slot& slot) {
    if (target == std::type_index(typeid(A))) {
        slot.value = const_cast<A*>(&a);
        return true;
    }
    if constexpr (std::is_array_v<A>) return ConvertTo(static_cast<const std::remove_extent_t<A>*>(a), target, slot, Targets{});
    else return ConvertTo(a, target, slot, Targets{});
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
        // Calls `fun` with arguments of the entry's types given by address
        // (the path of emits whose arguments were converted).
        void (*invoke)(void* fun, void* const* args);
    };
    struct Entry {
        bool exists = false;
        std::type_index shape = typeid(void);
        std::string shapeText;
        int arity = 0;
        std::array<std::type_index, 4> argTypes{typeid(void), typeid(void), typeid(void), typeid(void)};
        std::shared_ptr<const std::vector<Handler>> handlers;
    };
    template <typename... Args, size_t... I>
    static void InvokeWith(void* fun, void* const* args, std::index_sequence<I...>) {
        (*static_cast<std::function<void(Args...)>*>(fun))(*static_cast<std::decay_t<Args>*>(args[I])...);
    }
    template <typename... Args> void EmitConverted(const Entry& entry, EventEnum eventType, const Args&... args);
    void ReportShapeMismatch(EventEnum eventType, int arity, const std::string& failure) const;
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
        static_assert(sizeof...(Args) <= 4, "events carry at most four arguments");
        [&]<size_t... I>(std::index_sequence<I...>) {
            ((entry.argTypes[I] = std::type_index(typeid(std::decay_t<Args>))), ...);
        }(std::index_sequence_for<Args...>{});
        entry.handlers = std::make_shared<const std::vector<Handler>>();
    } else if (entry.shape != typeid(Shape)) {
        ErrLog("e:" + std::string("a handler of shape ") + event_detail::ShapeOf<Args...>() +
               " cannot join the event " + EventEnumName(eventType) + " of shape " + entry.shapeText);
        return;
    }
    Append(entry, Handler{key, std::make_shared<std::function<void(Args...)>>(std::move(fun)),
                          [](void* f, void* const* a) { InvokeWith<Args...>(f, a, std::index_sequence_for<Args...>{}); }});
}

template <typename... Args> void EventManager::EmitEvent(EventEnum eventType, Args&&... args) {
    using Shape = std::tuple<event_detail::ArgT<Args>...>;
    const Entry* entry = Find(eventType);
    if (!entry) return;
    if (entry->shape != typeid(Shape)) {
        EmitConverted(*entry, eventType, args...);
        return;
    }
    using Fun = std::function<void(event_detail::ArgT<Args>...)>;
    // Hold this emit's list: changes made by handlers build a new one.
    std::shared_ptr<const std::vector<Handler>> list = entry->handlers;
    for (const Handler& h : *list) (*static_cast<Fun*>(h.fun.get()))(args...);
}

template <typename... Args>
void EventManager::EmitConverted(const Entry& entry, EventEnum eventType, const Args&... args) {
    constexpr size_t n = sizeof...(Args);
    if constexpr (n > 0 && n <= 4) {
        if (entry.arity == static_cast<int>(n)) {
            event_detail::Slot slots[n];
            const bool converted = [&]<size_t... I>(std::index_sequence<I...>) {
                return (event_detail::Convert(args, entry.argTypes[I], slots[I]) && ...);
            }(std::index_sequence_for<Args...>{});
            if (converted) {
                void* values[n];
                for (size_t k = 0; k < n; ++k) values[k] = slots[k].value;
                std::shared_ptr<const std::vector<Handler>> list = entry.handlers;
                for (const Handler& h : *list) h.invoke(h.fun.get(), values);
                return;
            }
        }
    }
    ReportShapeMismatch(eventType, static_cast<int>(n),
                        "the event was emitted with " + event_detail::ShapeOf<event_detail::ArgT<Args>...>() +
                            " but its handlers take " + entry.shapeText);
}
