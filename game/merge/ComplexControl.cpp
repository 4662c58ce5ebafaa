/*
 * Runs the merge board: it shows the arrows through a camera of its own on ModelContainer, turns
 * touches into moves, swaps and merges, and keeps the models in step with the seat levels.
 * Positions pass from a screen point or a cell's pivot into the plane of ModelContainer, and from
 * there through GetTouchCameraPos into the space of ArrowParent. Start builds the camera, anchors,
 * seats and effects in that order; Update then mends the layout when it changes and syncs the
 * seats. TouchItem marks the dragged seat, which Update and ReplaceSeatModels treat apart from the
 * others.
 */
#include "game/merge/ComplexControl.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Format.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/battle/BuffManager.h"
#include "game/battle/CameraIndependent.h"
#include "game/battle/ShootManager.h"
#include "game/config/ArrowConfig.h"
#include "game/config/ConfigManager.h"
#include "game/core/BigNumber.h"
#include "game/core/EventManager.h"
#include "game/core/GameStateMgr.h"
#include "game/core/SystemManager.h"
#include "game/economy/AdManager.h"
#include "game/economy/PlayerManager.h"
#include "game/guide/ComplexGuideManager.h"
#include "game/guide/GuideManager.h"
#include "game/merge/ArrowComponent.h"
#include "game/merge/BoardEffects.h"
#include "game/merge/ComplexSeatView.h"
#include "game/services/SoundManager.h"
#include "game/ui/UI.h"
#include "game/ui/UIPlayHero_Child.h"
#include "game/ui/WorldCanvas.h"
#include "game/world/ClientInfo.h"
#include "game/world/ComplexSeatInfo.h"
#include "game/world/HeroInfo.h"
#include "game/world/WorldManager.h"

#include <map>

REGISTER_COMPONENT(ComplexControl, addBtnListenerList, hecheng, ModelContainer, progress, lb_count,
                   lb_costgold, btn_gold, btn_Create, btn_ad, CanTouch);

namespace {
ClientInfo* Base() {
    return WorldManager::Instance()->GetClientInfo();
}

// The world position of a node's pivot, with the UI layout resolved.
Vector3 WorldPivot(const Node* n) {
    if (!n) return Vector3::zero();
    if (auto* rt = ComponentCast<RectTransform>(n->transform))
        return rt->ResolvedLocalToWorld().MultiplyPoint3x4(Vector3::zero());
    return n->transform->position();
}

// The size is in the rect's own units, without scale. Anything that is not a RectTransform gives
// zero, and Hit then accepts only the exact pivot point.
Vector2 OwnSize(const Node* n) {
    if (auto* rt = n ? ComponentCast<RectTransform>(n->transform) : nullptr) return rt->rect().size();
    return Vector2::zero();
}
} // namespace

ComplexControl::ComplexControl() = default;
ComplexControl::~ComplexControl() = default;

void ComplexControl::Awake() {
    BaseMonBehaviour::Awake();
    if (ModelContainer) {
        ModelContainer->node->SetActive(true);
        // This rect is the touch plane in which hits, drags and anchors are measured. Without it
        // ScreenToTouchPlane fails and no drag can begin.
        touchRectTransform = ModelContainer->rectTransform();
    }
    HeroChildList.clear();
    // The order found here is the hero order used everywhere below: index 0 is hero 1 in
    // ShowHeroInfo, and the lights of BoardEffects follow the same indices.
    for (UIPlayHero_Child* child : node->GetComponentsInChildren<UIPlayHero_Child>(true))
        HeroChildList.emplace_back(child);
    if (!ArrowParent) {
        ArrowParent = Node::Create("ArrowParent", transform);
        ArrowParent->layer = LayerMask::NameToLayer("UI");
    }
    RegEvent<Vector3>(EventEnum::TouchStart, [this](Vector3 p) { OnTouchStartWithOutUI(p); });
    RegEvent<Vector3>(EventEnum::TouchMove, [this](Vector3 p) { OnTouchMoveWithOutUI(p); });
    RegEvent<Vector3>(EventEnum::TouchEnd, [this](Vector3 p) { OnTouchEndWithOutUI(p); });
    RegEvent<>(EventEnum::UpCreateArrowValue, [this] { OnUpCreateArrowValue(); });
    RegEvent<>(EventEnum::Factory_UnlockPlant, [this] { OnFactory_UnlockPlant(); });
    if (!effects) effects = node->AddComponent<BoardEffects>();
}

