#pragma once
// The parent node of the monsters of a scenery: every pool of the monster
// table hands its nodes out under it, and Clear takes them all back.
#include "engine/scene/Node.h"

class MonsterSystem {
public:
    explicit MonsterSystem(Node* monsterParent) : MonsterParent(monsterParent) {}

    // Makes MonsterParent the parent of every monster pool.
    void Init();
    // Returns every monster node to its pool.
    void Clear();

    Ref<Node> MonsterParent;
};
