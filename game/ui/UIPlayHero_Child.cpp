/*
 * Keeps one hero slot's portrait, lock and arrow model in step with its hero. RefreshInfo binds
 * the hero and comes first: clicks and level-ups do nothing while heroInfo is null. Arrow models
 * are taken from ArrowConfig with GetNode and given back with RecycleNode, except in ExchangeItem,
 * where the old model goes to the caller. PlaceArrow then sets the model held to the slot's
 * position and size.
 */
#include "game/ui/UIPlayHero_Child.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/ArrowConfig.h"
#include "game/config/ConfigManager.h"
#include "game/core/ExtendMethod.h"
#include "game/guide/GuideManager.h"
#include "game/merge/ArrowComponent.h"
#include "game/ui/UI.h"
#include "game/ui/UIHeroInfo.h"
#include "game/world/ClientInfo.h"
#include "game/world/HeroInfo.h"
#include "game/world/WorldManager.h"

REGISTER_COMPONENT(UIPlayHero_Child, addBtnListenerList, HeroImage, nd_unlock, nd_lock, lb_unlockLevel);

namespace {
ArrowConfig* Arrows() {
    return ConfigManager::GetConfig<ArrowConfig>();
}
} // namespace

float UIPlayHero_Child::SlotScale() const {
    return transform->localScale.x;
}

// With no arrow held this does nothing, so callers need not check after an empty exchange. Without
// a parent node the arrow keeps its own position. A slot scaled 1.2 gives the arrow 0.875 * 1.2 =
// 1.05.
void UIPlayHero_Child::PlaceArrow(bool animated) {
    ArrowComponent* arrow = arrowComponent.get();
    if (!arrow) return;
    Vector3 at = arrowParent ? arrowParent->transform->position() : arrow->transform->position();
    float s = ArrowScale * SlotScale();
    arrow->SetInitPos(at, Vector3(s, s, s), animated);
    if (animated) arrow->RefreshItemPos();
}

void UIPlayHero_Child::RefreshInfo(HeroInfo* data, Node* arrowParent_) {
    heroInfo = data;
    arrowParent = arrowParent_;
    if (!data) return;
    const bool unlocked = data->IsUnlock();
    ClientInfo* base = WorldManager::Instance()->GetClientInfo();
    // Hero ids start at 1 and the list at 0, so hero 3 reads entry 2. With no base or no such
    // entry the level is 0, which IsStartingSlot accepts, so the slot shows open.
    const int index = data->HeroID() - 1;
    const int level = base && index >= 0 && index < static_cast<int>(base->UnlockLevelList.size())
                          ? base->UnlockLevelList[index]
                          : 0;
    // The starting slot's hero comes with the very first arrow: before it
    // the slot reads as an open, empty slot waiting for that arrow, not as
    // a lock.
    const bool open = unlocked || IsStartingSlot(level);
    if (nd_lock) nd_lock->SetActive(!open);
    if (nd_unlock) nd_unlock->SetActive(open);
    if (HeroImage && open) ExtendMethod::SetImage(HeroImage.get(), Format("Hero_head_{0}", data->HeroID()));
    // An open starting slot also stops here until its hero is unlocked; the arrow model is left as
    // it is.
    if (!unlocked) {
        if (lb_unlockLevel) lb_unlockLevel->text = Format("Lv{0}\nUNLOCK", level);
        return;
    }
    const int arrowID = data->ArrowID();
    ArrowConfig* table = Arrows();
    if (!table) return;
    ArrowComponent* shown = arrowComponent.get();
    if (shown && !shown->node->activeSelf()) shown = nullptr; // taken back by its pool
    if (arrowID <= 0) {
        // A hero without an arrow shows none (a model left from before would
        // otherwise be handed back to the board at the next drop).
        if (shown) table->RecycleNode(shown);
        arrowComponent = nullptr;
        return;
    }
    // A model already at the hero's level is kept and only placed again; a lower one is given back
    // before its successor is taken.
    if (!shown) {
        arrowComponent = table->GetNode(nullptr, arrowID);
    } else if (shown->Level() < arrowID) {
        table->RecycleNode(shown);
        arrowComponent = table->GetNode(nullptr, arrowID);
    }
    PlaceArrow(false);
}

// The old model is read before the field is overwritten and is not recycled: the caller has to
// place it or give it back. The hero's own ArrowID is not changed here.
ArrowComponent* UIPlayHero_Child::ExchangeItem(ArrowComponent* exchangeComponent) {
    ArrowComponent* previous = arrowComponent.get();
    arrowComponent = exchangeComponent;
    PlaceArrow(true);
    return previous;
}

bool UIPlayHero_Child::LevelUpArrow() {
    if (!heroInfo || !heroInfo->LevelUpArrow()) return false;
    ArrowConfig* table = Arrows();
    // The result tells whether the hero was raised, not whether a model is shown, so it is true
    // even without the arrow table.
    if (!table) return true;
    if (ArrowComponent* old = arrowComponent.get()) table->RecycleNode(old);
    arrowComponent = table->GetNode(nullptr, heroInfo->ArrowID());
    PlaceArrow(false);
    return true;
}

void UIPlayHero_Child::ShowChangEffect(int arrowID) {
    if (ArrowComponent* arrow = arrowComponent.get()) arrow->ShowChangEffect(arrowID);
}

void UIPlayHero_Child::HideChangEffect() {
    if (ArrowComponent* arrow = arrowComponent.get()) arrow->HideChangEffect();
}

void UIPlayHero_Child::OnClick(const std::string&) {
    if (!heroInfo) return;
    if (GuideManager* guide = WorldManager::Instance()->guideManager())
        guide->CompleteGuide(GuideType::LevelUpHero);
    UI::Instance()->ShowForm<UIHeroInfo>(heroInfo->HeroID());
}
