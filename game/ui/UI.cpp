/*
 * Creates, shows, stacks and closes windows, each wrapped in a canvas of its own. A typed call in
 * the header becomes a FormType; ShowForm looks the canvas up in createDict by template path,
 * creates it on a miss, records it in showUIList and, for a popup, in popupStack, then activates
 * the canvas and finally hands the arguments to the window. Closing is passed to the window
 * itself, while RemoveShowingForm and RefreshPopups keep the lists in step. Init has to run before
 * windows are created, since canvases below NORMALPLUS take their camera from it.
 */
#include "game/ui/UI.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistrar.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIFPS.h"
#include "game/ui/UIMessage.h"
#include "game/ui/WorldCanvas.h"

#include <algorithm>

REGISTER_COMPONENT(UI, copyBg);

void UI::Init() {
    transform->SetPosition(Vector3::zero());
    canvasScaler = Vector2(static_cast<float>(UIWIDTH), static_cast<float>(UIHEIGHT));
    CreateCamera(1.0f, "UICamera");
    // Windows answer pointers only through an event system; the UI root
    // carries one on its "EventSystem" node unless the scene has one.
    if (!EventSystem::current()) {
        Node* events = transform->Find("EventSystem") ? transform->Find("EventSystem")->node
                                                      : Node::Create("EventSystem", transform);
        if (!events->GetComponent<EventSystem>()) events->AddComponent<EventSystem>();
    }
}

void UI::CreateCamera(float depth, const std::string& name) {
    // One camera at most: a second call leaves the existing one as it is.
    if (UICamera) return;
    Node* n = Node::Create(name, transform);
    n->layer = LayerMask::NameToLayer("UI");
    n->transform->localPosition = Vector3(1000.0f, 1000.0f, 1000.0f);
    Camera* cam = n->AddComponent<Camera>();
    // Clears only depth, so the picture drawn by cameras of lower depth stays visible behind the
    // windows.
    cam->clearFlags = CameraClearFlags::Depth;
    cam->cullingMask = LayerMask::GetMask({"UI"});
    cam->orthographic = true;
    cam->farClipPlane = 250.0f;
    cam->depth = depth;
    UICamera = cam;
}

void UI::LogNoPath() {
    LogClass::ErrLog("没有找到静态方法:getPath 请先声明方法用于获取路径", "UI", "----------UI---------");
}

void UI::Update() {
    // The world-space canvas gets its canvas as soon as the start-up has made
    // its node, before anything is parented to it.
    if (!WorldCanvas::Current()) WorldCanvas::Ensure();
}

UICanvas* UI::Find(const std::string& path) const {
    auto it = createDict.find(path);
    return it == createDict.end() ? nullptr : it->second.get();
}

UICanvas* UI::CreateForm(const FormType& type) {
    if (UICanvas* existing = Find(type.path)) {
        Log("窗口已经创建 无需创建:" + *type.fullName);
        return existing;
    }
    Node* prefab = Resources::Load<Node>(type.path);
    if (!prefab) {
        ErrLog("创建界面发生错误 地址不存在预制体:" + type.path);
        return nullptr;
    }
    // The component is looked for on the template first, because its layer decides the canvas,
    // which must exist before the window can be instantiated under it.
    BaseUI* onTemplate = type.find(prefab);
    if (!onTemplate) {
        WarnLog("预制件没有绑定组件：" + *type.fullName + " 自动添加组件");
        // Added to the loaded template itself, so the instance made below carries the component
        // too.
        type.add(prefab);
        onTemplate = type.find(prefab);
    }
    UICanvas* uiCanvas =
        CreateCanvas(onTemplate ? onTemplate->layer : UILayer::NONE, prefab->name + "_Canvas");
    Node* windowNode = Instantiate(prefab, uiCanvas->transform, false);
    BaseUI* window = type.find(windowNode);
    if (window && window->isShowBg) {
        Node* bg = CreateBg(uiCanvas->transform);
        // Siblings draw in order, so being first puts the backdrop behind the window.
        bg->transform->SetAsFirstSibling();
        uiCanvas->bg = bg;
    }
    uiCanvas->baseUI = window;
    if (window) window->uiCanvas = uiCanvas;
    uiCanvas->ShowActive(false);
    // A missing template returns before this point and leaves no entry, so the next call tries to
    // load it again.
    createDict[type.path] = uiCanvas;
    return uiCanvas;
}

