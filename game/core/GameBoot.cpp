#include "game/core/GameBoot.h"

#include "engine/assets/Resources.h"
#include "engine/assets/SceneAssets.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/battle/BuffManager.h"
#include "game/battle/WorldComponent.h"
#include "game/config/ConfigManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameStateMgr.h"
#include "game/core/SystemManager.h"
#include "game/economy/CurrencyComponent.h"
#include "game/economy/SpinManager.h"
#include "game/guide/ComplexGuideManager.h"
#include "game/guide/GuideManager.h"
#include "game/guide/SpinGuideInfoManager.h"
#include "game/guide/TouchGuideManager.h"
#include "game/pool/BasePoolComponent.h"
#include "game/ui/GiftsReport.h"
#include "game/ui/UI.h"
#include "game/ui/UIEffect.h"
#include "game/ui/UIGuide.h"
#include "game/ui/UIMessage.h"
#include "game/ui/UIBossBar.h"
#include "game/ui/UIPlay.h"
#include "game/world/LevelInfo.h"
#include "game/world/WorldManager.h"

#include <nlohmann/json.hpp>

namespace {
// One guide as the player meets it: its step, whether that step is done, and
// the finger when one is shown (where it is now; where its drag starts and
// ends, both the tap point for a tap), in screen pixels from the bottom-left.
template <typename T> nlohmann::ordered_json GuideReport(const GuideInfo<T>* guide, const IGuideEffect* effect) {
    if (!guide) return nullptr;
    nlohmann::ordered_json g;
    g["step"] = EnumName(guide->CurrentGuideType());
    g["done"] = guide->IsCurrentComplete();
    g["end"] = guide->IsEndGuide();
    if (effect && effect->FingerShown()) {
        auto point = [](Vector2 p) { return nlohmann::ordered_json::array({p.x, p.y}); };
        g["finger"] = {{"method", EnumName(effect->ShownMethod())},
                       {"at", point(effect->FingerScreenPoint())},
                       {"from", point(effect->StartScreenPoint())},
                       {"to", point(effect->EndScreenPoint())},
                       {"leadIn", effect->LeadingIn()}};
    } else {
        g["finger"] = nullptr;
    }
    return g;
}
} // namespace

bool GameBoot::CreateFirstScene() {
    Scene::Active()->name = "Main";
    if (!SceneAssets::Build("Main")) {
        Debug::LogError("[GameBoot]: the first scene Scenes/Main could not be loaded from " +
                        Resources::root());
        return false;
    }
    if (!GameManager::Current()) {
        Debug::LogError("[GameBoot]: Scenes/Main has no GameManager");
        return false;
    }
    return true;
}

