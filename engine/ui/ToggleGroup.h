#pragma once
// Keeps at most one of its toggles on (see Toggle). With allowSwitchOff the
// one that is on can be switched off, leaving none on. Without it, on its
// first frame the group switches its first toggle on if none is.
#include "engine/scene/Component.h"

#include <vector>

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    // The first toggle that is on, or nullptr.
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    const std::vector<Toggle*>& toggles() const { return toggles_; }

    // Toggle bookkeeping.
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Switches every other toggle off because `toggle` went on.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);

    // Unless switching off is allowed, makes sure one toggle is on (the first).
    void EnsureValidState();

    void Start() override;
    void OnDestroy() override;

private:
    std::vector<Toggle*> toggles_;
};
