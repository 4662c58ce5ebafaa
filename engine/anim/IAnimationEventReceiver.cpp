#include "engine/anim/IAnimationEventReceiver.h"

#include "engine/scene/Node.h"

void IAnimationEventReceiver::SendTo(Node* node, const std::string& name) {
    if (!node) return;
    Ref<Node> alive(node);
    // By index, re-reading the list: a receiver may change it.
    for (size_t i = 0; alive && i < node->components().size(); ++i) {
        Component* c = node->components()[i].get();
        if (!c->enabled()) continue;
        if (auto* receiver = ComponentCast<IAnimationEventReceiver>(c)) receiver->OnAnimationEvent(name);
    }
}
