#pragma once
// Full type names as the game's logs print them: namespaces joined with "."
// ("Buff.BuffManager"), as the platform the game first shipped on did.
#include <string>
#include <typeinfo>

const std::string& FullTypeName(const std::type_info& type);
// The name without namespaces ("BuffManager").
std::string SimpleTypeName(const std::type_info& type);

template <typename T> const std::string& FullTypeNameOf() { return FullTypeName(typeid(T)); }