void ComplexControl::Start() {
    WorldCanvas::Ensure(); // the arrows' level labels are drawn on it
    if (ArrowConfig* arrows = ConfigManager::GetConfig<ArrowConfig>())
        arrows->SetAllParent(ArrowParent ? ArrowParent->transform : nullptr);
    // The order matters. InitCell refreshes the touch plane and sets up the camera that the anchor
    // positions are worked out from, InitData puts the seats on those anchors, and Setup reads the
    // number of seats, which is known only after InitData.
    InitCell();
    InitArrowPos();
    InitHeroPos();
    InitData();
    if (effects) effects->Setup(this);
    WorldManager* world = WorldManager::Instance();
    // The guides below are registered only in the first world.
    if (world->CurrentWorldID() != 1) return;
    if (GuideManager* guide = world->guideManager())
        for (GuideType step : {GuideType::AddArrow, GuideType::AddHeroArrow, GuideType::ReplaceArrow,
                               GuideType::LevelUpHero})
            guide->SetGuideInterfaceInfo(step, this);
    if (ComplexGuideManager* guide = world->complexGuideManager()) {
        guide->SetGuideInterfaceInfo(ComplexGuideType::Complex, this);
        guide->SetGuideLeadInInfo(ComplexGuideType::Complex, this);
    }
}

void ComplexControl::OnDestroy() {
    // Current() may give null, and then there are no guides left to withdraw from.
    WorldManager* world = WorldManager::Current();
    if (!world) return;
    if (GuideManager* guide = world->guideManager())
        guide->RemoveGuideInterfaceInfo(this);
    if (ComplexGuideManager* guide = world->complexGuideManager()) {
        guide->RemoveGuideInterfaceInfo(this);
        guide->RemoveGuideLeadInInfo(this);
    }
}

void ComplexControl::EnsureSeats() {
    ClientInfo* base = Base();
    // The views are rebuilt only when the number of seats differs. A rebuild destroys the old
    // views, so the count must stay the same while TouchItem or the merge routine holds a pointer
    // to one.
    if (!base || seats.size() == base->posInfoList.size()) return;
    seats.clear();
    for (const auto& seat : base->posInfoList)
        seats.push_back(std::make_unique<ComplexSeatView>(seat.get()));
}

// An index out of range gives null, so the -1 of a failed FindSeatHit can be passed straight in.
ComplexSeatView* ComplexControl::Seat(int index) const {
    return index >= 0 && index < static_cast<int>(seats.size()) ? seats[index].get() : nullptr;
}

Node* ComplexControl::SeatRect(int index) const {
    if (!hecheng || index < 0 || index >= hecheng->childCount()) return nullptr;
    // Cell i is the i-th child of hecheng, so the order of the children has to follow posInfoList.
    return hecheng->GetChild(index)->node;
}

Node* ComplexControl::HeroRect(int index) const {
    if (index < 0 || index >= static_cast<int>(HeroChildList.size()) || !HeroChildList[index]) return nullptr;
    return HeroChildList[index]->node;
}

Node* ComplexControl::MakeAnchor(const std::string& name) {
    // Under ArrowParent an anchor's local position is a position in the board camera's space,
    // which is what GetTouchCameraPos returns.
    Node* anchor = Node::Create(name, ArrowParent ? ArrowParent->transform : transform);
    anchor->layer = ArrowParent ? ArrowParent->layer : 0;
    return anchor;
}

void ComplexControl::InitCell() {
    if (!touchRectTransform) return;
    RefreshTouchPlane();
    Rect r = touchRectTransform->rect();
    float w = r.width, h = r.height;
    // The texture keeps the proportions of the rect, so a rect half as high as wide gets half of
    // TextureWidth as its height. The height is at least 1, and a rect without width gets a
    // square.
    int textureHeight = w > 0.0f ? static_cast<int>(h / w * TextureWidth) : TextureWidth;
    if (textureHeight < 1) textureHeight = 1;
    ShootManager* shoot = ShootManager::Instance();
    // The first call makes the camera; later calls only resize its picture, so the anchors and
    // arrows under it stay.
    if (!cell) {
        cell = shoot->GetCameraIndependent(TextureWidth, textureHeight);
        if (CameraIndependent* camera = cell.get()) {
            camera->SetOrthographicSize(CameraSize);
            if (Camera* cam = camera->Camera()) {
                // Transparent where there is no arrow, so the board's cells show
                // through; only the "UI" layer, which the arrows and their labels
                // are on, so no effect of the battlefield reaches the picture.
                cam->backgroundColor = Color(0.0f, 0.0f, 0.0f, 0.0f);
                cam->cullingMask = LayerMask::GetMask({"UI"});
            }
        }
    } else {
        shoot->SetRenderSize(TextureWidth, textureHeight, cell.get());
    }
    if (CameraIndependent* camera = cell.get()) {
        if (ArrowParent) {
            // With no offset or rotation of its own, ArrowParent's local space is the camera's
            // space. GetTouchCameraPos depends on this.
            ArrowParent->transform->SetParent(camera->transform, false);
            ArrowParent->transform->localPosition = Vector3::zero();
            ArrowParent->transform->localRotation = Quaternion::identity();
        }
        // Assigned after a resize as well, so ModelContainer shows whatever texture the camera
        // draws into now.
        if (ModelContainer) ModelContainer->texture = camera->RenderTexture();
    }
    // Update compares the rect with these two values to notice a change of size.
    initWidth = w;
    initHeight = h;
}

