#pragma once
// The state behaviour types that templates can name:
//
//   REGISTER_STATE_BEHAVIOUR(AnimationStateMachineBehaviour, tag);
//
// in one .cpp file registers the type under its class name with its
// serialisable fields (the same field types as REGISTER_STRUCT), so an
// animator state in a template can carry it:
//
//   "behaviours": [ { "type": "AnimationStateMachineBehaviour", "tag": "1" } ]
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/assets/TypeRegistrar.h"

#include <initializer_list>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <type_traits>
#include <typeindex>

class BindContext;

class StateMachineBehaviourRegistry {
public:
    template <typename T> static bool Register(const char* name, std::initializer_list<FieldInfo> fields) {
        static_assert(std::is_base_of_v<StateMachineBehaviour, T>,
                      "REGISTER_STATE_BEHAVIOUR needs a StateMachineBehaviour");
        if (!TypeRegistrar::RegisterStruct<T>(name, fields)) return false;
        Add(
            std::type_index(typeid(T)),
            []() -> std::shared_ptr<StateMachineBehaviour> { return std::make_shared<T>(); },
            [](StateMachineBehaviour* b) -> void* { return static_cast<T*>(b); });
        return true;
    }

    // A new behaviour of the type `j["type"]` names, its fields read from `j`
    // (errors go to `ctx`). nullptr after an error.
    static std::shared_ptr<StateMachineBehaviour> Read(const nlohmann::json& j, BindContext& ctx);
    // A copy of `b` with its registered fields, or nullptr when its type is
    // not registered.
    static std::shared_ptr<StateMachineBehaviour> Clone(const StateMachineBehaviour& b);
    static bool IsRegistered(const StateMachineBehaviour& b);

private:
    using Create = std::shared_ptr<StateMachineBehaviour> (*)();
    using Cast = void* (*)(StateMachineBehaviour*);
    static void Add(std::type_index type, Create create, Cast cast);
};

#define REGISTER_STATE_BEHAVIOUR(Type, ...)                                                                  \
    BULWARK_REGISTRAR = StateMachineBehaviourRegistry::Register<Type>(                                       \
        #Type, {BULWARK_FOR_EACH(BULWARK_FIELD, Type, __VA_ARGS__)})
