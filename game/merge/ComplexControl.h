#pragma once
// The merge board of the battle screen ("complex" is the game's word for
// merging). It shows the twelve seats of the base as 3D arrow models drawn by
// an off-screen board camera into a texture that a raw image displays,
// together with the eight hero slots of the HUD. The player creates arrows
// (free stock, gold, or ten free creations from the advert button), drags an
// arrow onto another seat (equal levels merge, anything else moves or swaps)
// or onto an unlocked hero (gives it the arrow, or merges into the hero's
// arrow at equal level). While the AutoCollect buff runs, two routines
// create and merge arrows on their own.
//
// All hit tests are made in the plane of the touch rectangle (the raw
// image's rectangle); a point of that plane maps to the board camera as
//   x' = x / W * (2 S aspect), y' = y / H * 2 S, z' = 10   (S = 11).
// The board listens to the plain touch events, which come for every gesture
// whether or not it is over the UI.
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"
#include "game/core/BaseMonBehaviour.h"
#include "game/guide/IGuideInterface.h"
#include "game/world/ComplexGuideType.h"
#include "game/world/GuideType.h"

#include <memory>
#include <vector>

class Button;
class Camera;
class ClientInfo;
class ComplexSeatView;
class Image;
class RawImage;
class RectTransform;
class Text;
class UIPlayHero_Child;
class CameraIndependent;
class BoardEffects;

