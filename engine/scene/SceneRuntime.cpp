/*
 * Calls components each frame from flat lists instead of walking the tree. Enable and Disable keep
 * the lists in step; a removal leaves a null hole so that indexes stay valid while a loop runs.
 * Starts and destroys wait in queues, whose null entries are skipped.
 */
#include "engine/scene/SceneRuntime.h"

#include "engine/scene/Component.h"

void ComponentCallList::Add(Component* c, int& slot) {
    slot = static_cast<int>(list.size());
    list.push_back(c);
}

// A slot of -1, or one that does not hold c, changes no list, so Disable may call this for a
// component that was never added.
void ComponentCallList::Remove(Component* c, int& slot) {
    if (slot >= 0 && slot < static_cast<int>(list.size()) && list[slot] == c) {
        list[slot] = nullptr;
        ++holes;
    }
    slot = -1;
}

void ComponentCallList::CompactIfSparse(int Component::*slot) {
    // Needs over 64 holes that fill more than half the list: 70 holes in 120 entries qualify, 70
    // in 200 do not.
    if (holes <= 64 || holes * 2 <= list.size()) return;
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r) {
        Component* c = list[r];
        if (!c) continue;
        // The component's own index must follow the move, or a later Remove would miss it. Order
        // is kept.
        c->*slot = static_cast<int>(w);
        list[w++] = c;
    }
    list.resize(w);
    holes = 0;
}

void SceneRuntime::Enable(Component* c) {
    if (c->inRuntime_) return;
    c->inRuntime_ = true;
    ++enabled_;
    if (c->hasUpdate_) updates_.Add(c, c->updateSlot_);
    if (c->hasLateUpdate_) lateUpdates_.Add(c, c->lateSlot_);
    if (!c->started_) pendingStart_.push_back(c);
}

void SceneRuntime::Disable(Component* c) {
    if (c->inRuntime_) --enabled_;
    c->inRuntime_ = false;
    updates_.Remove(c, c->updateSlot_);
    lateUpdates_.Remove(c, c->lateSlot_);
    // Pending starts hold weak handles and check the flag when they run, so
    // nothing needs to be searched here.
}

void SceneRuntime::QueueDestroy(Object* o) { destroyQueue_.emplace_back(o); }

void SceneRuntime::CallStart(Component* c) {
    c->started_ = true;
    c->Start();
}

void SceneRuntime::RunStarts() {
    // Starts may enable more components; those start in this pass too.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].get();
        // A component switched off and on before this pass is queued twice; started_ keeps Start
        // to one call. One that is disabled now is passed over, and Enable queues it again.
        if (c && !c->started_ && c->inRuntime_) CallStart(c);
    }
    pendingStart_.clear();
}

void SceneRuntime::RunUpdates() {
    // Components enabled meanwhile wait for the next frame.
    const size_t n = updates_.list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updates_.list[i];
        // A component enabled after this frame's starts is held back until its Start has run.
        if (c && c->started_) c->Update();
    }
}

void SceneRuntime::RunLateUpdates() {
    const size_t n = lateUpdates_.list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = lateUpdates_.list[i];
        if (c && c->started_) c->LateUpdate();
    }
    // Compacting shifts entries down, so it waits until both loops are done; inside one it could
    // make the loop skip components.
    updates_.CompactIfSparse(&Component::updateSlot_);
    lateUpdates_.CompactIfSparse(&Component::lateSlot_);
}

void SceneRuntime::ProcessDestroys() {
    // Destroy callbacks may queue more; those go in the same pass.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        Object* o = destroyQueue_[i].get();
        if (o) Object::DestroyImmediate(o);
    }
    destroyQueue_.clear();
}

// Forgets all components without sending OnDisable or OnDestroy, and empties the destroy queue
// without destroying what is in it.
void SceneRuntime::Reset() {
    for (ComponentCallList* calls : {&updates_, &lateUpdates_}) {
        for (Component* c : calls->list)
            if (c) {
                c->updateSlot_ = c->lateSlot_ = -1;
                c->inRuntime_ = false;
            }
        calls->list.clear();
        calls->holes = 0;
    }
    pendingStart_.clear();
    destroyQueue_.clear();
    enabled_ = 0;
}

size_t SceneRuntime::EnabledCount() { return enabled_; }
