/*
 * Carries a component through being enabled, disabled and destroyed, and backs the per-class cast
 * tables. SetEnabled and DestroyNow share live_, which pairs each OnEnable made here with one
 * OnDisable. Both leave the runtime and stop the routines before calling OnDisable. Destruction is
 * first queued through OnDestroyRequested; DestroyNow then makes the last callbacks and frees the
 * object.
 */
#include "engine/scene/Component.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneRuntime.h"

#include <algorithm>
#include <cstdlib>
#include <typeinfo>
#include <unordered_map>

Component::Component() = default;

void Component::AssignTypeIndex() {
    if (typeIndex_ != kNoTypeIndex) return;
    // Keyed by the type_info's address: a class seen through two addresses
    // (two shared objects) gets two indices, each with correct answers.
    static std::unordered_map<const std::type_info*, uint32_t> indices;
    // The size is read before the insertion, so classes get 0, 1, 2 and so on in order of first
    // use; a class already present keeps its number.
    auto [it, added] = indices.try_emplace(&typeid(*this), static_cast<uint32_t>(indices.size()));
    typeIndex_ = it->second;
}

void component_cast_detail::Table::Set(uint32_t index, int32_t offset) {
    if (index >= size) {
        // Doubling keeps regrowth rare: from size 6, index 6 gives max(7, 12) = 12 slots. The new
        // ones must be kUnknown, or ComponentCast would take garbage for an offset.
        uint32_t grown = std::max<uint32_t>(index + 1, size * 2);
        auto* bigger = static_cast<int32_t*>(std::realloc(offsets, grown * sizeof(int32_t)));
        if (!bigger) return; // no memory: answers stay uncached
        for (uint32_t i = size; i < grown; ++i) bigger[i] = kUnknown;
        offsets = bigger;
        size = grown;
    }
    offsets[index] = offset;
}

const char* Component::TypeName() const {
    const char* registered = TypeRegistry::NameOf(typeid(*this));
    return registered ? registered : "Component";
}

// Covers a component deleted without DestroyNow: scheduler entries hold a raw owner pointer, so
// its routines must not outlive it.
Component::~Component() {
    if (inRuntime_) SceneRuntime::Disable(this);
    RoutineScheduler::StopAll(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && node && node->activeInHierarchy(); }

void Component::SetEnabled(bool value) {
    if (IsTransform() || enabled_ == value) return;
    enabled_ = value;
    // Off an active node, or before Awake, only the flag changes.
    if (!node || !node->activeInHierarchy() || !awoken_) return;
    if (value && !live_) {
        // Set before the callback, so an OnEnable that disables its own component takes the branch
        // below.
        live_ = true;
        SceneRuntime::Enable(this);
        OnEnable();
    } else if (!value && live_) {
        live_ = false;
        SceneRuntime::Disable(this);
        RoutineScheduler::StopAll(this);
        OnDisable();
    }
}

const std::string& Component::tag() const {
    static const std::string untagged = "Untagged";
    return node ? node->tag : untagged;
}

bool Component::CompareTag(std::string_view t) const { return tag() == t; }

// A refused routine runs none of its body: it starts suspended, and its frame is destroyed with
// the parameter.
RoutineHandle Component::StartRoutine(Routine routine, std::string_view routineName) {
    if (!isActiveAndEnabled()) {
        Debug::LogError(std::string("Routine '") + std::string(routineName) + "' couldn't be started because the node '" +
                        (node ? node->name : std::string("?")) + "' or its component is inactive");
        return {};
    }
    startedRoutine_ = true;
    return RoutineScheduler::Start(this, std::move(routine), routineName);
}

void Component::StopRoutine(RoutineHandle handle) { RoutineScheduler::Stop(this, handle); }
void Component::StopRoutine(std::string_view routineName) { RoutineScheduler::Stop(this, routineName); }
void Component::StopAllRoutines() { RoutineScheduler::StopAll(this); }

void Component::OnDestroyRequested() {
    if (IsTransform()) {
        Debug::LogError("Destroying a Transform is not allowed; destroy its node instead");
        return;
    }
    if (destroyQueued_) return;
    destroyQueued_ = true;
    SceneRuntime::QueueDestroy(this);
}

void Component::DestroyNow() {
    if (IsTransform()) {
        Debug::LogError("Destroying a Transform is not allowed; destroy its node instead");
        return;
    }
    if (live_) {
        live_ = false;
        SceneRuntime::Disable(this);
        RoutineScheduler::StopAll(this);
        OnDisable();
    }
    if (awoken_ && !destroyCalled_) {
        destroyCalled_ = true;
        OnDestroy();
    }
    // Nothing may touch a member after this.
    if (node) node->RemoveComponent(this); // deletes this
    else delete this;
}
