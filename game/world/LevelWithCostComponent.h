#pragma once
// The upgrade row of the upgrade panels: a level record's level, the price
// of its next level, a content text by kind, an upgrade button that is
// pressable exactly when the gold covers the price, and an advert button
// (shown while a rewarded advert is available and the gold does not cover
// the price) that gives the level for free.
#include "engine/math/Color.h"
#include "engine/scene/Node.h"
#include "game/core/BaseMonBehaviour.h"
#include "game/world/UILevelType.h"

#include <string>

class Button;
class LevelInfo;
class Text;

class LevelWithCostComponent : public BaseMonBehaviour {
public:
    static constexpr float UpgradeGlowSeconds = 0.5f;
    static constexpr float UpgradePop = 1.3f;
    static constexpr float UpgradePopSeconds = 0.3f;
    static Color UpgradeGlow() { return Color(1.0f, 0.86f, 0.3f, 1.0f); }

    Ref<Text> lb_level;
    Ref<Text> lb_cost;
    Ref<Text> lb_content;
    Ref<Text> lb_adcost; // optional
    Ref<Button> btn_upgrade;
    Ref<Button> btn_ad; // optional
    UILevelType type = UILevelType::None;
    LevelInfo* levelInfo = nullptr; // the record shown; owned by the base or a hero

    // The row's buttons are wired to OnClick by their node names.
    void Awake() override;
    void Update() override;
    void OnClick(const std::string& name) override;

    // Shows `levelInfo` (the base's health, recovery or arrow-generation
    // record, or a hero's level record).
    void ShowInfo(LevelInfo* levelInfo);
    // After a level was gained: the texts again (the row glows, its level
    // and content pop), then what the kind needs (a new arrow level, a hero
    // level, a refilled rampart).
    void UpgradeSuccess();

    // The price text: the price rounded down in the large-number form.
    static std::string CostText(double cost);
};
