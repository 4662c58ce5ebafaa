#pragma once
// Components that hear the named events of the clips played on their node
// (by an Animator or an Animation there) implement this interface:
//
//   class AnimationEvent : public Component, public IAnimationEventReceiver {
//       void OnAnimationEvent(const std::string& name) override { ... }
//   };
//
// Every enabled receiver on the node hears each event, in component order.
// An event with no receiver is dropped quietly.
#include <string>

class Node;

class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const std::string& name) = 0;

    // Sends `name` to every enabled receiver on `node`. Receivers may add or
    // remove components, or switch the node off, while it runs.
    static void SendTo(Node* node, const std::string& name);
};
