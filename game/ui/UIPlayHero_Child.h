#pragma once
// One hero slot of the battle HUD: the hero's portrait, its lock state with
// the arrow level that unlocks it, and the hero's arrow model standing on the
// slot. The starting slot (its hero comes with the first arrow) never shows
// a lock: before the first arrow it is an open, empty slot. The merge board fills the slots and moves arrows in and out of them;
// a click on the slot opens the hero's window.
#include "game/core/BaseMonBehaviour.h"

class ArrowComponent;
class HeroInfo;
class Image;
class Text;

class UIPlayHero_Child : public BaseMonBehaviour {
public:
    static constexpr float ArrowScale = 0.875f; // the slot's arrow, relative to the slot's scale

    Ref<Image> HeroImage;
    Ref<Node> nd_unlock;
    Ref<Node> nd_lock;
    Ref<Text> lb_unlockLevel;
    HeroInfo* heroInfo = nullptr; // owned by the base, which outlives the HUD
    Ref<ArrowComponent> arrowComponent;
    Ref<Node> arrowParent;

    // Binds the slot to a hero and shows it, with the arrow at `arrowParent`.
    void RefreshInfo(HeroInfo* data, Node* arrowParent);
    // Puts the given arrow (none allowed) on the slot and returns the one that was there.
    ArrowComponent* ExchangeItem(ArrowComponent* exchangeComponent);
    // Raises the hero's arrow by one level and shows the new model; false when refused.
    bool LevelUpArrow();
    void ShowChangEffect(int arrowID);
    void HideChangEffect();
    void OnClick(const std::string& name) override;

    // A slot whose hero unlocks at arrow level `unlockLevel` is the starting
    // slot when the first arrow made unlocks it: it shows open and empty.
    static bool IsStartingSlot(int unlockLevel) { return unlockLevel <= 1; }

private:
    float SlotScale() const;
    void PlaceArrow(bool animated);
};
