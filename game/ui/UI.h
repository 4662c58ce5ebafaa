#pragma once
// The window manager: a single-instance component on the UI root. It loads a
// window's template on first use, wraps it in a canvas of its own whose draw
// order follows the window's layer, shows and hides it, and hands out the
// window of a given type. Windows are addressed by type only; there is at most
// one window of each type, created once and never destroyed.
//
//   UI::Instance()->ShowForm<UIMessage>("Not much cash");
//   UI::Instance()->ShowForm<UIFail>(wave);
//   if (UIPlay* hud = UI::Instance()->GetForm<UIPlay>()) hud->ShowWave();
//
// A window type T derives from BaseUI and has `static std::string getPath()`
// giving its template path ("UI/UIPlay"). Layers below NORMALPLUS are drawn by
// the UI camera; NORMALPLUS and above are screen overlays on top of every camera.
//
// What draws over what, from the bottom:
//   NORMAL      the battle screen (UIPlay)
//   NORMALPLUS  what belongs to the battle: the tutorial's finger (UIGuide),
//               the flying gift, and the battle's announcements (UITip:
//               "Monsters incoming!", a boss wave). They sit under the popups;
//               the battle is held while a popup covers it, so an announcement
//               waits under the popup and plays out when it closes.
//   ADDITION    the popups: windows with a backdrop (panels, the hero window,
//               the wheel, the store, new arrow, victory, defeat). They form
//               one stack, in the order they were shown (a popup shown again
//               comes to the top). Only the top popup shows its backdrop: it
//               dims the battle and every popup beneath it, and takes the
//               touches, so a window opened from another reads as in front of
//               it under one dim. When the top popup has finished closing, the
//               one beneath gets its backdrop back.
//   TOP         the effect window (coin bursts, the wheel's finger) and loading
//   NOTICE      the toast (UIMessage): it answers the tap that raised it,
//               usually in a popup ("Not much cash"), so it shows over them.
#include "engine/math/Vector.h"
#include "game/core/SingletonMonoBehavior.h"
#include "game/core/TypeName.h"
#include "game/ui/BaseUI.h"
#include "game/ui/FormArgs.h"
#include "game/ui/IEffectInterface.h"
#include "game/ui/UICanvas.h"
#include "game/ui/UILayer.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Camera;
class Canvas;
class Transform;

class UI : public SingletonMonoBehavior<UI> {
public:
    static constexpr int UIWIDTH = 750;
    static constexpr int UIHEIGHT = 1334;

    std::map<std::string, Ref<UICanvas>> createDict; // every window created, by template path
    std::vector<Ref<UICanvas>> showUIList;           // shown windows, in the order first shown
    Ref<Camera> UICamera;
    Ref<Node> copyBg;                            // backdrop template; a plain one without it
    Vector2 canvasScaler;                        // reference resolution of every window canvas
    IEffectInterface* EffectInterface = nullptr; // the screen points coins fly to (the HUD)

    // When created: the UI camera, the node at the world origin, the reference size.
    void Init() override;
    void Update() override;

    // Creates the window if needed and leaves it hidden.
    template <typename T> UICanvas* CreateForm();
    // Creates the window if needed and shows it with the arguments (a list of
    // values of one type; texts given as literals become strings).
    template <typename T, typename... A> UICanvas* ShowForm(A&&... args) {
        return ShowFormWith<T>(FormArgs::Of(std::forward<A>(args)...));
    }
    template <typename T> UICanvas* ShowFormWith(const FormArgs& args);
    // Closes the window if it was ever created.
    template <typename T> void CloseForm();
    // The created window of type T, shown or not; none (with the error
    // "界面还没有初始化:{0}" when asked to log) when it was never created.
    template <typename T> T* GetForm(bool needShowErrLog = true);
    // Whether the window is shown (in the shown list).
    template <typename T> bool IsShown() const;