void ComplexControl::InitArrowPos() {
    ClientInfo* base = Base();
    if (!base) return;
    for (size_t i = 0; i < base->posInfoList.size(); ++i) {
        // Only missing anchors are made, while all of them are placed again, so this can run after
        // every change of layout.
        if (ArrowPosParentList.size() <= i)
            ArrowPosParentList.emplace_back(MakeAnchor(Format("arrowPos_{0}", static_cast<int>(i))));
        if (Node* anchor = ArrowPosParentList[i].get())
            anchor->transform->localPosition =
                GetTouchCameraPos(PivotInTouchPlane(SeatRect(static_cast<int>(i))));
    }
}

void ComplexControl::InitHeroPos() {
    for (size_t i = 0; i < HeroChildList.size(); ++i) {
        if (HeroArrowPosParentList.size() <= i)
            HeroArrowPosParentList.emplace_back(MakeAnchor(Format("hero_arrowPos_{0}", static_cast<int>(i))));
    }
    // The anchors are placed first, because ShowHeroInfo hands them to the slots.
    ReplaceHeroAnchors();
    ShowHeroInfo();
}

// Gathers what the placing of the hero anchors is worked out from, so Update can tell by one
// comparison whether they have to move. Without a render texture the aspect counts as 0, and the
// key changes once there is one.
ComplexControl::AnchorKey ComplexControl::AnchorsKey() const {
    AnchorKey key;
    for (int i = 0; i < 16; ++i) key.m[i] = worldToTouch_.m[i];
    if (touchRectTransform) {
        Rect r = touchRectTransform->rect();
        key.width = r.width;
        key.height = r.height;
    }
    Camera* camera = cell ? cell->Camera() : nullptr;
    key.aspect = camera && camera->targetTexture ? camera->aspect() : 0.0f;
    key.screenWidth = Screen::width();
    key.screenHeight = Screen::height();
    key.heroes = HeroChildList.size();
    return key;
}

void ComplexControl::ReplaceHeroAnchors() {
    // The key is stored with the placing it belongs to, so Update does not repeat the work until
    // some part of it changes.
    anchorsKey_ = AnchorsKey();
    anchorsPlaced_ = true;
    for (size_t i = 0; i < HeroArrowPosParentList.size() && i < HeroChildList.size(); ++i)
        if (Node* anchor = HeroArrowPosParentList[i].get())
            anchor->transform->localPosition =
                GetTouchCameraPos(PivotInTouchPlane(HeroRect(static_cast<int>(i))));
}

void ComplexControl::InitData() {
    EnsureSeats();
    for (size_t i = 0; i < seats.size(); ++i) {
        // Covers seats for which InitArrowPos made no anchor, since every seat needs one before
        // CreateArrow.
        if (ArrowPosParentList.size() <= i) {
            ArrowPosParentList.emplace_back(MakeAnchor(Format("arrowPos_{0}", static_cast<int>(i))));
            ArrowPosParentList[i]->transform->localPosition =
                GetTouchCameraPos(PivotInTouchPlane(SeatRect(static_cast<int>(i))));
        }
        seats[i]->obj = ArrowPosParentList[i];
        seats[i]->CreateArrow();
    }
}

void ComplexControl::ShowHeroInfo() {
    ClientInfo* base = Base();
    if (!base) return;
    for (size_t i = 0; i < HeroChildList.size(); ++i) {
        UIPlayHero_Child* slot = HeroChildList[i].get();
        if (!slot) continue;
        Node* anchor = i < HeroArrowPosParentList.size() ? HeroArrowPosParentList[i].get() : nullptr;
        // Hero numbers start at 1 and slots at 0, so slot 0 shows hero 1.
        slot->RefreshInfo(base->GetHeroInfo(static_cast<int>(i) + 1), anchor);
    }
}

Vector3 ComplexControl::GetTouchCameraPos(Vector2 uiPos) const {
    float w = touchRectTransform ? touchRectTransform->rect().width : 0.0f;
    float h = touchRectTransform ? touchRectTransform->rect().height : 0.0f;
    // Before the layout has a size the division is impossible, so the point falls on the camera's
    // axis.
    if (w <= 0.0f || h <= 0.0f) return Vector3(0.0f, 0.0f, ModelDistance);
    float aspect = 1.0f;
    Camera* camera = cell ? cell->Camera() : nullptr;
    // The aspect of the real texture is preferred; the other branch works out the same ratio from
    // the rect, with the height cut to a whole pixel as in InitCell.
    if (camera && camera->targetTexture)
        aspect = camera->aspect();
    else
        aspect = static_cast<float>(TextureWidth) /
                 static_cast<float>(std::max(1, static_cast<int>(h / w * TextureWidth)));
    // Maps the rect onto the camera's view: (0, 0) is the middle, x = w / 2 gives CameraSize *
    // aspect and y = h / 2 gives CameraSize, the view's right and upper edges.
    return Vector3(uiPos.x / w * (2.0f * CameraSize * aspect), uiPos.y / h * 2.0f * CameraSize,
                   ModelDistance);
}

