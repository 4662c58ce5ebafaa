#pragma once
// The receiver of the named events a model's animation clips fire ("Attack",
// "AttackEnd", "DamageEnd", "DieEnd"), relayed by an AnimationEvent.
#include <string>

class Node;

class IAnimationInter {
public:
    virtual ~IAnimationInter() = default;
    // `animation` is the node that fired the event.
    virtual void OnModelAnimationEvent(Node* animation, const std::string& arg) = 0;
};