    // Closes every shown window except UIFPS and UIMessage, last shown first.
    void CloseAllForm();
    int GetShowFormCount() const { return static_cast<int>(showUIList.size()); }
    // Whether a shown window of the popup layers (NORMALPLUS and above) dims
    // the screen with a backdrop: the backdrop covers everything beneath it,
    // so nothing under it (the merge board) should take a touch that begins
    // while it is shown.
    bool IsBackdropShown() const;
    // The shown popups (windows with a backdrop on the overlay layers), from
    // the bottom of the stack to its top.
    std::vector<Ref<UICanvas>> popupStack;
    // The popup drawn on top (the only one whose backdrop shows), or none.
    UICanvas* TopPopup() const;
    // Drops the popups no longer shown and gives the backdrop to the top one
    // (called whenever a popup's canvas is shown or hidden).
    void RefreshPopups();

    void AddShowingForm(UICanvas* formNode);
    void RemoveShowingForm(UICanvas* formNode);
    // The UI camera draws nothing, or only the "UI" layer again.
    void HideCameraRenderer();
    void ShowCameraRenderer();

    // A world-space canvas "Canvas" on the "UI" layer under `parent`, drawn by
    // the world canvas's camera; with `needTouch` it takes pointer events.
    static Canvas* GenerateWorldCanvas(Transform* parent, bool needTouch);

    // The type names of the shown windows, in the order of showUIList
    // (reports, scripts and tests read it).
    std::vector<std::string> shown;
    const std::vector<std::string>& ShownWindowNames() const { return shown; }

    // ---- untyped core ----
    struct FormType {
        std::string path;
        const std::string* fullName;
        std::function<BaseUI*(Node*)> find; // the window component on a node
        std::function<void(Node*)> add;     // adds it
    };
    UICanvas* CreateForm(const FormType& type);
    UICanvas* ShowForm(const FormType& type, const FormArgs& args);
    void CloseForm(const std::string& path);
    UICanvas* Find(const std::string& path) const;

    // Builds a window canvas and a backdrop (exposed for tests).
    UICanvas* CreateCanvas(UILayer layer, const std::string& name);
    Node* CreateBg(Transform* parent);

private:
    template <typename T> static bool Describe(FormType& type);
    void CreateCamera(float depth, const std::string& name);
    static void LogNoPath();
    void RefreshShownNames();
};

template <typename T> bool UI::Describe(FormType& type) {
    if constexpr (requires { T::getPath(); }) {
        type.path = T::getPath();
        type.fullName = &FullTypeNameOf<T>();
        type.find = [](Node* n) -> BaseUI* { return n ? n->GetComponent<T>() : nullptr; };
        type.add = [](Node* n) { n->AddComponent<T>(); };
        return true;
    } else {
        LogNoPath();
        return false;
    }
}

template <typename T> UICanvas* UI::CreateForm() {
    FormType type;
    return Describe<T>(type) ? CreateForm(type) : nullptr;
}

template <typename T> UICanvas* UI::ShowFormWith(const FormArgs& args) {
    FormType type;
    return Describe<T>(type) ? ShowForm(type, args) : nullptr;
}

template <typename T> void UI::CloseForm() {
    if constexpr (requires { T::getPath(); })
        CloseForm(T::getPath());
    else
        LogNoPath();
}

template <typename T> T* UI::GetForm(bool needShowErrLog) {
    if constexpr (requires { T::getPath(); }) {
        UICanvas* canvas = Find(T::getPath());
        if (canvas && canvas->baseUI) return dynamic_cast<T*>(canvas->baseUI.get());
        if (needShowErrLog) ErrLog(Format("界面还没有初始化:{0}", FullTypeNameOf<T>()));
        return nullptr;
    } else {
        LogNoPath();
        return nullptr;
    }
}

template <typename T> bool UI::IsShown() const {
    if constexpr (requires { T::getPath(); }) {
        UICanvas* canvas = Find(T::getPath());
        if (!canvas) return false;
        for (const auto& shown : showUIList)
            if (shown.get() == canvas) return true;
        return false;
    } else {
        return false;
    }
}
