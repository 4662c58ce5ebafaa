#pragma once
// The parent node of the flying arrows of a scenery: every pool of the
// flying-arrow table hands its nodes out under it (from creation on), and
// Clear takes them all back.
#include "engine/scene/Node.h"

class SendArrowSystem {
public:
    explicit SendArrowSystem(Node* sendArrowParent);

    void Init() {}
    // Returns every flying arrow to its pool.
    void Clear();

    Ref<Node> SendArrowParent;
};
