/*
 * Keeps the process-wide table of registered types and answers lookups by name, by type index and
 * by type_info address. Register stores the info first and then points both indexes at the stored
 * copy. The address cache fills during Find, so even a lookup writes to shared state.
 */
#include "engine/assets/TypeRegistry.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <cxxabi.h>
#include <deque>
#include <unordered_map>

namespace {
struct Tables {
    std::deque<TypeInfo> types; // a deque keeps names and infos where they are
    std::unordered_map<std::string, const TypeInfo*> byName;
    std::unordered_map<std::type_index, const TypeInfo*> byType;
    // Answers of Find(type_info) by the type_info's address: hashing a
    // type_index hashes the type's whole mangled name. A class seen through
    // two addresses is looked up once for each. Cleared when a type registers.
    std::unordered_map<const std::type_info*, const TypeInfo*> byAddress;
};

Tables& Registry() {
    // Built on first use, so registrars running during static initialisation find it ready
    // whatever order their files are initialised in.
    static Tables tables;
    return tables;
}
} // namespace

bool TypeRegistry::Register(TypeInfo info) {
    Tables& t = Registry();
    if (t.byName.count(info.name)) {
        Debug::LogError("[TypeRegistry]: type '" + info.name +
                        "' is registered twice; the second is ignored");
        return false;
    }
    if (t.byType.count(info.type)) {
        Debug::LogError("[TypeRegistry]: " + DemangledName(info.type) + " is registered twice (as '" +
                        t.byType[info.type]->name + "' and '" + info.name + "'); the second is ignored");
        return false;
    }
    t.types.push_back(std::move(info));
    // `info` has been moved from, so the keys below are read from the stored copy, whose address
    // later push_backs leave alone.
    const TypeInfo* stored = &t.types.back();
    t.byName.emplace(stored->name, stored);
    t.byType.emplace(stored->type, stored);
    // A type looked up before it was registered has a cached nullptr, which would hide it from now
    // on.
    t.byAddress.clear();
    return true;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    Tables& t = Registry();
    auto it = t.byName.find(std::string(name));
    return it == t.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    Tables& t = Registry();
    auto it = t.byType.find(type);
    return it == t.byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(const std::type_info& type) {
    Tables& t = Registry();
    auto [it, added] = t.byAddress.try_emplace(&type, nullptr);
    // A miss is cached too. The inner Find reads only byType, so `it` stays valid across the call.
    if (added) it->second = Find(std::type_index(type));
    return it->second;
}

const char* TypeRegistry::NameOf(const std::type_info& type) {
    const TypeInfo* info = Find(type);
    return info ? info->name.c_str() : nullptr;
}

std::string TypeRegistry::DemangledName(std::type_index type) {
    int status = 0;
    char* text = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && text ? text : type.name();
    // The demangler allocates its result with malloc; on failure this frees a null pointer, which
    // does nothing.
    std::free(text);
    return out;
}
