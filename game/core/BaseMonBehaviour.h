#pragma once
// The base of every game component: wires the buttons listed on its template
// to OnClick(name), counts button presses for the advert pacing, keeps its
// event handlers on the bus while it is enabled, and logs with its class and
// node name. Subclasses that override Awake, OnEnable or OnDisable call the
// base version first.
#include "engine/core/Format.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "game/core/EventFunAdapter.h"
#include "game/core/IEventInter.h"
#include "game/core/LogClass.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Button;

class BaseMonBehaviour : public Component {
public:
    std::vector<Ref<Button>> addBtnListenerList;
    std::vector<std::unique_ptr<IEventInter>> EventList;
    bool isRegister = false;

    static inline int PressButtonCount = 0;
    static constexpr int PRESSMAXCOUNT = 20;

    void Awake() override;
    void OnEnable() override { RegisterEvent(); }
    void OnDisable() override { UnRegisterEvent(); }
    virtual void OnClick(const std::string& name);

    // One more button press; the 21st since the last advert request asks for
    // an interstitial advert.
    static void AddPressButtonCount();

    // Declares a handler; it is on the bus while this component is enabled
    // (from the next enable when declared while enabled).
    template <typename... Args> void RegEvent(EventEnum eventType, std::type_identity_t<std::function<void(Args...)>> fun) {
        EventList.push_back(std::make_unique<EventFunAdapter<Args...>>(eventType, std::move(fun)));
    }
    void RegisterEvent();
    void UnRegisterEvent();

    template <typename... Args> void Log(std::string_view, const Args&...) const {}
    template <typename... Args> void WarnLog(std::string_view message, const Args&... args) const {
        LogClass::WarnLog(Compose(message, {FormatArg(args)...}), ClassName(), NodeName());
    }
    template <typename... Args> void ErrLog(std::string_view message, const Args&... args) const {
        LogClass::ErrLog(Compose(message, {FormatArg(args)...}), ClassName(), NodeName());
    }

protected:
    // Adds the click listener of one button (OnClick, then the press count).
    void WireButton(Button* button);

private:
    static std::string Compose(std::string_view message, std::initializer_list<FormatArg> args);
    const std::string& ClassName() const;
    std::string NodeName() const { return node ? node->name : std::string(); }
};
