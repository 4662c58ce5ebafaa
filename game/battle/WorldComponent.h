#pragma once
// The root of a world's scenery in the battle scene. It owns the battle
// machine (from InitData on) and the scenery's systems of heroes, monsters,
// flying arrows and the camera, binds its rampart to the base, and runs the
// machine every frame while the game is in battle.
//
// The fields up to `rampart` are set on the scenery template.
#include "engine/math/Vector.h"
#include "engine/scene/Node.h"
#include "game/battle/BattleFsmSystem.h"
#include "game/battle/BattleState.h"
#include "game/battle/CameraSystem.h"
#include "game/battle/HeroSystem.h"
#include "game/battle/MonsterSystem.h"
#include "game/battle/RampartComponent.h"
#include "game/battle/SendArrowSystem.h"
#include "game/guide/IGuideInterface.h"
#include "game/ui/DataMonBehaviour.h"
#include "game/world/TouchGuideType.h"
#include "game/world/WorldInfo.h"

#include <memory>

class WorldComponent : public DataMonBehaviour<WorldInfo>, public IGuidePressInterface<TouchGuideType> {
public:
    float WatchWidth = 10.0f; // width of the battlefield the camera shows
    Vector3 CenterPos;        // point the camera looks at
    int WorldPrefabID = 0;    // the world this scenery belongs to
    Ref<Node> HeroParent;
    Ref<Node> suolianParent;
    Ref<Node> MonsterParent;
    Ref<RampartComponent> rampart;

    BattleState state = BattleState::Init;
    std::unique_ptr<BattleFsmSystem> battleFsmSystem;
    Ref<Node> SendArrowParent;
    std::unique_ptr<::HeroSystem> HeroSystem;
    std::unique_ptr<::MonsterSystem> MonsterSystem;
    std::unique_ptr<::SendArrowSystem> SendArrowSystem;
    std::unique_ptr<::CameraSystem> CameraSystem;

    // Registers the events, creates "SendArrowParent" and the systems.
    void Awake() override;
    void Update() override;
    // A scenery replaced by the next world's leaves the touch guide.
    void OnDestroy() override;

    // Stores the world and binds the rampart to the base.
    void LoadData(WorldInfo* worldInfo) override;
    // Starts the battle: the machine (in Init at once), the touch guide's
    // registration in the first world, the systems, the camera framing.
    void InitData() override;
    // Drops the machine, returns every hero, monster and arrow to its pool
    // and stops the rampart's recovery.
    void HideWorldInfo();

    // The touch tutorial: where its finger taps (a little to the right of the
    // rampart's middle), and whether it may show (while a wave is fought).
    Vector3 GetStartPos(TouchGuideType guideType) const override;
    bool CanShowGuide(TouchGuideType guideType) const override;

    // The battle state now (Init before the machine exists).
    BattleState CurrentState() const { return battleFsmSystem ? battleFsmSystem->Id() : state; }

private:
    // Frames the battle again when the main camera's shape has changed since
    // it was framed (a window resized on the desktop), so the battlefield stays in view.
    void KeepFramed();
    float framedAspect_ = 0.0f;
};
