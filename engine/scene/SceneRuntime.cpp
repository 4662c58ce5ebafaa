#include "engine/scene/SceneRuntime.h"

#include "engine/scene/Component.h"

#include <algorithm>

void SceneRuntime::Enable(Component* c) {
    c->updateSlot_ = static_cast<int>(updateList_.size());
    updateList_.push_back(c);
    if (!c->started_) pendingStart_.push_back(c);
}

void SceneRuntime::Disable(Component* c) {
    if (c->updateSlot_ >= 0 && c->updateSlot_ < static_cast<int>(updateList_.size()) &&
        updateList_[c->updateSlot_] == c) {
        updateList_[c->updateSlot_] = nullptr;
        ++holes_;
    }
    c->updateSlot_ = -1;
    // Pending starts hold weak handles and check the slot when they run, so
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
        if (c && !c->started_ && c->updateSlot_ >= 0) CallStart(c);
    }
    pendingStart_.clear();
}

void SceneRuntime::RunUpdates() {
    const size_t n = updateList_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updateList_[i];
        if (c && c->started_) c->Update();
    }
}

void SceneRuntime::RunLateUpdates() {
    const size_t n = updateList_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updateList_[i];
        if (c && c->started_) c->LateUpdate();
    }
    if (holes_ > 64 && holes_ * 2 > updateList_.size()) Compact();
}

void SceneRuntime::Compact() {
    size_t w = 0;
    for (size_t r = 0; r < updateList_.size(); ++r) {
        Component* c = updateList_[r];
        if (!c) continue;
        c->updateSlot_ = static_cast<int>(w);
        updateList_[w++] = c;
    }
    updateList_.resize(w);
    holes_ = 0;
}

void SceneRuntime::ProcessDestroys() {
    // Destroy callbacks may queue more; those go in the same pass.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        Object* o = destroyQueue_[i].get();
        if (o) Object::DestroyImmediate(o);
    }
    destroyQueue_.clear();
}

void SceneRuntime::Reset() {
    for (Component* c : updateList_)
        if (c) c->updateSlot_ = -1;
    updateList_.clear();
    pendingStart_.clear();
    destroyQueue_.clear();
    holes_ = 0;
}

size_t SceneRuntime::EnabledCount() { return updateList_.size() - holes_; }
