// bulwark, the web page: the same game in a browser. The page (web/index.html)
// loads this program with the staged assets preloaded under /assets; main()
// opens the store in the browser's local storage, builds the first scene and
// hands the frames to the browser (WebHost), then returns.
//
// The page and tests read the game through these calls (Module.ccall):
//   bulwark_report()            the same line of JSON as --report
//   bulwark_node_center(NAME)   {"x":..,"y":..} in page pixels: where to touch the
//                               active UI node whose path ends with NAME, or null
//   bulwark_frame_times()       frame timing since the last call, as JSON
//   bulwark_export_save()       the store as a save code (what --export-save writes)
//   bulwark_import_save(CODE)   what --import-save does: {"ok":true,"holds":..,"replaced":..,
//                               "backup":..} once the store holds the code's save and the game
//                               has stopped (the page then loads again to play it), or
//                               {"ok":false,"error":..} with nothing changed
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Engine.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/platform/WebHost.h"
#include "engine/storage/DocumentPrefsBackend.h"
#include "engine/storage/LocalStorageDocumentStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SaveCode.h"
#include "game/core/GameBoot.h"
#include "game/save/LocalSave.h"
#include "game/save/SaveTransfer.h"

#include <emscripten.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace {
// clang-format off
EM_JS(void, bulwark_show_message, (const char* text, int fatal), {
    if (Module.showMessage) Module.showMessage(UTF8ToString(text), fatal !== 0);
});
// clang-format on

// The browser's storage keeps the game under this name.
constexpr const char* kSaveName = "bulwark.save";

std::string& Answer() {
    static std::string answer; // the text handed to the page stays valid until the next call
    return answer;
}

const char* Answer(const nlohmann::json& value) {
    Answer() = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return Answer().c_str();
}

nlohmann::json Refused(const std::string& why) {
    return {{"ok", false}, {"error", why}};
}
} // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE const char* bulwark_report() {
    Answer() = GameBoot::Report(WebHost::framesRun());
    return Answer().c_str();
}

EMSCRIPTEN_KEEPALIVE const char* bulwark_node_center(const char* name) {
    float x = 0, y = 0;
    double pageX = 0, pageY = 0;
    if (!name || !ScriptRunner::FindNodeCenter(name, x, y) || !WebHost::ToPagePoint(x, y, pageX, pageY))
        Answer() = "null";
    else
        Answer() = fmt::format("{{\"x\":{},\"y\":{}}}", pageX, pageY);
    return Answer().c_str();
}

EMSCRIPTEN_KEEPALIVE const char* bulwark_export_save() {
    // Values changed since this frame's write go into the code too.
    if (!Engine::quitRequested()) LocalSave::Instance()->OnUpdate();
    Answer() = SaveCode::Encode(PlayerPrefs::All());
    return Answer().c_str();
}

EMSCRIPTEN_KEEPALIVE const char* bulwark_import_save(const char* text) {
    if (Engine::quitRequested()) return Answer(Refused("A save was just imported: the page is loading it."));
    const SaveCode::Decoded decoded = SaveCode::Decode(text ? text : "");
    if (!decoded.ok) return Answer(Refused(decoded.error + " Nothing was imported."));
    const SaveCode::Rows current = PlayerPrefs::All();
    std::string backup, error;
    if (!current.empty()) {
        backup = PlayerPrefs::Backup("before-import", error);
        if (backup.empty())
            return Answer(Refused("The save it would replace (" + SaveTransfer::Describe(current) +
                                  ") cannot be kept (" + error + "). Nothing was imported."));
    }
    // The running game holds its values in memory and would write them back
    // over the imported ones: it stops here, and the page starts it afresh
    // on the new save.
    Engine::Quit();
    PlayerPrefs::DeleteAll();
    for (const auto& [key, value] : decoded.rows)
        PlayerPrefs::SetValue(key, value);
    PlayerPrefs::Save();
    Debug::Log("Imported a save code: " + SaveTransfer::Describe(decoded.rows) +
                      (backup.empty() ? std::string() : "; the save it replaced is kept as \"" + backup + "\""));
    return Answer({{"ok", true},
                   {"holds", SaveTransfer::Describe(decoded.rows)},
                   {"replaced", current.empty() ? std::string() : SaveTransfer::Describe(current)},
                   {"backup", backup}});
}

EMSCRIPTEN_KEEPALIVE const char* bulwark_frame_times() {
    WebFrameTimes t = WebHost::TakeFrameTimes();
    Answer() = fmt::format("{{\"frames\":{},\"workMeanMs\":{},\"workMaxMs\":{},\"intervalMeanMs\":{}}}", t.frames,
                           t.workMeanMs, t.workMaxMs, t.intervalMeanMs);
    return Answer().c_str();
}
}

int main() {
    Engine::Reset();
    Random::InitState(0);
    PlayerPrefs::OpenResult opened;
    PlayerPrefs::UseBackend(
        DocumentPrefsBackend::Open(std::make_unique<LocalStorageDocumentStore>(), kSaveName, opened));
    if (!opened.message.empty()) {
        Debug::LogWarning(opened.message);
        bulwark_show_message(opened.message.c_str(), 0);
    }
    Resources::SetRoot("/assets");
    if (!GameBoot::CreateFirstScene()) {
        bulwark_show_message("The game's files are missing or broken: reload the page.", 1);
        return 1;
    }
    std::string error;
    if (WebHost::Run(WebOptions{}, &error) != 0) {
        bulwark_show_message(("The game cannot start: " + error + ".").c_str(), 1);
        return 1;
    }
    return 0;
}
