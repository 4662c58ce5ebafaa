#pragma once
// The engine's per-frame bookkeeping of components: who gets Start, Update
// and LateUpdate, in the order they became enabled, and what is destroyed at
// the end of the frame. Internal to the engine.
#include "engine/scene/Object.h"

#include <vector>

class Component;

class SceneRuntime {
public:
    static void Enable(Component* c);
    static void Disable(Component* c);
    static void QueueDestroy(Object* o);

    static void RunStarts();
    static void RunUpdates();
    static void RunLateUpdates();
    static void ProcessDestroys();
    static void Reset();
    static size_t EnabledCount();

private:
    static void CallStart(Component* c);
    static void Compact();
    static inline std::vector<Component*> updateList_;
    static inline std::vector<Ref<Component>> pendingStart_;
    static inline std::vector<Ref<Object>> destroyQueue_;
    static inline size_t holes_ = 0;
};
