#pragma once
// The player's progress: the wave reached, counted over the whole game from
// 1 and persisted under "WorldInfo_wave". Every 100 waves form a world. The
// manager owns the current world, the base (ClientInfo, installed as the
// game's gold store) and answers the tutorial's questions; it computes the
// gold of a cleared wave and the gold-per-second rate, loads the world's
// scenery into the battle scene and forwards the per-frame update.
//
// Wave arithmetic is single precision where it divides or raises to a
// power, with truncating integer divisions.
#include "game/core/Singleton.h"
#include "game/guide/IGuideInterface.h"
#include "game/save/SaveValues.h"
#include "game/world/ClientInfo.h"
#include "game/world/ComplexGuideType.h"
#include "game/world/GuideType.h"
#include "game/world/IProduceTimeInterface.h"
#include "game/world/LoadComponent.h"
#include "game/world/TouchGuideType.h"
#include "game/world/WorldInfo.h"

#include <memory>

class ComplexGuideManager;
class GuideManager;
class TouchGuideManager;

class WorldManager : public Singleton<WorldManager>,
                     public IProduceTimeInterface,
                     public IGuideChangeInfoInterface<GuideType>,
                     public IGuideChangeInfoInterface<ComplexGuideType>,
                     public IGuideChangeInfoInterface<TouchGuideType> {
public:
    // The highest wave a save may hold: ten thousand worlds, far beyond any
    // play, and low enough that no wave arithmetic overflows.
    static constexpr int MaxWave = 1'000'000;
    // The loader of the current battle scene: a weak handle that reads as
    // null once its scene is gone; InitData forwards to it when it is there.
    class LoaderRef : public Ref<::LoadComponent> {
    public:
        using Ref<::LoadComponent>::Ref;
        void InitData() const {
            if (::LoadComponent* l = get()) l->InitData();
        }
    };

    WorldManager();
    ~WorldManager() override;

    // Binds the wave, creates the world of the wave, the base and the three
    // battle guides, and installs the base as the gold store. Called once by
    // the start-up.
    void Init();

    int CurrentWave() const { return saveWaveData->Data(); }
    // ceil(wave / 100) in single precision.
    int CurrentWorldID() const { return WorldIDOf(CurrentWave()); }
    static int WorldIDOf(int wave);
    WorldInfo* CurrentWorldInfo() const { return currentWorldInfo.get(); }
    ::ClientInfo* ClientInfo() const { return clientInfo.get(); }
    ::ClientInfo* GetClientInfo() const { return clientInfo.get(); }

    void SetNextWave();
    // Waves count from 1: a lower value is taken as 1.
    void SetCurrentWave(int wave);
    // Back to the first wave of the world that holds the current wave.
    void SetFailReSetWave();

    // 2^((wave - 1) div 100) x (wave x 10), single precision.
    double GetWaveRewardGold() const;
    static double WaveRewardGold(int wave);
    // (trunc(x / 10) + 5) x 1.5^trunc(x / 100) / 10 with x = wave - 1,
    // single precision.
    double ProduceSpeedSec() override;
    static double ProduceSpeedSecOf(int wave);

    // Moves to the world of the current wave and reloads the battle scene.
    void ReloadScene();
    // Finds (or creates, on a node named "Battle") the loader in the battle
    // scene and gives it the world.
    void LoadComponent();
    void StartBattle();
    // The base's free-arrow refill, then the main, merge and touch guides.
    void OnUpdate();

    // The battle guides (none before Init).
    GuideManager* guideManager() const { return guideManager_.get(); }
    ComplexGuideManager* complexGuideManager() const { return complexGuideManager_.get(); }
    TouchGuideManager* touchGuideManager() const { return touchGuideManager_.get(); }

    bool CheckGuideComplete(GuideType guideType) const override;
    bool CheckGuideComplete(ComplexGuideType guideType) const override;
    bool CheckGuideComplete(TouchGuideType guideType) const override;
    bool IsCanEnterNextGuideType(GuideType nextGuideType) const override;
    bool IsCanEnterNextGuideType(ComplexGuideType nextGuideType) const override;
    bool IsCanEnterNextGuideType(TouchGuideType nextGuideType) const override;

    // Developer shortcut: adds `wave` waves and sends the battle to its next wave.
    void GM_AddWave(int wave);

    std::unique_ptr<SaveIntData> saveWaveData;
    LoaderRef loadComponent;

private:
    std::unique_ptr<WorldInfo> currentWorldInfo;
    // The world replaced by the last reload, kept until the loader is given
    // the new one so nothing bound to it dangles meanwhile.
    std::unique_ptr<WorldInfo> previousWorldInfo;
    std::unique_ptr<::ClientInfo> clientInfo;
    std::unique_ptr<GuideManager> guideManager_;
    std::unique_ptr<ComplexGuideManager> complexGuideManager_;
    std::unique_ptr<TouchGuideManager> touchGuideManager_;
};
