/*
 * Connects a behaviour's listed buttons to OnClick, counts presses and switches its listed events
 * on and off. Awake wires the buttons; a press then plays the click sound, calls OnClick with the
 * name of the button's node and raises PressButtonCount, which can bring up an interstitial ad.
 */
#include "game/core/BaseMonBehaviour.h"

#include "engine/platform/Engine.h"
#include "engine/ui/Button.h"
#include "game/core/TypeName.h"
#include "game/economy/AdManager.h"
#include "game/services/SoundManager.h"

namespace {
// The press count is per launch: a fresh engine starts it at 0.
struct PressCountReset : EngineModule {
    PressCountReset() { Engine::RegisterModule(this); }
    void OnReset() override { BaseMonBehaviour::PressButtonCount = 0; }
} pressCountReset;
} // namespace

void BaseMonBehaviour::Awake() {
    for (auto& button : addBtnListenerList) {
        if (!button) {
            ErrLog("当前有按钮丢失 检测面板");
            continue;
        }
        WireButton(button.get());
    }
}

void BaseMonBehaviour::WireButton(Button* button) {
    Ref<BaseMonBehaviour> self(this);
    // Copied at wiring time, so renaming the node later does not change what OnClick receives.
    std::string name = button->node ? button->node->name : std::string();
    button->onClick.AddListener([self, name] {
        SoundManager::Instance()->PlayerSoundName("Click");
        // Tested at press time: with self empty, the sound and the count still happen.
        if (self) self->OnClick(name);
        AddPressButtonCount();
    });
}

void BaseMonBehaviour::OnClick(const std::string& name) { WarnLog("有按钮被响应但是方法没有被重写:", name); }

void BaseMonBehaviour::AddPressButtonCount() {
    PressButtonCount += 1;
    // Reaching the limit is not enough: were it 10, the 11th press would be the first to ask for
    // an ad.
    if (PressButtonCount > PRESSMAXCOUNT) AdManager::ShowInterstitialAD();
}

void BaseMonBehaviour::RegisterEvent() {
    if (isRegister) return;
    // Set before the loop, so a nested call returns at once. Events added to the list later wait
    // for the next unregister and register.
    isRegister = true;
    for (auto& e : EventList) e->RegisterEvent();
}

void BaseMonBehaviour::UnRegisterEvent() {
    if (!isRegister) return;
    isRegister = false;
    for (auto& e : EventList) e->UnRegisterEvent();
}

std::string BaseMonBehaviour::Compose(std::string_view message, std::initializer_list<FormatArg> args) {
    std::string s(message);
    for (const FormatArg& a : args) a.AppendTo(s, {});
    return s;
}

// typeid of the object gives its run-time class, so a base method still gets the derived class's
// name.
const std::string& BaseMonBehaviour::ClassName() const { return FullTypeName(typeid(*this)); }
