#pragma once
// The always-open effect window over the battle (a screen overlay). It plays
// the coin and diamond bursts that reward windows ask for: ten coins from a
// reward's screen point to a counter's screen point, taken from a pool of
// copies of the template's `Coin` or `Diamond`. Screen points are mapped
// into this window's rectangle without a camera, so the window must stay a
// screen overlay (layer NORMALPLUS or above). It sits on TOP, over the
// popups, so a burst from the wheel and the spin guide's finger (the new
// player's free spin) show over the wheel.
//
//   if (auto* fx = UI::Instance()->GetForm<UIEffect>())
//       fx->ShowGoldEffect(from, UI::Instance()->EffectInterface->GoldEffectScreenPoint());
//
// A burst is only a picture: callers credit the gold or diamonds themselves.
#include "engine/math/Vector.h"
#include "game/economy/FlyEffect.h"
#include "game/ui/GuideWindow.h"

#include <memory>
#include <string>

// It also hosts the spin guide's finger (GuideWindow).
class UIEffect : public GuideWindow {
public:
    static std::string getPath() { return "UI/UIEffect"; }

    // ---- coin and diamond bursts ----
    Ref<Node> Coin;    // the gold coin's template (set on the window template)
    Ref<Node> Diamond; // the diamond's template
    std::unique_ptr<FlyEffect> goldEffect;
    std::unique_ptr<FlyEffect> diamondEffect;

    void Awake() override;

    // A gold burst between two screen points; the warning "goldEffect is not
    // init" without a coin template, nothing when a point does not map.
    void ShowGoldEffect(Vector2 startScreenPoint, Vector2 endScreenPoint);
    // The same with diamonds ("diamondEffect is not init").
    void ShowDiamondEffect(Vector2 startScreenPoint, Vector2 endScreenPoint);
    // A burst from a node of a window (its pivot, seen through its canvas's
    // camera) to the gold or diamond counter of the battle screen; nothing
    // when the effect window or the counters are not there.
    static void FlyGoldFrom(const Node* from);
    static void FlyDiamondFrom(const Node* from);
    // Where a UI node's pivot shows on the screen.
    static Vector2 ScreenPointOf(const Node* n);

private:
    void InitFlyEffects();
    void StartBurst(FlyEffect* effect, Vector2 startScreenPoint, Vector2 endScreenPoint);
};