std::string GameBoot::Report(int frames) {
    nlohmann::ordered_json j;
    j["gameState"] = EnumName(GameStateMgr::Instance()->CurState());
    j["frames"] = frames;
    j["gameTime"] = Time::timeAsDouble;
    // Configuration and pools: tables filed, content problems found, and the
    // copies each pool holds (idle and out).
    j["configTables"] = ConfigManager::TableCount();
    j["configErrors"] = ConfigManager::Current() ? ConfigManager::Current()->ContentErrors().size() : 0;
    nlohmann::ordered_json pools = nlohmann::ordered_json::object();
    for (BasePoolComponent* pool : FindObjectsOfType<BasePoolComponent>(true))
        pools[pool->node->name] = pool->PoolList.size() + pool->GetList.size();
    j["pools"] = pools;
    // What the player sees: the battle's state (null outside a battle) and
    // the windows shown, in the order they were first shown.
    WorldComponent* battle = FindObjectOfType<WorldComponent>();
    j["battleState"] =
        battle ? nlohmann::ordered_json(EnumName(battle->CurrentState())) : nlohmann::ordered_json();
    j["shownWindows"] = UI::Current() ? UI::Current()->shown : std::vector<std::string>{};
    // The sounds started so far, by name (recorded with and without a device).
    nlohmann::ordered_json sounds = nlohmann::ordered_json::object();
    for (const auto& [clip, count] : AudioDevice::plays())
        sounds[clip] = count;
    j["sounds"] = sounds;
    // The player's device settings, as the settings window shows them.
    SystemManager* settings = SystemManager::Instance();
    j["settings"] = {{"sound", settings->Sound()}, {"vibration", settings->Vibration()}};
    // The battle screen's texts as the player reads them (null without the screen).
    nlohmann::ordered_json hud;
    if (UIPlay* play = FindObjectOfType<UIPlay>(true)) {
        auto textOf = [](const Ref<Text>& t) {
            return t ? nlohmann::ordered_json(t->text) : nlohmann::ordered_json();
        };
        hud["wave"] = textOf(play->lb_Wave);
        hud["health"] = textOf(play->lb_blood);
        auto* currency = FindObjectOfType<PlayerInfo::CurrencyComponent>(true);
        hud["gold"] = currency ? textOf(currency->lb_gold) : nlohmann::ordered_json();
        hud["diamonds"] = currency ? textOf(currency->lb_diamond) : nlohmann::ordered_json();
        // The boss bar's name and health while it is shown, else null.
        UIBossBar* boss = play->bossBar.get();
        hud["boss"] = boss && boss->IsShown()
                          ? nlohmann::ordered_json{{"name", textOf(boss->lb_name)}, {"health", textOf(boss->lb_health)}}
                          : nlohmann::ordered_json();
    }
    j["hud"] = hud;
    j["gifts"] = GiftsReport::Gifts();
    j["offline"] = GiftsReport::Offline();
    // The toast on screen (null when none) and the lucky spins left today.
    UIMessage* toast = UI::Current() && UI::Current()->IsShown<UIMessage>() ? UI::Current()->GetForm<UIMessage>(false)
                                                                             : nullptr;
    j["message"] = toast && toast->lb_message ? nlohmann::ordered_json(toast->lb_message->text) : nlohmann::ordered_json();
    j["spinsLeft"] = SpinManager::Current() ? nlohmann::ordered_json(SpinManager::Current()->AdPlayCountData())
                                            : nlohmann::ordered_json();
    // Progress, once the world manager has made the base (null before).
    WorldManager* world = WorldManager::Current();
    ClientInfo* client = world ? world->ClientInfo() : nullptr;
    if (!client) {
        for (const char* key : {"wave", "worldId", "worldWave", "gold", "diamonds", "freeStock", "arrowLevelCost",
                                "health", "maxHealth", "seats", "heroes", "buffs", "guide"})
            j[key] = nullptr;
        return j.dump();
    }
    j["wave"] = world->CurrentWave();
    j["worldId"] = world->CurrentWorldID();
    j["worldWave"] = world->CurrentWorldInfo() ? world->CurrentWorldInfo()->WorldWave() : 0;
    j["gold"] = client->Gold();
    j["diamonds"] = client->Diamond();
    j["freeStock"] = client->CurrentCount();
    // The price of the next level of the arrows made, as its panel shows it
    // (null at the top level).
    const LevelInfo* arrows = client->GenerateArrowInfo.get();
    j["arrowLevelCost"] = arrows && arrows->Level() < arrows->MaxLevel()
                              ? nlohmann::ordered_json(arrows->GetLevelUpCost())
                              : nlohmann::ordered_json();
    j["health"] = client->CurrentHealth;
    j["maxHealth"] = client->GetShowMaxHealth();
    nlohmann::ordered_json seats = nlohmann::ordered_json::array();
    for (const auto& seat : client->posInfoList)
        seats.push_back(seat->ArrowLevel());
    j["seats"] = seats;
    nlohmann::ordered_json heroes = nlohmann::ordered_json::array();
    for (const auto& [id, hero] : client->heroInfoDict)
        heroes.push_back({{"id", id},
                          {"unlock", hero->IsUnlock()},
                          {"level", hero->HeroLevelInfo->Level()},
                          {"arrow", hero->ArrowID()}});
    j["heroes"] = heroes;
    // Seconds left of each running buff, by kind.
    nlohmann::ordered_json buffs = nlohmann::ordered_json::object();
    int64_t now = Clock::NowTicks();
    for (const auto& [type, info] : Buff::BuffManager::Instance()->dict)
        if (info->IsActive(now))
            buffs[EnumName(type)] = static_cast<double>(info->BuffEndTime() - now) / DateTime::TicksPerSecond;
    j["buffs"] = buffs;
    // The tutorial: the battle guides and their fingers.
    UIGuide* guideWindow = UI::Current() ? UI::Current()->GetForm<UIGuide>(false) : nullptr;
    auto follower = [guideWindow](const char* key) {
        return guideWindow && UI::Current()->IsShown<UIGuide>() ? guideWindow->GetGuideEffect(key) : nullptr;
    };
    nlohmann::ordered_json guide;
    guide["main"] = GuideReport(world->guideManager(), follower(GuideManager::KEY));
    guide["merge"] = GuideReport(world->complexGuideManager(), follower(ComplexGuideManager::KEY));
    guide["touch"] = GuideReport(world->touchGuideManager(), follower(TouchGuideManager::KEY));
    UIEffect* effectWindow = UI::Current() ? UI::Current()->GetForm<UIEffect>(false) : nullptr;
    SpinGuideInfoManager* spinGuide = SpinManager::Current() ? SpinManager::Current()->SpinGuide() : nullptr;
    guide["spin"] = GuideReport(spinGuide, effectWindow && UI::Current()->IsShown<UIEffect>()
                                               ? effectWindow->GetGuideEffect(SpinGuideInfoManager::KEY)
                                               : nullptr);
    j["guide"] = guide;
    return j.dump();
}
