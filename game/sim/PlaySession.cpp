#include "game/sim/PlaySession.h"

#include "engine/assets/Resources.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/platform/Engine.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/platform/Screen.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/GameBoot.h"

#include <cmath>

PlaySessionResult PlaySession::Run(const PlaySessionOptions& options) {
    PlaySessionResult result;
    Engine::Reset();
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

    AutoPlayer player(options.diligence);
    ScriptRunner script;
    long long frame = 0;
    double nextSample = 0.0;
    auto look = [&] { return nlohmann::json::parse(GameBoot::Report(static_cast<int>(frame))); };

    HeadlessOptions host;
    host.dt = options.dt;
    host.frames = static_cast<int>(std::ceil(options.seconds / options.dt - 1e-9));
    HeadlessHost::Run(host, [&](int i) {
        frame = i;
        const double now = static_cast<double>(i) * options.dt;
        if (options.onSample && options.sampleEverySeconds > 0 && now >= nextSample) {
            options.onSample(look(), player);
            nextSample += options.sampleEverySeconds;
        }
        if (script.failed()) {
            if (result.moveErrors++ == 0) result.firstMoveError = script.error();
        }
        if (options.play && (script.finished() || script.failed()))
            script.LoadText(player.NextMove(look()), "player");
        script.BeforeFrame(options.dt);
        return true;
    });
    result.frames = HeadlessHost::framesRun();
    frame = result.frames;
    result.report = look();
    result.defeats = player.defeats();
    if (options.onSample) options.onSample(result.report, player);
    Engine::Reset();
    return result;
}