Camera* ComplexControl::UICameraForTouch() const {
    // The canvas decides which camera is used, even when it answers with none; the shared UI
    // camera serves only when there is no canvas.
    if (Canvas* canvas = ModelContainer ? ModelContainer->canvas() : nullptr) return canvas->eventCamera();
    UI* ui = UI::Current();
    return ui ? ui->UICamera.get() : nullptr;
}

bool ComplexControl::ScreenToTouchPlane(Vector2 screenPoint, Vector2& local) const {
    if (!touchRectTransform) return false;
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(touchRectTransform.get(), screenPoint,
                                                                    UICameraForTouch(), local);
}

void ComplexControl::RefreshTouchPlane() {
    // PivotInTouchPlane and Hit read this stored matrix, so it has to be refreshed before a round
    // of hit tests. The touch handlers and Update each do so.
    if (touchRectTransform) worldToTouch_ = touchRectTransform->ResolvedLocalToWorld().inverse();
}

Vector2 ComplexControl::PivotInTouchPlane(const Node* rect) const {
    if (!rect || !touchRectTransform) return Vector2::zero();
    return worldToTouch_.MultiplyPoint3x4(WorldPivot(rect));
}

// The pivot is taken as the centre of the rect, and the edges count as inside: a pivot at (100,
// 50) with a size of 80 by 60 covers x from 60 to 140 and y from 20 to 80.
bool ComplexControl::Hit(const Node* rect, Vector2 p) const {
    if (!rect) return false;
    Vector2 c = PivotInTouchPlane(rect);
    Vector2 size = OwnSize(rect);
    return c.x - size.x / 2 <= p.x && p.x <= c.x + size.x / 2 && c.y - size.y / 2 <= p.y &&
           p.y <= c.y + size.y / 2;
}

int ComplexControl::FindSeatHit(Vector2 p) const {
    // The first match wins, so a point on the shared edge of two cells belongs to the lower index.
    for (int i = 0; i < static_cast<int>(seats.size()); ++i)
        if (Hit(SeatRect(i), p)) return i;
    return -1;
}

int ComplexControl::FindHeroHit(Vector2 p, bool unlockedOnly) const {
    for (int i = 0; i < static_cast<int>(HeroChildList.size()); ++i) {
        UIPlayHero_Child* slot = HeroChildList[i].get();
        if (!slot) continue;
        // A slot without hero info counts as locked, which lets a caller that asks for unlocked
        // slots use heroInfo without a null check.
        if (unlockedOnly && !(slot->heroInfo && slot->heroInfo->IsUnlock())) continue;
        if (Hit(slot->node, p)) return i;
    }
    return -1;
}

Vector3 ComplexControl::ScreenPointOf(const Node* rect) const {
    if (!rect) return Vector3::zero();
    Vector3 world = WorldPivot(rect);
    Camera* cam = UICameraForTouch();
    // Without a camera the world position is used as the screen position.
    Vector3 s = cam ? cam->WorldToScreenPoint(world) : world;
    return Vector3(s.x, s.y, 0.0f);
}

void ComplexControl::SyncSeat(ComplexSeatView* seat) {
    // SyncModel's answer decides whether the puff is shown, so syncing a seat that is already in
    // step stays silent.
    if (seat->SyncModel() && effects && seat->ArrowComponent) effects->Appear(seat->ArrowComponent.get());
}

void ComplexControl::Vibrate() const {
    SystemManager::Instance()->PlayVibrate(HapticTypes::LightImpact);
}

void ComplexControl::Update() {
    if (GameStateMgr::Instance()->CurState() != GameState::Battle) return;
    ClientInfo* base = Base();
    if (!base) return;
    EnsureSeats();
    if (touchRectTransform) {
        Rect r = touchRectTransform->rect();
        if (r.width != initWidth || r.height != initHeight) {
            // InitCell goes first because the anchors need its new plane and aspect. The models
            // come last, as they are placed from the moved seat anchors.
            InitCell();
            InitHeroPos();
            InitArrowPos();
            // The models are not children of their anchors: left alone they
            // would stand off their seats after the window changes shape.
            ReplaceSeatModels();
        }
    }
    RefreshTouchPlane();
    // The hero anchors can go stale without a change of the rect's size, for example when the
    // plane itself moves, so they have their own check every frame.
    if (AnchorKey key = AnchorsKey(); !anchorsPlaced_ || !(key == anchorsKey_)) ReplaceHeroAnchors();
    // The level is the truth: creations made by the base itself (the create
    // button, rewards) show up here.
    for (auto& seat : seats) {
        // The dragged arrow is away from its seat on purpose; the touch handlers look after it
        // until the drop.
        if (seat.get() == TouchItem) continue;
        if (!seat->obj) continue;
        SyncSeat(seat.get());
    }
    RefreshButtons(base);

    if (Buff::BuffManager::Instance()->CheckBuffIsActive(BuffType::AutoCollect)) {
        // The handle shows that the routine is running, so each is started once and not again on
        // every frame with the buff.
        if (!createArrow) createArrow = StartRoutine(AutoCreateArrow(), "AutoCreateArrow");
        if (!complex) complex = StartRoutine(AutoComplex(), "AutoComplex");
    } else {
        if (createArrow) StopRoutine(createArrow);
        if (complex) StopRoutine(complex);
        createArrow = {};
        complex = {};
    }
}

