#pragma once
// The registered types of the program: components, plain structs used as
// field values, and data assets, each under its class name. Types register
// themselves at start-up through the macros of TypeRegistrar.h; lookups
// happen at load and copy time.
#include "engine/assets/TypeInfo.h"

#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

class TypeRegistry {
public:
    // Adds a type. A second type under a name already taken is refused with
    // an error (the first stays). Returns whether it was added.
    static bool Register(TypeInfo info);

    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    // As Find(type_index), answered from a cache keyed by the type_info's
    // address after the first time (copies ask once per component).
    static const TypeInfo* Find(const std::type_info& type);
    // The registered name of a type, or nullptr when it is not registered.
    static const char* NameOf(const std::type_info& type);
    // The C++ name of any type, for messages ("Foo", "ns::Bar<int>").
    static std::string DemangledName(std::type_index type);
};
