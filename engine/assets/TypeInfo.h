#pragma once
// What the registry knows about one registered type: its name, its kind,
// how to create it (components and data assets) and its serialisable fields.
#include "engine/assets/FieldInfo.h"

#include <initializer_list>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

class BindContext;
class Component;
class DataAsset;
class Object;
class RefRemap;

enum class TypeKind { Component, Struct, DataAsset };

struct TypeInfo {
    std::string name;
    TypeKind kind = TypeKind::Struct;
    std::type_index type = typeid(void);
    std::vector<FieldInfo> fields;
    std::unique_ptr<Component> (*createComponent)() = nullptr; // components
    std::unique_ptr<DataAsset> (*createDataAsset)() = nullptr; // data assets
    // The object as a pointer to the registered type (components, data assets).
    void* (*fromObject)(Object*) = nullptr;

    const FieldInfo* FindField(std::string_view fieldName) const;

    // Sets the fields named in the JSON object `j` on `owner`; keys in
    // `reserved` are left to the caller, other unknown keys are errors.
    void ReadFields(void* owner, const nlohmann::json& j, BindContext& ctx,
                    std::initializer_list<std::string_view> reserved = {}) const;
    void CopyFields(void* dst, const void* src) const;
    void RemapFields(void* owner, const RefRemap& remap) const;
    bool MayHoldRefs() const;
};
