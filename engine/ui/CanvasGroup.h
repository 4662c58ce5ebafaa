#pragma once
// Controls a whole subtree at once: its alpha multiplies the alpha of every
// graphic below (groups nest by multiplying, unless ignoreParentGroups);
// interactable false makes every Selectable below non-interactable;
// blocksRaycasts false lets pointer events pass through its graphics.
#include "engine/scene/Component.h"

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};
