/*
 * Turns mangled type names into dotted ones and caches them, so each type is demangled once; the
 * simple name is cut from the cached full one.
 */
#include "game/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <typeindex>

const std::string& FullTypeName(const std::type_info& type) {
    // Map entries do not move on insertion, so references handed out earlier stay valid.
    static std::map<std::type_index, std::string> cache;
    auto it = cache.find(type);
    if (it != cache.end()) return it->second;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += name[i];
        }
    }
    return cache.emplace(type, std::move(out)).first->second;
}

std::string SimpleTypeName(const std::type_info& type) {
    const std::string& full = FullTypeName(type);
    // Generic arguments may contain dots; cut at the last dot before any '<'.
    size_t end = full.find('<');
    // For "Pool.Box<Buff.Item>" the search runs back from '<' and finds the dot after Pool, giving
    // "Box<Buff.Item>".
    size_t dot = full.rfind('.', end == std::string::npos ? std::string::npos : end);
    return dot == std::string::npos ? full : full.substr(dot + 1);
}
