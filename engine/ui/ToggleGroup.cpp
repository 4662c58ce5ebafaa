/*
 * Holds the registered toggles as bare pointers in registration order and makes going on
 * exclusive. Queries walk that list directly, while the loops that can run listeners walk a copy,
 * so a listener may register or unregister toggles without breaking the iteration.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

REGISTER_COMPONENT(ToggleGroup, allowSwitchOff);

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn; });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles_)
        if (t->isOn) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : toggles_)
        if (t->isOn) return t;
    return nullptr;
}

namespace {
// Refs rather than bare pointers, so a toggle destroyed by an earlier listener is skipped by the
// null checks in the loops.
std::vector<Ref<Toggle>> Snapshot(const std::vector<Toggle*>& toggles) {
    return {toggles.begin(), toggles.end()};
}
} // namespace

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool old = allowSwitchOff;
    // Lifted for the loop, since the group's rule could otherwise keep a toggle on; the caller's
    // setting is restored below.
    allowSwitchOff = true;
    for (auto& ref : Snapshot(toggles_))
        if (Toggle* t = ref.get()) t->Set(false, sendCallback);
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) toggles_.front()->SetIsOn(true);
}

void ToggleGroup::Start() {
    EnsureValidState();
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    // A repeated registration is ignored, so no toggle is listed twice.
    if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) toggles_.push_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase(toggles_, toggle);
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    for (auto& ref : Snapshot(toggles_)) {
        Toggle* t = ref.get();
        if (!t || t == toggle || !t->isOn) continue;
        // Switched off directly: the group's rule must not keep it on.
        t->isOn = false;
        // State and check mark change before the listener runs, so it sees the toggle already off.
        t->ShowGraphic();
        if (sendCallback) t->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::OnDestroy() {
    auto copy = toggles_;
    // A toggle that meanwhile points to another group keeps that link.
    for (Toggle* t : copy)
        if (t->registeredIn_ == this) t->registeredIn_ = nullptr;
    toggles_.clear();
}
