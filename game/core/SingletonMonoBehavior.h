#pragma once
// The single instance of a manager that lives on a node. First use finds it
// in the loaded scenes or creates a node named after the type under the
// shared node "----------Manager---------" (which survives scene loads).
// A second copy destroys itself with a warning; the first one found wins.
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/BaseMonBehaviour.h"
#include "game/core/TypeName.h"

inline constexpr const char* kManagerNodeName = "----------Manager---------";

template <typename T> class SingletonMonoBehavior : public BaseMonBehaviour {
public:
    static T* Instance() {
        if (T* t = instance_.get()) return t;
        if (T* found = FindObjectOfType<T>()) {
            instance_ = found;
            return found;
        }
        Node* managers = Node::FindInScene(kManagerNodeName);
        if (!managers) {
            managers = Node::Create(kManagerNodeName);
            Scene::DontDestroyOnLoad(managers);
        }
        Node* n = Node::Create(SimpleTypeName(typeid(T)), managers->transform);
        T* created = n->template AddComponent<T>();
        if (!instance_) instance_ = created;
        return instance_.get();
    }
    // The instance if there is one, without looking for or creating it.
    static T* Current() { return instance_.get(); }

    void Awake() override {
        BaseMonBehaviour::Awake();
        if (Instance() == this) {
            Init();
            return;
        }
        WarnLog("has instance destory " + SimpleTypeName(typeid(T)));
        Node* own = node;
        Object::Destroy(this);
        // The node goes too, unless it carries the instance that won.
        if (!instance_ || instance_->node != own) Object::Destroy(own);
    }

    virtual void Init() {}

private:
    static inline Ref<T> instance_;
};