UICanvas* UI::CreateCanvas(UILayer layer, const std::string& name) {
    Node* n = Node::Create(name.empty() ? "Canvas" : name, transform);
    n->layer = LayerMask::NameToLayer("UI");
    n->AddComponent<RectTransform>();
    Canvas* canvas = n->AddComponent<Canvas>();
    const int order = static_cast<int>(layer);
    // The layer's number doubles as the sorting order. Below NORMALPLUS the UI camera draws the
    // canvas; from there on it overlays the screen and needs no camera.
    if (order < static_cast<int>(UILayer::NORMALPLUS)) {
        canvas->renderMode = RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = UICamera;
    } else {
        canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    }
    canvas->sortingOrder = order;
    CanvasScaler* scaler = n->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // A zero size means Init has not set it, so the constants, 750 by 1334, stand in.
    scaler->referenceResolution = (canvasScaler.x == 0.0f && canvasScaler.y == 0.0f)
                                      ? Vector2(static_cast<float>(UIWIDTH), static_cast<float>(UIHEIGHT))
                                      : canvasScaler;
    GraphicRaycaster* raycaster = n->AddComponent<GraphicRaycaster>();
    UICanvas* uiCanvas = n->AddComponent<UICanvas>();
    uiCanvas->canvas = canvas;
    uiCanvas->graphicRaycaster = raycaster;
    uiCanvas->layer = layer;
    return uiCanvas;
}

Node* UI::CreateBg(Transform* parent) {
    if (copyBg) return Instantiate(copyBg.get(), parent, false);
    Node* bg = Node::Create("bg", parent);
    bg->layer = LayerMask::NameToLayer("UI");
    RectTransform* rt = bg->AddComponent<RectTransform>();
    // Anchors at opposite corners with no size delta stretch the backdrop over the whole parent,
    // whatever its size.
    rt->anchorMin = Vector2(0, 0);
    rt->anchorMax = Vector2(1, 1);
    rt->sizeDelta = Vector2(0, 0);
    rt->anchoredPosition = Vector2(0, 0);
    rt->localPosition = Vector3::zero();
    rt->localScale = Vector3::one();
    Image* image = bg->AddComponent<Image>();
    image->color = Color(0.0f, 0.0f, 0.0f, 0.7f);
    return bg;
}

// Returns null only when the window cannot be created. Showing a window that is already shown
// keeps its place in showUIList but still passes it the new arguments.
UICanvas* UI::ShowForm(const FormType& type, const FormArgs& args) {
    UICanvas* canvas = Find(type.path);
    if (!canvas) canvas = CreateForm(type);
    if (!canvas) return nullptr;
    AddShowingForm(canvas);
    // A popup needs both a backdrop and an overlay layer; a window with just one of the two never
    // enters the stack.
    const bool popup = canvas->bg && canvas->layer >= UILayer::NORMALPLUS;
    if (popup) {
        // A popup shown again (even while closing) comes to the top of the stack.
        auto it = std::find_if(popupStack.begin(), popupStack.end(),
                               [canvas](const Ref<UICanvas>& c) { return c.get() == canvas; });
        if (it != popupStack.end()) {
            popupStack.erase(it);
            if (canvas->isShow) canvas->BringToFront();
        }
        popupStack.emplace_back(canvas);
    }
    // The canvas is activated before the window's own ShowForm, so the window starts its opening
    // on a canvas already switched on.
    canvas->ShowActive(true);
    if (BaseUI* window = canvas->baseUI.get()) window->ShowForm(args);
    return canvas;
}