void ComplexControl::ReplaceSeatModels() {
    for (auto& seat : seats) {
        // Seats without an arrow need nothing here, as their anchors have already been moved.
        ArrowComponent* model = seat->ArrowComponent.get();
        if (!model) continue;
        if (seat.get() == TouchItem)
            model->SetInitPos(seat->ArrowInitPos(), Vector3::one(), true); // new home; the finger keeps it
        else
            seat->CreateArrow();
    }
}

void ComplexControl::OnDisable() {
    BaseMonBehaviour::OnDisable();
    // With the handles emptied, Update starts the routines again once the board is back and the
    // buff still holds.
    createArrow = {};
    complex = {};
}

void ComplexControl::RefreshButtons(ClientInfo* base) {
    const int n = base->CurrentCount();
    // The text is built only when the number changes, not on every frame.
    if (lb_count && n != shownCount_) {
        lb_count->text = Format("{0}/{1}", n, ClientInfo::maxCount);
        shownCount_ = n;
    }
    // With the store full no new arrow is on its way, so the bar stays full instead of following
    // the time.
    const float fill = n >= ClientInfo::maxCount ? 1.0f : base->CurrentCreateTime / ClientInfo::CreateTimes;
    if (progress) progress->fillAmount = fill;
    // With no stored arrows left, creating one costs gold, so the price and the ad button appear
    // and the create button depends on what the player has.
    if (n <= 0) {
        if (btn_ad) btn_ad->SetActive(AdManager::IsRewardADReady());
        double cost = base->CostGoldArrowCreateInfo->GetLevelUpCost();
        bool affordable = PlayerInfo::PlayerManager::Instance()->GoldInterface()->CheckEnoughCount(
            PrizeType::Gold, cost, false);
        if (btn_Create) btn_Create->interactable = affordable;
        if (CanTouch) CanTouch->SetActive(!affordable);
        if (btn_gold) btn_gold->node->SetActive(true);
        // The last price is remembered while the label is hidden, so its text is rebuilt only if
        // the price has changed by the time it is shown again.
        if (lb_costgold && cost != shownCost_) {
            lb_costgold->text = MathSelf::BigNumber(cost).ToValue(false);
            shownCost_ = cost;
        }
    } else {
        if (btn_Create) btn_Create->interactable = true;
        if (btn_gold) btn_gold->node->SetActive(false);
        if (btn_ad) btn_ad->SetActive(false);
    }
}

void ComplexControl::OnClick(const std::string& name) {
    // Both buttons do the same thing; CreateArrowID reports whether an arrow was made, and nothing
    // is played when it was not.
    if (name == "btn_Create" || name == "btn_gold") {
        ClientInfo* base = Base();
        if (base && base->CreateArrowID()) {
            Vibrate();
            SoundManager::Instance()->PlayerSoundName("Create");
            // Syncing here shows the new arrow at once instead of on the next Update.
            for (auto& seat : seats)
                if (seat->obj) SyncSeat(seat.get());
        }
    } else if (name == "btn_ad") {
        AdManager::ShowRewardAd(AdWatchType::AddItem, [] {
            // The base is looked up again when the reward comes, as the one from the time of the
            // click may be gone by then.
            if (ClientInfo* base = Base()) base->AddLeftCountArrow(10);
        });
    } else {
        BaseMonBehaviour::OnClick(name);
    }
}

void ComplexControl::OnUpCreateArrowValue() {
    for (auto& seat : seats)
        seat->CheckArrow();
}

void ComplexControl::OnFactory_UnlockPlant() {
    ShowHeroInfo();
}

