/*
 * Gives each object an id and a shared life record; the destructor clears the record's pointer,
 * which is how every Ref to the object turns null.
 */
#include "engine/scene/Object.h"

namespace {
uint64_t nextObjectId = 1;
}

Object::Object(std::string name_)
    : name(std::move(name_)), id_(nextObjectId++), life_(std::make_shared<detail::ObjectLife>()) {
    life_->object = this;
}

Object::~Object() { life_->object = nullptr; }

void Object::Destroy(Object* object) {
    if (object) object->OnDestroyRequested();
}

void Object::DestroyImmediate(Object* object) {
    if (object) object->DestroyNow();
}

// Without an override, Destroy deletes at once, so such an object must come from new.
void Object::OnDestroyRequested() { DestroyNow(); }
void Object::DestroyNow() { delete this; }