void UI::CloseForm(const std::string& path) {
    UICanvas* canvas = Find(path);
    if (!canvas) return;
    if (BaseUI* window = canvas->baseUI.get())
        window->CloseForm();
    else
        ErrLog("没有找到画布节点");
}

void UI::CloseAllForm() {
    // Loops over a copy, so that closing a window can change showUIList without upsetting the
    // iteration.
    std::vector<Ref<UICanvas>> shown = showUIList;
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        UICanvas* canvas = it->get();
        if (!canvas || !canvas->baseUI) continue;
        BaseUI* window = canvas->baseUI.get();
        if (dynamic_cast<UIFPS*>(window) || dynamic_cast<UIMessage*>(window)) continue;
        window->CloseForm();
    }
}

bool UI::IsBackdropShown() const {
    for (const auto& c : showUIList)
        if (c && c->bg && c->isShow && c->layer >= UILayer::NORMALPLUS) return true;
    return false;
}

UICanvas* UI::TopPopup() const {
    // The last shown of the highest layer: canvases of one layer draw in the
    // order they were shown.
    UICanvas* top = nullptr;
    // The >= lets a later popup win a tie: with layers low, high, high, low in the stack, the
    // third is the top one.
    for (const auto& c : popupStack)
        if (c && c->isShow && (!top || c->layer >= top->layer)) top = c.get();
    return top;
}

void UI::RefreshPopups() {
    popupStack.erase(std::remove_if(popupStack.begin(), popupStack.end(),
                                    [](const Ref<UICanvas>& c) { return !c || !c->isShow; }),
                     popupStack.end());
    UICanvas* top = TopPopup();
    // The comparison with activeSelf leaves backdrops that are already right alone, so SetActive
    // runs only on a change.
    for (const auto& c : popupStack)
        if (Node* bg = c->bg.get(); bg && bg->activeSelf() != (c.get() == top)) bg->SetActive(c.get() == top);
}

// A window shown again keeps its first position here, whereas popupStack moves it to the end.
void UI::AddShowingForm(UICanvas* formNode) {
    for (const auto& c : showUIList)
        if (c.get() == formNode) return;
    showUIList.emplace_back(formNode);
    RefreshShownNames();
}

// Also sweeps out empty references; a canvas that is not in the list is no error.
void UI::RemoveShowingForm(UICanvas* formNode) {
    showUIList.erase(std::remove_if(showUIList.begin(), showUIList.end(),
                                    [formNode](const Ref<UICanvas>& c) { return !c || c.get() == formNode; }),
                     showUIList.end());
    RefreshShownNames();
}

// Affects only canvases drawn by the UI camera; overlays from NORMALPLUS up remain on screen.
void UI::HideCameraRenderer() {
    if (UICamera) UICamera->cullingMask = 0;
}

void UI::ShowCameraRenderer() {
    if (UICamera) UICamera->cullingMask = LayerMask::GetMask({"UI"});
}

Canvas* UI::GenerateWorldCanvas(Transform* parent, bool needTouch) {
    Node* n = Node::Create("Canvas", parent);
    n->layer = LayerMask::NameToLayer("UI");
    RectTransform* rt = n->AddComponent<RectTransform>();
    rt->localPosition = Vector3::zero();
    rt->localRotation = Quaternion::identity();
    Canvas* canvas = n->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    if (WorldCanvas* world = WorldCanvas::Current()) canvas->worldCamera = world->ShowCamera;
    if (needTouch) n->AddComponent<GraphicRaycaster>();
    return canvas;
}

// Rebuilt from scratch whenever a window is added or removed, so the names follow the order of
// showUIList. Entries without a window are skipped, which can make this list shorter than
// GetShowFormCount says. The typeid of the object itself gives the derived window type, not
// BaseUI.
void UI::RefreshShownNames() {
    shown.clear();
    for (const auto& c : showUIList)
        if (c && c->baseUI) shown.push_back(SimpleTypeName(typeid(*c->baseUI.get())));
}