void ComplexControl::OnTouchStartWithOutUI(Vector3 touchPos) {
    // A popup's backdrop lies over the board: a touch that begins on it
    // belongs to the popup (its buttons, its close button over the seats).
    if (UI* ui = UI::Current(); ui && ui->IsBackdropShown()) return;
    RefreshTouchPlane();
    Vector2 p;
    if (!ScreenToTouchPlane(touchPos, p)) return;
    int index = FindSeatHit(p);
    ComplexSeatView* seat = Seat(index);
    // A drag needs a seat under the finger, an arrow level on it and a model to move; otherwise
    // TouchItem is left as it was.
    if (!seat || seat->IsNullPos() || !seat->ArrowComponent) return;
    TouchItem = seat;
    Vector2 c = PivotInTouchPlane(SeatRect(index));
    // Keeps the arrow from jumping to the finger: with the cell's pivot at (100, 50) and the touch
    // at (110, 45) the offset is (-10, 5), and each move adds it to the finger's position.
    distancePos = Vector2(c.x - p.x, c.y - p.y);
    // The dragged arrow's badge covers the badges it passes over.
    seat->ArrowComponent->BringLabelToFront();
    if (effects) effects->ShowDropTargets(index);
    Vibrate();
    for (auto& slot : HeroChildList)
        if (slot) slot->ShowChangEffect(seat->ArrowLevel());
}

void ComplexControl::OnTouchMoveWithOutUI(Vector3 touchPos) {
    RefreshTouchPlane();
    if (!TouchItem) return;
    ArrowComponent* model = TouchItem->ArrowComponent.get();
    // The arrow can disappear during the drag. Clearing TouchItem ends the drag here, and the
    // touch end that follows then does nothing.
    if (!model || !model->node->activeInHierarchy()) {
        TouchItem = nullptr;
        if (effects) effects->HideDropTargets();
        return;
    }
    Vector2 p;
    if (!ScreenToTouchPlane(touchPos, p)) return;
    Vector3 local = GetTouchCameraPos(p + distancePos);
    // The position was worked out in ArrowParent's space, so it is turned into world space before
    // it is set.
    model->transform->SetPosition(ArrowParent ? ArrowParent->transform->TransformPoint(local) : local);
    const int level = TouchItem->ArrowLevel();
    for (int i = 0; i < static_cast<int>(seats.size()); ++i) {
        ComplexSeatView* seat = seats[i].get();
        if (seat->IsNullPos()) continue;
        // The finger decides the target here, not the middle of the arrow, just as it does at the
        // drop.
        if (seat != TouchItem && seat->ArrowLevel() == level && Hit(SeatRect(i), p))
            seat->ShowCanComplex();
        else
            seat->ShowNormal();
    }
}

void ComplexControl::OnTouchEndWithOutUI(Vector3 touchPos) {
    RefreshTouchPlane();
    ComplexSeatView* dragged = TouchItem;
    // Cleared before any of the early returns, so the seat goes back to the normal syncing however
    // the drop ends.
    TouchItem = nullptr;
    if (!dragged) return;
    if (effects) effects->HideDropTargets();
    ArrowComponent* model = dragged->ArrowComponent.get();
    if (!model || !model->node->activeInHierarchy()) return;
    for (auto& seat : seats)
        seat->ShowNormal();
    for (auto& slot : HeroChildList)
        if (slot) slot->HideChangEffect();

    // Read before any exchange, since the swaps below change what the dragged seat holds.
    const int level = dragged->ArrowLevel();
    int targetSeat = -1, targetHero = -1;
    Vector2 p;
    if (ScreenToTouchPlane(touchPos, p)) {
        targetSeat = FindSeatHit(p);
        targetHero = FindHeroHit(p, true);
    }

    // A hero slot is tried before a seat, so it wins where both lie under the finger.
    if (targetHero >= 0) {
        UIPlayHero_Child* slot = HeroChildList[targetHero].get();
        HeroInfo* hero = slot->heroInfo;
        // Any other level is swapped, a lower one too, although the lights only mark heroes that
        // would rise. With a 5 dropped on a hero holding 3, the hero takes the 5 and the seat
        // receives the 3.
        if (hero->ArrowID() != level) {
            hero->SetArrowID(level);
            SoundManager::Instance()->PlayerSoundName("Equip");
            // Taken while the slot still holds its old arrow; it is null when the hero had none.
            ArrowComponent* fromHero = slot->arrowComponent.get();
            dragged->ExchangeItem(fromHero);
            slot->ExchangeItem(model);
            dragged->CheckArrow();
            if (effects) effects->Arm(slot->arrowComponent.get(), targetHero);
        } else if (slot->LevelUpArrow()) {
            SoundManager::Instance()->PlayerSoundName("Merge");
            dragged->ClearItem();
            if (effects) effects->MergeIntoHero(slot->arrowComponent.get(), targetHero);
        } else {
            model->RefreshItemPos();
        }
        Vibrate();
        return;
    }

    ComplexSeatView* target = Seat(targetSeat);
    // A drop outside the cells or on the arrow's own cell sends it back to its seat.
    if (!target || target == dragged) {
        model->RefreshItemPos();
        return;
    }
    // An empty cell has a different level as well, so a plain move takes this path too. The target
    // returns the arrow it held, and the dragged seat takes that one over.
    if (target->ArrowLevel() != level) {
        ArrowComponent* previous = target->ExchangeItem(model);
        dragged->ExchangeItem(previous);
        return;
    }
    // As with a hero, the target has to accept the new level before the dragged arrow is given up.
    if (target->LevelUpArrow()) {
        SoundManager::Instance()->PlayerSoundName("Merge");
        dragged->ClearItem();
        if (effects) effects->Merge(target->ArrowComponent.get(), targetSeat);
        Vibrate();
    } else {
        model->RefreshItemPos();
    }
}

