#pragma once
// Behaviour attached to a node. Lifecycle, in the engine's order:
//   Awake      when created (AddComponent or instantiation), deferred until the node is first active
//   OnEnable   each time it becomes enabled and its node active in the hierarchy
//   Start      before its first Update
//   Update, LateUpdate every frame while enabled
//   OnDisable  when disabled, deactivated or about to be destroyed (its routines stop then)
//   OnDestroy  when destroyed (only if it was awake)
//   OnApplicationPause(bool) when the application goes to the background and back
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

class Node;
class Transform;

class Component : public Object {
public:
    Component();
    ~Component() override;

    Node* node = nullptr;           // the node this component is attached to (never null once attached)
    Transform* transform = nullptr; // that node's transform

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    bool awake() const { return awoken_; }
    bool started() const { return started_; }

    // Shortcuts to the node.
    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    // Timed routines. StartRoutine runs the routine at once up to its first
    // wait and returns its handle; a routine cannot start on an inactive
    // component (an error is logged and an empty handle returned).
    RoutineHandle StartRoutine(Routine routine, std::string_view routineName = {});
    void StopRoutine(RoutineHandle handle);
    void StopRoutine(std::string_view routineName);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool) {}

    // Type name used by logs and templates (the registered name when registered).
    virtual const char* TypeName() const;
    // Transforms cannot be disabled or removed on their own.
    virtual bool IsTransform() const { return false; }

    // A small number for this component's class, given when the component
    // is attached to a node (ComponentCast keys its answers by it);
    // kNoTypeIndex before that.
    static constexpr uint32_t kNoTypeIndex = UINT32_MAX;
    uint32_t typeIndex() const { return typeIndex_; }

    // A new T that the frame calls only for what T's classes override:
    // components without an Update (most of them: images, texts, renderers)
    // do not sit in the frame's update list. Node::AddComponent<T> and the
    // type registry make components through it; one made otherwise gets
    // every call.
    template <typename T> static std::unique_ptr<T> Create();

protected:
    void OnDestroyRequested() override;
    void DestroyNow() override;

private:
    friend class Node;
    friend class SceneRuntime;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;            // OnEnable called and OnDisable not yet
    bool destroyQueued_ = false;
    bool destroyCalled_ = false;
    bool inRuntime_ = false;       // in the runtime's lists (enabled there)
    int updateSlot_ = -1;          // index in the runtime's update list, if it has an Update
    int lateSlot_ = -1;            // index in the runtime's late-update list, if it has a LateUpdate
    bool hasUpdate_ = true;
    bool hasLateUpdate_ = true;
    // Set by the first StartRoutine: switching off a component that never
    // ran one (most of them) need not look for its routines.
    bool startedRoutine_ = false;
    uint32_t typeIndex_ = kNoTypeIndex;
    void AssignTypeIndex();
};

namespace component_detail {
// The class that declares T::Update (T itself or a base): deduced from the
// member pointer's type, so Component means "not overridden". A name that
// cannot be taken this way (hidden, overloaded, not accessible) counts as
// overridden.
template <typename C> C* DeclaringClass(void (C::*)());
template <typename T> constexpr bool OverridesUpdate() {
    if constexpr (requires { DeclaringClass(&T::Update); })
        return !std::is_same_v<decltype(DeclaringClass(&T::Update)), Component*>;
    else
        return true;
}
template <typename T> constexpr bool OverridesLateUpdate() {
    if constexpr (requires { DeclaringClass(&T::LateUpdate); })
        return !std::is_same_v<decltype(DeclaringClass(&T::LateUpdate)), Component*>;
    else
        return true;
}
} // namespace component_detail

template <typename T> std::unique_ptr<T> Component::Create() {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>();
    Component* base = c.get();
    base->hasUpdate_ = component_detail::OverridesUpdate<T>();
    base->hasLateUpdate_ = component_detail::OverridesLateUpdate<T>();
    return c;
}

// dynamic_cast<T*>(component) without its cost on the hot paths: the answer
// for each component class (no, or yes at this pointer offset) is worked
// out once by dynamic_cast and then read from a table per T, indexed by the
// component's typeIndex(). T may be any class, interfaces included.
namespace component_cast_detail {
constexpr int32_t kUnknown = INT32_MIN;
constexpr int32_t kNotA = INT32_MIN + 1;
// Plain storage, never freed: it stays usable while statics are torn down.
struct Table {
    int32_t* offsets = nullptr;
    uint32_t size = 0;
    void Set(uint32_t index, int32_t offset);
};
template <typename T> inline Table table;

template <typename T> T* Slow(Component* c) {
    T* t = dynamic_cast<T*>(c);
    if (c->typeIndex() != Component::kNoTypeIndex)
        table<T>.Set(c->typeIndex(),
                     t ? static_cast<int32_t>(reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c))
                       : kNotA);
    return t;
}
} // namespace component_cast_detail

template <typename T> T* ComponentCast(Component* c) {
    if (!c) return nullptr;
    const component_cast_detail::Table& t = component_cast_detail::table<T>;
    const uint32_t i = c->typeIndex();
    if (i < t.size) {
        const int32_t offset = t.offsets[i];
        if (offset == component_cast_detail::kNotA) return nullptr;
        if (offset != component_cast_detail::kUnknown) return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
    }
    return component_cast_detail::Slow<T>(c);
}
template <typename T> const T* ComponentCast(const Component* c) {
    return ComponentCast<T>(const_cast<Component*>(c));
}
