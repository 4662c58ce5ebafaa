#pragma once
// The loader in the battle scene: it is given the world manager and the
// current world and builds the world's scenery under its node. The
// scenery's root carries the world component (WorldComponent), which becomes
// the loader's child view and runs the battle.
//
// Sceneries of another world below the loader are hidden and destroyed. A
// scenery of the same world is kept and reused (cleared first), so a world
// whose record repeats an earlier one's scenery does not copy it again;
// further sceneries of that world are destroyed.
#include "engine/scene/Node.h"
#include "game/ui/DataChildMonBehaviour.h"

class WorldComponent;
class WorldManager;
class WorldInfo;

class LoadComponent : public DataChildMonBehaviour<WorldManager, WorldInfo, WorldComponent> {
public:
    // Builds (or reuses) the scenery of the child data's world.
    void LoadChildDate() override;
    // Starts the battle of the world component.
    void InitData() override;
};