void ComplexControl::HideWorldInfo() {
    // Stopped before the seats are hidden, so neither routine goes on creating or merging behind
    // the hidden board.
    if (createArrow) StopRoutine(createArrow);
    if (complex) StopRoutine(complex);
    createArrow = {};
    complex = {};
    for (auto& seat : seats)
        seat->HideWorldInfo();
}

Routine ComplexControl::AutoCreateArrow() {
    while (true) {
        co_await WaitForSeconds(1.0f);
        ClientInfo* base = Base();
        // The test for stored arrows keeps the routine from spending gold, which creating costs
        // once the count is 0.
        if (base && base->CurrentCount() > 0 && base->CreateArrowID()) {
            SoundManager::Instance()->PlayerSoundName("Create");
            for (auto& seat : seats)
                if (seat->obj && seat.get() != TouchItem) SyncSeat(seat.get());
        }
    }
}

Routine ComplexControl::AutoComplex() {
    while (true) {
        co_await WaitForSeconds(0.5f);
        // Remembers the first seat seen with each level, so one pass finds a pair. With levels 3,
        // 1, 1, 3 the two 1s are taken, because their second arrow comes before the second 3.
        std::map<int, ComplexSeatView*> firstByLevel;
        ComplexSeatView* first = nullptr;
        ComplexSeatView* later = nullptr;
        for (auto& seat : seats) {
            int level = seat->ArrowLevel();
            // Empty seats share level 0 and top-level arrows cannot rise, so neither may form a
            // pair.
            if (level <= 0 || level >= ComplexSeatView::ArrowMaxLevel) continue;
            auto it = firstByLevel.find(level);
            if (it != firstByLevel.end()) {
                first = it->second;
                later = seat.get();
                break;
            }
            firstByLevel.emplace(level, seat.get());
        }
        // Going round again leads to the half-second wait, so an idle board is searched about
        // twice a second.
        if (!first || !later) continue;
        const int level = first->ArrowLevel();
        // Only the model slides here; both seats keep their levels until the wait is over.
        if (ArrowComponent* model = later->ArrowComponent.get()) model->MoveComplexPos(first->ArrowInitPos());
        co_await WaitForSeconds(0.1f);
        // A drop during the slide may have moved either arrow away; merging
        // then would make an arrow out of nothing or lose one. Skip this
        // cycle and send the sliding arrow home if it is still on its seat.
        if (first->ArrowLevel() != level || later->ArrowLevel() != level) {
            if (ArrowComponent* model = later->ArrowComponent.get(); model && later != TouchItem)
                model->RefreshItemPos();
            continue;
        }
        later->ClearItem();
        // Merge expects an index into the seat lights, so PosID() has to number the seats from 0
        // in the same order.
        if (first->LevelUpArrow() && effects) effects->Merge(first->ArrowComponent.get(), first->PosID());
    }
}

// Gives the screen point a guide step points at; steps that are not listed get zero.
Vector3 ComplexControl::GetStartPos(GuideType guideType) const {
    switch (guideType) {
    case GuideType::LevelUpHero:
        return ScreenPointOf(HeroRect(0));
    case GuideType::AddArrow:
        return btn_Create ? ScreenPointOf(btn_Create->node) : Vector3::zero();
    default:
        return Vector3::zero();
    }
}

void ComplexControl::GetMoveInfo(GuideType guideType, Vector3& startPos, Vector3& endPos, float& time) const {
    time = 0.5f;
    startPos = Vector3::zero();
    endPos = Vector3::zero();
    // Leads from the first occupied cell to the first unlocked hero without an arrow. An end for
    // which nothing fits stays at zero.
    if (guideType == GuideType::AddHeroArrow) {
        for (int i = 0; i < static_cast<int>(seats.size()); ++i)
            if (!seats[i]->IsNullPos()) {
                startPos = ScreenPointOf(SeatRect(i));
                break;
            }
        for (int i = 0; i < static_cast<int>(HeroChildList.size()); ++i) {
            UIPlayHero_Child* slot = HeroChildList[i].get();
            if (slot && slot->heroInfo && slot->heroInfo->IsUnlock() && slot->heroInfo->ArrowID() <= 0) {
                endPos = ScreenPointOf(slot->node);
                break;
            }
        }
    } else if (guideType == GuideType::ReplaceArrow) {
        // Looks for an arrow above level 1 and an unlocked hero below level 2, the same conditions
        // CanShowGuide tests, so both ends exist when that step is allowed.
        for (int i = 0; i < static_cast<int>(seats.size()); ++i)
            if (seats[i]->ArrowLevel() > 1) {
                startPos = ScreenPointOf(SeatRect(i));
                break;
            }
        for (int i = 0; i < static_cast<int>(HeroChildList.size()); ++i) {
            UIPlayHero_Child* slot = HeroChildList[i].get();
            if (slot && slot->heroInfo && slot->heroInfo->IsUnlock() && slot->heroInfo->ArrowID() < 2) {
                endPos = ScreenPointOf(slot->node);
                break;
            }
        }
    }
}

