/*
 * Builds the game on a reset engine, lets an AutoPlayer drive it until the asked game time has
 * passed, and returns what became of it. In each frame's callback Run adds up the time gone by,
 * takes a due sample, counts a failed script, loads the player's next move once the last one has
 * ended, and lets the script act and choose the frame's length. Look is the snapshot that both the
 * player and the samples read. The engine, clock and random generator are process-wide, so
 * sessions must not overlap.
 */
#include "game/sim/PlaySession.h"

#include "engine/assets/Resources.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/platform/Engine.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/platform/Screen.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/GameBoot.h"

#include "engine/core/Time.h"
#include "game/ui/UI.h"
#include "game/world/ClientInfo.h"
#include "game/world/ComplexSeatInfo.h"
#include "game/world/HeroInfo.h"
#include "game/world/LevelInfo.h"
#include "game/world/WorldInfo.h"
#include "game/world/WorldManager.h"

#include <cmath>
#include <limits>
#include <sstream>

nlohmann::json PlaySession::Look(long long frames) {
    nlohmann::json j;
    j["frames"] = frames;
    j["gameTime"] = Time::timeAsDouble;
    j["shownWindows"] = UI::Current() ? UI::Current()->shown : std::vector<std::string>{};
    WorldManager* world = WorldManager::Current();
    ClientInfo* client = world ? world->ClientInfo() : nullptr;
    // Until there is a client the snapshot ends here with only the three keys above, so readers
    // must cope with the others being absent.
    if (!client) return j;
    j["wave"] = world->CurrentWave();
    j["worldId"] = world->CurrentWorldID();
    j["worldWave"] = world->CurrentWorldInfo() ? world->CurrentWorldInfo()->WorldWave() : 0;
    j["gold"] = client->Gold();
    j["diamonds"] = client->Diamond();
    j["freeStock"] = client->CurrentCount();
    const LevelInfo* arrows = client->GenerateArrowInfo.get();
    // The price is null at the top level or without arrow info, which keeps "nothing to buy" apart
    // from a price of 0.
    j["arrowLevelCost"] =
        arrows && arrows->Level() < arrows->MaxLevel() ? nlohmann::json(arrows->GetLevelUpCost()) : nlohmann::json();
    nlohmann::json& seats = j["seats"] = nlohmann::json::array();
    for (const auto& seat : client->posInfoList)
        seats.push_back(seat->ArrowLevel());
    nlohmann::json& heroes = j["heroes"] = nlohmann::json::array();
    for (const auto& [id, hero] : client->heroInfoDict) {
        // Filled in place: an initializer list would copy every value twice.
        nlohmann::json& h = heroes.emplace_back(nlohmann::json::value_t::object);
        h["id"] = id;
        h["unlock"] = hero->IsUnlock();
        h["level"] = hero->HeroLevelInfo->Level();
        h["arrow"] = hero->ArrowID();
    }
    return j;
}

PlaySessionResult PlaySession::Run(const PlaySessionOptions& options) {
    PlaySessionResult result;
    Engine::Reset();
    // Seed and clock are set before the scene is created, so whatever the start draws or reads
    // from them already follows the options.
    Random::InitState(options.seed);
    Clock::SetFixed(options.startTicks > 0 ? options.startTicks : Clock::SystemTicks());
    Resources::SetRoot(options.assets);
    Screen::SetHostSize(750, 1334);
    if (options.beforeStart) options.beforeStart();
    if (!GameBoot::CreateFirstScene()) {
        Engine::Reset();
        return result;
    }
    result.started = true;

    // Nothing is drawn: particles only need to live as long as they would.
    struct MotionOff {
        MotionOff() { ParticleSystem::SetMotionSimulated(false); }
        ~MotionOff() { ParticleSystem::SetMotionSimulated(true); }
    } motionOff;

    AutoPlayer player(options.diligence);
    ScriptRunner script;
    // The player's taps take the short frames of a screen at sixty frames a
    // second; the battle between them plays at the session's step.
    script.SetTapStep(TapStep);
    long long frame = 0;
    double nextSample = 0.0;
    auto look = [&] { return Look(frame); };

    HeadlessOptions host;
    host.dt = options.dt;
    // Frames run until the game time is played (tap frames are shorter).
    host.frames = std::numeric_limits<int>::max();
    double played = 0.0, frameSeconds = options.dt;
    host.frameDt = [&](int) { return frameSeconds; };
    HeadlessHost::Run(host, [&](int i) {
        // The time gone by is the length chosen in the previous callback; the first call has no
        // frame behind it and adds 0.
        played += i > 0 ? frameSeconds : 0.0;
        // The margin absorbs rounding: 600 s at 1/60 s is 36000 additions, and a sum a hair below
        // 600 would otherwise play one frame more.
        if (played >= options.seconds - 1e-9) return false;
        frame = i;
        frameSeconds = options.dt;
        if (options.onFrame) options.onFrame();
        const double now = played;
        if (options.onSample && options.sampleEverySeconds > 0 && now >= nextSample) {
            options.onSample(look(), player);
            // Stepping from the due time, not from now, keeps samples from drifting: with a period
            // of 10 s and one taken at 10.3, the next is due at 20.
            nextSample += options.sampleEverySeconds;
        }
        if (script.failed()) {
            // Only the first error's text is kept. While the player plays, the failed script is
            // replaced just below, so one failure counts once.
            if (result.moveErrors++ == 0) {
                std::ostringstream at;
                at << "at " << played << " s: " << script.error();
                result.firstMoveError = at.str();
            }
        }
        if (options.play && (script.finished() || script.failed()))
            script.LoadText(player.NextMove(look()), "player");
        if (script.BeforeFrame(options.dt)) frameSeconds = script.frameSeconds();
        return true;
    });
    result.frames = HeadlessHost::framesRun();
    frame = result.frames;
    // The report and the last sample read the live game, so both come before the reset.
    result.report = nlohmann::json::parse(GameBoot::Report(static_cast<int>(frame)));
    result.defeats = player.defeats();
    if (options.onSample) options.onSample(look(), player);
    Engine::Reset();
    return result;
}
