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

#include <string_view>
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
    int updateSlot_ = -1;          // index in the runtime's update list while live
    bool hasUpdate_ = true;
};
