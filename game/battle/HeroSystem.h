#pragma once
// The heroes of a scenery: a hero model on its slot for every unlocked hero
// (slot i of HeroParent holds hero i + 1 at the position of its first
// child) and a chain over the slot of every locked one (child "suolian" of
// child i of suolianParent).
#include "engine/scene/Node.h"
#include "game/battle/HeroComponent.h"

#include <map>

class HeroSystem {
public:
    static constexpr int SlotCount = 8;

    HeroSystem(Node* heroParent, Node* chainParent) : HeroParent(heroParent), suolianParent(chainParent) {}

    void Init() { CheckHeroUnlockInfo(); }
    // Shows the chains of the locked heroes and places every unlocked hero
    // that has no model yet.
    void CheckHeroUnlockInfo();
    // Returns every hero model to the hero pool and forgets them.
    void Clear();

    Ref<Node> HeroParent;
    Ref<Node> suolianParent;
    std::map<int, Ref<HeroComponent>> heroComponentDict; // by hero id
};
