#pragma once
// The lucky spin: a wheel of prize sectors, one per record of the spin table
// (sector i shows the record with key i + 1), an advert spin that uses one of
// the ten spins a day (SpinManager) and the new player's free, guided spin.
//
// Geometry: the wheel node `actionTarget` turns about its local z axis; its
// children are the sectors, in order. With c sectors, sector i sits at the
// local rotation (0, 0, -a * i) with a = 360 / c in integer division (so 7
// sectors are 51 degrees apart and do not close the circle). The pointer is
// at the wheel angle -initAngle of sector 0.
//
// A spin draws its prize first, then turns the wheel three full turns plus
// the way to an angle inside the prize's sector (up to half a sector off its
// centre) over 3 seconds, and pays when the turn ends: gold worth the prize's
// seconds of the gold rate of that moment, or diamonds. While it turns the
// spin buttons do nothing and the close button hurries it to its last 0.1 s;
// closing the window completes it at once, so every spin pays exactly once.
#include "engine/math/Vector.h"
#include "engine/tween/Tweener.h"
#include "game/economy/AdWatchType.h"
#include "game/economy/PrizeType.h"
#include "game/economy/SpinGuideType.h"
#include "game/guide/IGuideInterface.h"
#include "game/ui/BaseUI.h"

#include <string>

class Button;
class Text;
class SpinInfo;

class UISpin : public BaseUI, public IGuidePressInterface<SpinGuideType> {
public:
    static constexpr float TurnSeconds = 3.0f;
    static constexpr float HurryToSeconds = 2.9f; // where the close button sends a running spin
    static constexpr float FullTurns = 1080.0f;   // three turns before the way to the prize

    Ref<Node> actionTarget; // the wheel; its children are the sectors
    Ref<Button> btnHire;    // advert spin
    Ref<Button> btnFree;    // the guided free spin
    Ref<Text> lb_adCount;   // spins left (optional)
    Tweener tweener;        // the running turn, or an ended handle
    float initAngle = 0;
    float endAngle = 0;
    int rollID = 0;
    int tickSector_ = 0; // the sector under the pointer at the last tick
    bool guidePointerReady_ = false; // 0.3 s after opening

    static std::string getPath() { return "UI/UISpin"; }

    // Degrees between two sectors of a wheel of `sectorCount`: 360 / count in
    // integer division; 0 for an empty wheel.
    static int SectorAngle(int sectorCount);
    // The wheel angle that puts record `rollID` (1-based) of `recordCount`
    // under the pointer, `offset` degrees off its sector's centre.
    static float EndAngleFor(int rollID, int recordCount, float initAngle, float offset);

    void Awake() override;
    void OnShow(const FormArgs& args) override;
    void OnClick(const std::string& name) override;
    void OnClose() override;
    // The window leaves the spin guide it answers.
    void OnDestroy() override;
    // A tick each time a sector boundary passes the pointer while the wheel turns.
    void OnUpdate() override;

    // A spin of the advert placement: uses one of the day's spins.
    void StartTurnWheel(AdWatchType adWatchType);
    // The guided free spin: always the record with key 2; the count is kept.
    void StartFreeTurnWheel();
    // Pays the prize of the spin that just ended.
    void GetReward();
    // Only the free spin during the guide's free-spin step, else only the advert spin.
    void RefreshButton();
    // "Spins left today: n/10", hidden during the guide's free-spin step.
    void RefreshCount();
    bool IsTurning() const { return tweener.IsActive(); }

    // ---- the spin guide's hooks ----
    // The free button's screen point, where the guide's finger points.
    Vector2 GetStartPos() const;
    // The guide may show while this window's canvas is on screen, from 0.3 s
    // after opening (once the window has grown to its size, so the finger
    // reads where the button rests).
    bool CanShowGuide() const;
    Vector3 GetStartPos(SpinGuideType) const override {
        const Vector2 p = GetStartPos();
        return Vector3(p.x, p.y, 0.0f);
    }
    bool CanShowGuide(SpinGuideType) const override { return CanShowGuide(); }

private:
    // Sector contents from the table and the gold rate of now.
    void LayoutWheel();
    Routine ShowGuideLater();
    void StartTurn();
    // The screen point of the won sector's picture (where a burst starts).
    Vector2 SectorScreenPoint(int sectorIndex) const;
    Vector2 ScreenPointOf(const Node* n) const;
    // A coin or diamond burst from the sector to its counter.
    void PlayRewardEffect(PrizeType prize, Vector2 from);

    // The guide's step is the free spin (only then btnFree shows).
    bool IsGuideFreeSpinStep() const;
    // btnFree completes the guide's free-spin step and moves the guide on.
    void CompleteGuideFreeSpinStep();
    // 0.3 s after opening, the effect window shows the guide's finger.
    void ShowGuidePointer();
    // When created: this window answers the guide's free-spin step.
    void RegisterGuideInterface();
};
