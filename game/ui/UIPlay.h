#pragma once
// The battle HUD: the rampart's health bar, the wave counter with its
// progress bar and milestone markers, the buttons of the upgrade panels, the
// store and the spin wheel, the merge board's cells and the hero slots. It
// turns gold won in battle into coins that jump, fly to the gold icon and
// are credited when they arrive; coins still flying when the HUD is hidden
// are not credited. It is the window manager's effect interface (where gold
// and diamonds fly to) and answers the tutorial for the two upgrade steps
// and for the lead-in of the wheel's free first spin.
#include "engine/math/Vector.h"
#include "game/economy/PrizeType.h"
#include "game/economy/SpinGuideType.h"
#include "game/guide/IGuideInterface.h"
#include "game/ui/BaseUI.h"
#include "game/ui/IEffectInterface.h"
#include "game/world/GuideType.h"

#include <string>

class BasePoolComponent;
class UIBossBar;
class Image;
class RectTransform;
class Text;

class UIPlay : public BaseUI,
               public IEffectInterface,
               public IGuidePressInterface<GuideType>,
               public IGuideLeadInInterface<SpinGuideType> {
public:
    static constexpr float JumpTime = 0.4f;
    static constexpr float JumpWait = 0.1f;
    static constexpr float FlyTime = 0.3f;
    static constexpr float WaveCoinInterval = 0.2f;
    static constexpr int WaveCoinCount = 4;

    Ref<BasePoolComponent> monsterGoldPool;
    Ref<BasePoolComponent> bossGoldPool;
    Ref<BasePoolComponent> waveGoldPool;
    Ref<BasePoolComponent> diamondGoldPool;
    Ref<Node> img_gold;
    Ref<Text> lb_Wave;
    Ref<Node> nd_gold;
    Ref<Node> nd_diamond;
    Ref<Node> btn_shop;
    Ref<Node> btnSpin;
    Ref<RectTransform> ComplexContent;
    Ref<RectTransform> HeroContent;
    Ref<Image> bloodProgress;
    Ref<Text> lb_blood;
    Ref<Image> img_wave;
    Ref<Node> btn_Rampart;
    Ref<Node> btn_Arrow;
    Ref<Node> nd_Line;
    Ref<UIBossBar> bossBar; // the boss's health bar under the wave counter
    RoutineHandle goldPulse;

    static std::string getPath() { return "UI/UIPlay"; }

    void Awake() override;
    void OnShow(const FormArgs& args) override;
    void OnUpdate() override;
    void OnClose() override;
    void OnDestroy() override;
    void OnClick(const std::string& name) override;

    void ShowWave();
    void ShowHealthInfo();
    void ShowComplexInfo();
    void ShowGetGoldEffect(Vector3 screenPoint, double gold);
    void ShowGetBossGoldEffect(Vector3 screenPoint, double gold);
    void ShowWaveGoldEffect(Vector3 screenPoint, double gold);
    void ShowGetDiamondEffect(Vector3 screenPoint, int diamond);

    Vector2 GoldEffectScreenPoint() override;
    Vector2 DiamondEffectScreenPoint() override;

    // The tutorial's rampart and arrow-production steps: the finger waits
    // for the gold of the upgrade and taps the middle of its button.
    bool CanShowGuide(GuideType guideType) const override;
    Vector3 GetStartPos(GuideType guideType) const override;
    // The free first spin, before the wheel is open: the finger taps the
    // wheel's button once it shows and no popup covers the battle screen.
    bool CanShowLeadIn(SpinGuideType guideType) const override;
    Vector3 GetLeadInPos(SpinGuideType guideType) const override;

    // The screen point of a node through the HUD canvas's camera.
    Vector3 ScreenPointOf(const Node* n) const;

private:
    // Takes a coin from `pool` and places it at the screen point; nullptr
    // (the coin back in its pool) when the point cannot be mapped.
    Node* PlaceCoin(BasePoolComponent* pool, Vector3 screenPoint);
    void StartCoin(BasePoolComponent* pool, Vector3 screenPoint, double amount, PrizeType prizeType);
    Routine CoinRoutine(Ref<Node> coin, double amount, PrizeType prizeType, Ref<BasePoolComponent> pool);
    Routine WaveCoinRoutine(Ref<Node> coin, double amount);
    void PulseGold();
    void RecycleCoins();
};
