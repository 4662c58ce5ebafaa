/*
 * Keeps a factory and a cast for each behaviour type, next to the field list TypeRegistry holds
 * for it. Read goes from a JSON type name through TypeRegistry to the entry here, then creates the
 * object and fills its fields. Clone starts from the object's dynamic type and copies the fields
 * instead.
 */
#include "engine/anim/StateMachineBehaviourRegistry.h"

#include "engine/assets/BindContext.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/TypeRegistry.h"

#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>

namespace {
struct Entry {
    std::shared_ptr<StateMachineBehaviour> (*create)() = nullptr;
    void* (*cast)(StateMachineBehaviour*) = nullptr;
};
// The map is built on the first call, so an Add during another source file's static initialisation
// still finds it constructed.
std::unordered_map<std::type_index, Entry>& Entries() {
    static std::unordered_map<std::type_index, Entry> entries;
    return entries;
}
} // namespace

void StateMachineBehaviourRegistry::Add(std::type_index type, Create create, Cast cast) {
    Entries()[type] = Entry{create, cast};
}

bool StateMachineBehaviourRegistry::IsRegistered(const StateMachineBehaviour& b) {
    return Entries().count(std::type_index(typeid(b))) != 0;
}

std::shared_ptr<StateMachineBehaviour> StateMachineBehaviourRegistry::Read(const nlohmann::json& j,
                                                                           BindContext& ctx) {
    if (!j.is_object()) {
        ctx.Error(FieldCodec::Expected("a state behaviour object {\"type\": ...}", j));
        return nullptr;
    }
    auto typeIt = j.find("type");
    if (typeIt == j.end() || !typeIt->is_string()) {
        ctx.Error("a state behaviour needs \"type\" naming a registered behaviour class");
        return nullptr;
    }
    const std::string& typeName = typeIt->get_ref<const std::string&>();
    const TypeInfo* info = TypeRegistry::Find(typeName);
    // A type TypeRegistry knows but that was not added here ends in the same error as an unknown
    // name.
    auto entry = info ? Entries().find(info->type) : Entries().end();
    if (entry == Entries().end()) {
        ctx.Error("unknown state behaviour type '" + typeName + "' (REGISTER_STATE_BEHAVIOUR)");
        return nullptr;
    }
    std::shared_ptr<StateMachineBehaviour> b = entry->second.create();
    // Field access needs the address of the concrete object, which can differ from the base
    // pointer under multiple inheritance; hence the cast.
    info->ReadFields(entry->second.cast(b.get()), j, ctx, {"type"});
    return b;
}

std::shared_ptr<StateMachineBehaviour> StateMachineBehaviourRegistry::Clone(const StateMachineBehaviour& b) {
    auto entry = Entries().find(std::type_index(typeid(b)));
    if (entry == Entries().end()) return nullptr;
    const TypeInfo* info = TypeRegistry::Find(entry->first);
    std::shared_ptr<StateMachineBehaviour> copy = entry->second.create();
    // CopyFields only reads the source.
    if (info)
        info->CopyFields(entry->second.cast(copy.get()),
                         entry->second.cast(const_cast<StateMachineBehaviour*>(&b)));
    return copy;
}
