#pragma once
// Registering types with the registry, once, in a .cpp file (static
// registrars; the engine and game are object libraries, so they always link):
//
//   REGISTER_COMPONENT(MonsterComponent, BeAttack, bloodParent, speed);
//   REGISTER_COMPONENT(Marker);                      // a component with no fields
//   REGISTER_STRUCT(ArrowConfigInfo, ID, Prefab, Attack);
//   REGISTER_DATA_ASSET(ArrowConfig, tableList);
//   REGISTER_ENUM(UILevelType, Attack, Speed, Gold);
//
// The name written in JSON ("type": "MonsterComponent") is the class name as
// written in the macro. Fields are public data members named as in JSON;
// inherited members work too (list them on the derived type). Up to 256
// fields a type. Components need a default constructor; structs must be
// default constructible and copyable; data assets derive from DataAsset.
// See FieldCodec.h for the field types and their JSON forms.
#include "engine/assets/DataAsset.h"
#include "engine/assets/EnumInfo.h"
#include "engine/assets/FieldInfo.h"
#include "engine/assets/MemberField.h"
#include "engine/assets/TypeInfo.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/scene/Component.h"

#include <initializer_list>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>

class TypeRegistrar {
public:
    template <typename T>
    static bool RegisterComponent(const char* name, std::initializer_list<FieldInfo> fields) {
        static_assert(std::is_base_of_v<Component, T>, "REGISTER_COMPONENT needs a Component");
        static_assert(std::is_default_constructible_v<T>,
                      "a registered component needs a default constructor");
        TypeInfo info = Make<T>(name, TypeKind::Component, fields);
        info.createComponent = []() -> std::unique_ptr<Component> { return Component::Create<T>(); };
        info.fromObject = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
        return TypeRegistry::Register(std::move(info));
    }

    template <typename T>
    static bool RegisterStruct(const char* name, std::initializer_list<FieldInfo> fields) {
        static_assert(std::is_default_constructible_v<T> && std::is_copy_assignable_v<T>,
                      "a registered struct must be default constructible and copyable");
        return TypeRegistry::Register(Make<T>(name, TypeKind::Struct, fields));
    }

    template <typename T>
    static bool RegisterDataAsset(const char* name, std::initializer_list<FieldInfo> fields) {
        static_assert(std::is_base_of_v<DataAsset, T>, "REGISTER_DATA_ASSET needs a DataAsset");
        TypeInfo info = Make<T>(name, TypeKind::DataAsset, fields);
        info.createDataAsset = []() -> std::unique_ptr<DataAsset> { return std::make_unique<T>(); };
        info.fromObject = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
        return TypeRegistry::Register(std::move(info));
    }

    template <typename E>
    static bool RegisterEnum(const char* name, std::initializer_list<std::pair<const char*, E>> values) {
        static_assert(std::is_enum_v<E>, "REGISTER_ENUM needs an enum");
        EnumInfo& info = EnumInfo::Of<E>();
        info.name = name;
        info.values.clear();
        for (const auto& [n, v] : values)
            info.values.emplace_back(n, static_cast<int64_t>(v));
        return true;
    }

private:
    template <typename T>
    static TypeInfo Make(const char* name, TypeKind kind, std::initializer_list<FieldInfo> fields) {
        TypeInfo info;
        info.name = name;
        info.kind = kind;
        info.type = std::type_index(typeid(T));
        info.fields.assign(fields.begin(), fields.end());
        return info;
    }
};

// ---- macro machinery: apply a macro to every field name ----

#define BULWARK_CONCAT_INNER(a, b) a##b
#define BULWARK_CONCAT(a, b) BULWARK_CONCAT_INNER(a, b)
#define BULWARK_PARENS ()
#define BULWARK_EXPAND(...) BULWARK_EXPAND3(BULWARK_EXPAND3(BULWARK_EXPAND3(BULWARK_EXPAND3(__VA_ARGS__))))
#define BULWARK_EXPAND3(...) BULWARK_EXPAND2(BULWARK_EXPAND2(BULWARK_EXPAND2(BULWARK_EXPAND2(__VA_ARGS__))))
#define BULWARK_EXPAND2(...) BULWARK_EXPAND1(BULWARK_EXPAND1(BULWARK_EXPAND1(BULWARK_EXPAND1(__VA_ARGS__))))
#define BULWARK_EXPAND1(...) __VA_ARGS__
#define BULWARK_FOR_EACH(macro, T, ...)                                                                      \
    __VA_OPT__(BULWARK_EXPAND(BULWARK_FOR_EACH_STEP(macro, T, __VA_ARGS__)))
#define BULWARK_FOR_EACH_STEP(macro, T, a1, ...)                                                             \
    macro(T, a1) __VA_OPT__(BULWARK_FOR_EACH_AGAIN BULWARK_PARENS(macro, T, __VA_ARGS__))
#define BULWARK_FOR_EACH_AGAIN() BULWARK_FOR_EACH_STEP

#define BULWARK_FIELD(T, f) ::MakeField<T>(#f, &T::f),
#define BULWARK_ENUM_VALUE(T, v) std::pair<const char*, T>{#v, T::v},
#define BULWARK_REGISTRAR                                                                                    \
    [[maybe_unused]] static const bool BULWARK_CONCAT(bulwarkTypeRegistrar_, __COUNTER__)

// ---- the macros ----

#define REGISTER_COMPONENT(Type, ...)                                                                        \
    BULWARK_REGISTRAR =                                                                                      \
        TypeRegistrar::RegisterComponent<Type>(#Type, {BULWARK_FOR_EACH(BULWARK_FIELD, Type, __VA_ARGS__)})
#define REGISTER_STRUCT(Type, ...)                                                                           \
    BULWARK_REGISTRAR =                                                                                      \
        TypeRegistrar::RegisterStruct<Type>(#Type, {BULWARK_FOR_EACH(BULWARK_FIELD, Type, __VA_ARGS__)})
#define REGISTER_DATA_ASSET(Type, ...)                                                                       \
    BULWARK_REGISTRAR =                                                                                      \
        TypeRegistrar::RegisterDataAsset<Type>(#Type, {BULWARK_FOR_EACH(BULWARK_FIELD, Type, __VA_ARGS__)})
#define REGISTER_ENUM(Type, ...)                                                                             \
    BULWARK_REGISTRAR =                                                                                      \
        TypeRegistrar::RegisterEnum<Type>(#Type, {BULWARK_FOR_EACH(BULWARK_ENUM_VALUE, Type, __VA_ARGS__)})