void ComplexControl::GetMoveInfo(ComplexGuideType guideType, Vector3& startPos, Vector3& endPos,
                                 float& time) const {
    time = 0.5f;
    startPos = Vector3::zero();
    endPos = Vector3::zero();
    if (guideType != ComplexGuideType::Complex) return;
    int found = 0;
    // Takes the first two cells with a level 1 arrow: levels 2, 1, 0, 1 give a move from cell 1 to
    // cell 3. The count ends the loop before a third could overwrite the end.
    for (int i = 0; i < static_cast<int>(seats.size()) && found < 2; ++i) {
        if (seats[i]->ArrowLevel() != 1) continue;
        (found == 0 ? startPos : endPos) = ScreenPointOf(SeatRect(i));
        ++found;
    }
}

bool ComplexControl::CanShowGuide(GuideType guideType) const {
    bool active = node->activeInHierarchy();
    if (guideType == GuideType::LevelUpHero) {
        ClientInfo* base = Base();
        HeroInfo* hero = base ? base->GetHeroInfo(1) : nullptr;
        // This step is offered only while the player has the gold for the first hero's next level.
        return active && hero &&
               PlayerInfo::PlayerManager::Instance()->GoldInterface()->CheckEnoughCount(
                   PrizeType::Gold, hero->HeroLevelInfo->GetLevelUpCost(), false);
    }
    if (guideType == GuideType::ReplaceArrow) {
        bool seatAbove1 = false;
        for (auto& seat : seats)
            seatAbove1 = seatAbove1 || seat->ArrowLevel() > 1;
        bool heroBelow2 = false;
        for (auto& slot : HeroChildList)
            if (slot && slot->heroInfo && slot->heroInfo->IsUnlock() && slot->heroInfo->ArrowID() < 2)
                heroBelow2 = true;
        return active && seatAbove1 && heroBelow2;
    }
    return active;
}

bool ComplexControl::CanShowGuide(ComplexGuideType guideType) const {
    bool active = node->activeInHierarchy();
    if (guideType != ComplexGuideType::Complex) return active;
    int ones = 0;
    for (auto& seat : seats)
        ones += seat->ArrowLevel() == 1 ? 1 : 0;
    // The first arrow goes to the first hero before anything merges.
    GuideManager* mainGuide = WorldManager::Instance()->guideManager();
    bool mainGuidePast = mainGuide && static_cast<int>(mainGuide->CurrentGuideType()) >
                                          static_cast<int>(GuideType::AddHeroArrow);
    // The steps are compared by their numbers, so this holds only while GuideType keeps its later
    // steps after AddHeroArrow.
    return ones >= 2 && mainGuidePast && active;
}

// The lead-in points at the create button until the board has its two level 1 arrows; from then on
// CanShowGuide can allow the merge step itself.
bool ComplexControl::CanShowLeadIn(ComplexGuideType guideType) const {
    if (guideType != ComplexGuideType::Complex || !btn_Create || !node->activeInHierarchy()) return false;
    GuideManager* mainGuide = WorldManager::Instance()->guideManager();
    if (!mainGuide || static_cast<int>(mainGuide->CurrentGuideType()) <= static_cast<int>(GuideType::AddHeroArrow))
        return false;
    ClientInfo* base = Base();
    if (!base) return false;
    int ones = 0;
    bool freeSeat = false;
    for (auto& seat : seats) {
        ones += seat->ArrowLevel() == 1 ? 1 : 0;
        freeSeat = freeSeat || seat->IsNullPos();
    }
    // Without a free seat a new arrow would have nowhere to go, so the button is not pointed out.
    if (ones >= 2 || !freeSeat) return false;
    // The button must also be able to work, either from the stored arrows or with enough gold for
    // the price.
    return base->CurrentCount() > 0 || PlayerInfo::PlayerManager::Instance()->GoldInterface()->CheckEnoughCount(
                                           PrizeType::Gold, base->CostGoldArrowCreateInfo->GetLevelUpCost(), false);
}

Vector3 ComplexControl::GetLeadInPos(ComplexGuideType) const {
    return btn_Create ? ScreenPointOf(btn_Create->node) : Vector3::zero();
}
