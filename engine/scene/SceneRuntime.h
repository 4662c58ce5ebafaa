#pragma once
// The engine's per-frame bookkeeping of components: who gets Start, Update
// and LateUpdate, in the order they became enabled, and what is destroyed at
// the end of the frame. Internal to the engine.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <vector>


// One list of the components to call, in the order they became enabled; a
// disabled component leaves a hole until the list is compacted. Each
// component keeps its index in the list (the slot).
struct ComponentCallList {
    std::vector<Component*> list;
    size_t holes = 0;
    void Add(Component* c, int& slot);
    void Remove(Component* c, int& slot);
    void CompactIfSparse(int Component::*slot);
};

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
    static inline ComponentCallList updates_;
    static inline ComponentCallList lateUpdates_;
    static inline std::vector<Ref<Component>> pendingStart_;
    static inline std::vector<Ref<Object>> destroyQueue_;
    static inline size_t enabled_ = 0;
};
