/*
 * Holds the non-template half of the event bus: a table indexed by event number, whose entries
 * carry a shape and a shared handler list. Registration and removal replace that list with an
 * edited copy, while an emit keeps hold of the list it started with. The single bus is created on
 * first use and deleted at engine reset.
 */
#include "game/core/EventManager.h"

#include "engine/platform/Engine.h"
#include "game/core/TypeName.h"

#include <algorithm>

namespace event_detail {
std::string ShapeText(const std::vector<const std::type_info*>& types) {
    std::string s = "(";
    for (size_t i = 0; i < types.size(); ++i) {
        if (i) s += ", ";
        const std::type_info& t = *types[i];
        if (t == typeid(std::string)) s += "String";
        else if (t == typeid(double)) s += "Double";
        else if (t == typeid(float)) s += "Single";
        else if (t == typeid(int)) s += "Int32";
        else if (t == typeid(long) || t == typeid(long long)) s += "Int64";
        else if (t == typeid(bool)) s += "Boolean";
        else s += FullTypeName(t);
    }
    return s + ")";
}
} // namespace event_detail

namespace {
EventManager* instance = nullptr;
}

EventManager* EventManager::Current() { return instance; }

EventManager* EventManager::Instance() {
    if (!instance) {
        instance = new EventManager();
        Engine::AtReset([] {
            delete instance;
            instance = nullptr;
        });
    }
    return instance;
}

EventManager::Entry& EventManager::EntryFor(EventEnum e) {
    size_t i = static_cast<size_t>(static_cast<int>(e));
    // Event 7 on an empty table makes eight entries, and 0 to 6 stay with exists false. Growing
    // can move the entries, so a reference from an earlier call must not be kept across this one.
    if (i >= eventDict_.size()) eventDict_.resize(i + 1);
    return eventDict_[i];
}

const EventManager::Entry* EventManager::Find(EventEnum e) const {
    size_t i = static_cast<size_t>(static_cast<int>(e));
    if (i >= eventDict_.size() || !eventDict_[i].exists) return nullptr;
    return &eventDict_[i];
}

void EventManager::Append(Entry& entry, Handler h) {
    // A handler may register while an emit walks the current list; pushing into it in place could
    // invalidate that loop.
    auto next = std::make_shared<std::vector<Handler>>(*entry.handlers);
    next->push_back(std::move(h));
    entry.handlers = std::move(next);
}

void EventManager::UnRegisterEvent(EventEnum eventType, const void* key) {
    size_t i = static_cast<size_t>(static_cast<int>(eventType));
    if (i >= eventDict_.size() || !eventDict_[i].exists) return;
    Entry& entry = eventDict_[i];
    auto next = std::make_shared<std::vector<Handler>>(*entry.handlers);
    next->erase(std::remove_if(next->begin(), next->end(), [&](const Handler& h) { return h.key == key; }), next->end());
    // An emptied entry keeps its exists flag and shape, so HasEntry stays true and a later handler
    // must still match the first shape.
    entry.handlers = std::move(next);
}

void EventManager::ReportShapeMismatch(EventEnum eventType, int arity, const std::string& failure) const {
    // Here arity counts the emitted arguments, not those the handlers take.
    if (arity == 0) {
        ErrLog("eventType:" + EventEnumName(eventType));
        ErrLog("发送事件的参数有错误 注册事件应该是有参数版本 :" + failure);
    } else {
        ErrLog("发送事件的参数有错误 注册事件应该是无参数版本 :" + failure);
    }
}

bool EventManager::HasEntry(EventEnum eventType) const { return Find(eventType) != nullptr; }

size_t EventManager::HandlerCount(EventEnum eventType) const {
    const Entry* e = Find(eventType);
    return e ? e->handlers->size() : 0;
}
