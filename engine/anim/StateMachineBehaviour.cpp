/*
 * Both methods work from the object's dynamic type, so a registered subclass is copied and named
 * correctly without overriding either one.
 */
#include "engine/anim/StateMachineBehaviour.h"

#include "engine/anim/StateMachineBehaviourRegistry.h"
#include "engine/assets/TypeRegistry.h"

std::shared_ptr<StateMachineBehaviour> StateMachineBehaviour::Clone() const {
    return StateMachineBehaviourRegistry::Clone(*this);
}

const char* StateMachineBehaviour::TypeName() const {
    const char* registered = TypeRegistry::NameOf(typeid(*this));
    return registered ? registered : "StateMachineBehaviour";
}