class ComplexControl : public BaseMonBehaviour,
                       public IGuidePressInterface<GuideType>,
                       public IGuideMoveInterface<GuideType>,
                       public IGuideMoveInterface<ComplexGuideType>,
                       public IGuideLeadInInterface<ComplexGuideType> {
public:
    static constexpr const char* StoneTag = "Stone";
    static constexpr const char* CastingBedTag = "CastingBED";
    static constexpr const char* ArrowTag = "Arrow";
    static constexpr const char* HeroTag = "Hero";
    static constexpr float CameraSize = 11.0f; // orthographic size of the board camera
    static constexpr int TextureWidth = 1080;  // board texture width in pixels
    static constexpr float ModelDistance = 10.0f;

    // Set on the template.
    Ref<RectTransform> hecheng;   // child i: hit area and screen position of seat i
    Ref<RawImage> ModelContainer; // shows the board camera; its rect is the touch rectangle
    Ref<Image> progress;          // refill progress of the free stock
    Ref<Text> lb_count;           // free stock "{0}/{1}"
    Ref<Text> lb_costgold;        // price of the next bought creation
    Ref<Button> btn_gold;         // create for gold
    Ref<Button> btn_Create;       // create
    Ref<Node> btn_ad;             // ten free creations (rewarded)
    Ref<Node> CanTouch;           // shown while a bought creation is not affordable

    // Set at run time.
    std::vector<Ref<UIPlayHero_Child>> HeroChildList;
    std::vector<Ref<Node>> ArrowPosParentList;
    std::vector<Ref<Node>> HeroArrowPosParentList;
    Ref<CameraIndependent> cell; // the board camera (from the snapshot cameras)
    Ref<Node> ArrowParent;
    Ref<RectTransform> touchRectTransform;
    float initWidth = 0.0f;
    float initHeight = 0.0f;
    ComplexSeatView* TouchItem = nullptr;
    Vector2 distancePos;
    RoutineHandle createArrow;
    RoutineHandle complex;
    Ref<BoardEffects> effects; // the board's pops, bursts and lights (on the board's node)

    ComplexControl();
    ~ComplexControl() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    // Disabling stops the board's routines; their handles are forgotten so
    // the next frame in battle starts them again while AutoCollect runs.
    void OnDisable() override;
    // The board leaves the guides it answers.
    void OnDestroy() override;
    void OnClick(const std::string& name) override;

    // Touch handlers (screen points, pixels from the bottom-left).
    void OnTouchStartWithOutUI(Vector3 touchPos);
    void OnTouchMoveWithOutUI(Vector3 touchPos);
    void OnTouchEndWithOutUI(Vector3 touchPos);
    void OnUpCreateArrowValue();
    void OnFactory_UnlockPlant();

    void ShowHeroInfo();
    // A point of the touch plane as a local position under ArrowParent.
    Vector3 GetTouchCameraPos(Vector2 uiPos) const;
    // Stops both routines and returns every seat's model to the pool.
    void HideWorldInfo();

    // Guide answers of the main guide and of the merge guide. In the first
    // world the board registers (on its first frame) for the main guide's
    // AddArrow, AddHeroArrow, ReplaceArrow and LevelUpHero and the merge
    // guide's Complex.
    Vector3 GetStartPos(GuideType guideType) const override;
    void GetMoveInfo(GuideType guideType, Vector3& startPos, Vector3& endPos, float& time) const override;
    void GetMoveInfo(ComplexGuideType guideType, Vector3& startPos, Vector3& endPos, float& time) const override;
    bool CanShowGuide(GuideType guideType) const override;
    bool CanShowGuide(ComplexGuideType guideType) const override;
    // The first merge's lead-in: once the first arrow is with the hero, and
    // while the board lacks a pair to merge, the finger taps the create
    // button (the second arrow, then the third), as long as a seat is free
    // and an arrow can be made (free stock, or the gold for one).
    bool CanShowLeadIn(ComplexGuideType guideType) const override;
    Vector3 GetLeadInPos(ComplexGuideType guideType) const override;

    // The seat views, in position order (one per seat of the base).
    const std::vector<std::unique_ptr<ComplexSeatView>>& Seats() const { return seats; }
    ComplexSeatView* Seat(int index) const;
    // The screen point of a rectangle's pivot as the UI camera sees it.
    Vector3 ScreenPointOf(const Node* rect) const;
    // Converts a screen point into the touch plane; false when it cannot.
    bool ScreenToTouchPlane(Vector2 screenPoint, Vector2& local) const;

private:
    void InitCell();
    void InitArrowPos();
    void InitHeroPos();
    void InitData();
    void EnsureSeats();
    void ReplaceHeroAnchors();
    // After the anchors moved: every seat's model home at its new anchor.
    void ReplaceSeatModels();
    void RefreshButtons(ClientInfo* base);
    // The touch rectangle's world-to-local matrix, taken once per frame and
    // per touch (every pivot and hit test of that step uses it).
    void RefreshTouchPlane();
    // R's pivot in the touch plane and the hit test against it.
    Vector2 PivotInTouchPlane(const Node* rect) const;
    bool Hit(const Node* rect, Vector2 p) const;
    int FindSeatHit(Vector2 p) const;
    int FindHeroHit(Vector2 p, bool unlockedOnly) const;
    Node* SeatRect(int index) const;
    Node* HeroRect(int index) const;
    Camera* UICameraForTouch() const;
    Node* MakeAnchor(const std::string& name);
    void Vibrate() const;
    // Rebuilds a seat's model from its level; a new arrow grows in.
    void SyncSeat(ComplexSeatView* seat);
    Routine AutoCreateArrow();
    Routine AutoComplex();

    std::vector<std::unique_ptr<ComplexSeatView>> seats;
    Matrix4x4 worldToTouch_;
    // What the hero anchors were last placed for: the touch rectangle's place
    // and size, the cell camera's shape and the screen. Every frame compares
    // them and places the anchors again only when one has changed.
    struct AnchorKey {
        float m[16] = {};
        float width = 0, height = 0, aspect = 0;
        int screenWidth = 0, screenHeight = 0;
        size_t heroes = 0;
        bool operator==(const AnchorKey&) const = default;
    };
    AnchorKey AnchorsKey() const;
    AnchorKey anchorsKey_;
    bool anchorsPlaced_ = false;
    // What the stock and price labels show: their texts are made again only
    // when the figures change, not every frame.
    int shownCount_ = -1;
    double shownCost_ = -1.0;
};
