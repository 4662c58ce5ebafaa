/*
 * Shows the save as a code, asks before importing one, and carries the import out. The window only
 * queues the decoded rows in importStep.pending; the engine module runs them at the end of the
 * frame, because the import unloads the game this window belongs to. The result waits in
 * importStep.done, which outlives that unloading, until the new battle can show it in a fresh
 * window. Every text goes through Show, which also decides whether the window is asking.
 */
#include "game/ui/UISaveCode.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameBoot.h"
#include "game/core/GameState.h"
#include "game/core/GameStateMgr.h"
#include "game/save/LocalSave.h"
#include "game/save/SaveTransfer.h"
#include "game/ui/UI.h"

#include <optional>

REGISTER_COMPONENT(UISaveCode, BASE_UI_FIELDS, lb_title, lb_text, lb_note, lb_ok, btn_ok, btn_cancel);

namespace {
constexpr float kButtonX = 130.0f;

// The import itself runs at the end of a frame, outside every component:
// the game it replaces is unloaded then, and built again on the new save.
struct ImportStep : EngineModule {
    // The one static instance registers itself, so it belongs to no scene and is still there after
    // the game is unloaded.
    ImportStep() { Engine::RegisterModule(this); }

    std::optional<SaveCode::Rows> pending;
    std::string done; // what the new battle says once it is on screen

    void OnEndOfFrame() override {
        if (pending) {
            // The rows are moved out and pending is emptied before Run, so the import runs once
            // and does not depend on a field that OnReset clears.
            SaveCode::Rows rows = std::move(*pending);
            pending.reset();
            Run(rows);
        } else if (!done.empty() && GameStateMgr::Current() &&
                   GameStateMgr::Current()->CurState() == GameState::Battle && UI::Current()) {
            const std::string said = std::move(done);
            // Cleared before the window opens, so the message is shown once.
            done.clear();
            UI::Current()->ShowForm<UISaveCode>(std::string("imported"), said);
        }
    }
    void OnReset() override {
        pending.reset();
        done.clear();
    }

    // The order matters: flush, describe and back up the old save, then unload, replace the store
    // and build the first scene. Replacing before the unload would let the running game write its
    // old values over the imported ones.
    void Run(const SaveCode::Rows& rows) {
        // Every change of this game goes into the store, and so into the copy kept.
        LocalSave::Instance()->OnUpdate();
        const std::string replaced = SaveTransfer::Describe(PlayerPrefs::All());
        std::string backup, error;
        // This is the last point where the import can be given up: nothing has been unloaded or
        // replaced, so the running game simply goes on.
        if (!SaveTransfer::KeepBeforeImport(backup, error)) {
            if (UI::Current())
                UI::Current()->ShowForm<UISaveCode>(std::string("imported"), std::string(),
                                                    "Your save (" + replaced + ") could not be backed up (" +
                                                        error + "). Nothing was imported.");
            return;
        }
        Engine::Unload();
        SaveTransfer::Replace(rows);
        GameBoot::CreateFirstScene();
        // Set after the unload and the rebuild, so that a reset on the way cannot wipe the
        // message.
        done = "You now play the imported save: " + SaveTransfer::Describe(rows) + ".";
        if (!backup.empty()) done += "\n\nThe save it replaced (" + replaced + ") is kept as " + backup;
    }
} importStep;
} // namespace

void UISaveCode::OnShow(const FormArgs& args) {
    const std::string* what = args.Get<std::string>(0);
    if (what && *what == "export") {
        ShowExport();
    } else if (what && *what == "import") {
        ShowImport();
    } else if (what && *what == "imported") {
        // Argument 1 is the success text and argument 2 the failure text; a failure that is not
        // empty wins.
        const std::string* said = args.Get<std::string>(1);
        const std::string* failed = args.Get<std::string>(2);
        if (failed && !failed->empty())
            Show("IMPORT SAVE", *failed, "", false);
        else
            Show("SAVE IMPORTED", said ? *said : std::string(), "", false);
    } else {
        ErrLog("shown without export or import");
        CloseForm();
    }
}

void UISaveCode::ShowExport() {
    const std::string code = SaveTransfer::CurrentCode();
    Clipboard::SetText(code);
    Show("SAVE CODE", code,
         Clipboard::IsSystem()
             ? "Copied to the clipboard. Keep it safe, or paste it into IMPORT on another device."
             : "Keep this code safe. IMPORT on another device reads it from the clipboard.",
         false);
}

void UISaveCode::ShowImport() {
    const std::string text = Clipboard::GetText();
    // A clipboard of nothing but spaces, tabs and line breaks counts as empty and gets the hint
    // instead of a decoding error.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        Show("IMPORT SAVE", "The clipboard holds no save code.",
             "Copy a save code (it starts with BW1.), then press IMPORT again.", false);
        return;
    }
    const SaveTransfer::Look look = SaveTransfer::LookAt(text);
    if (!look.ok) {
        Show("IMPORT SAVE", look.error, "Nothing was changed.", false);
        return;
    }
    // Flushes values changed this frame, so that the save described as about to be replaced is the
    // current one.
    LocalSave::Instance()->OnUpdate();
    code_ = text;
    Show("IMPORT SAVE",
         "The code holds:\n" + look.holds + "\n\nIt replaces this save:\n" +
             SaveTransfer::Describe(PlayerPrefs::All()),
         "A copy of this save is kept before it is replaced.", true);
}

// Leaving the asking state also forgets the code, so a later press of the button can only close
// the window. The single button sits at x = 0; when asking it moves to -130 to make room for
// cancel.
void UISaveCode::Show(const std::string& title, const std::string& text, const std::string& note, bool ask) {
    asking_ = ask;
    if (!ask) code_.clear();
    if (lb_title) lb_title->text = title;
    if (lb_text) lb_text->text = text;
    if (lb_note) lb_note->text = note;
    if (lb_ok) lb_ok->text = ask ? "REPLACE" : "CLOSE";
    if (btn_cancel) btn_cancel->SetActive(ask);
    if (btn_ok)
        if (RectTransform* r = btn_ok->GetComponent<RectTransform>())
            r->anchoredPosition.x = ask ? -kButtonX : 0.0f;
}

void UISaveCode::OnClick(const std::string& name) {
    if (name == "btn_ok" && asking_) {
        // What was shown is what is imported, even if the clipboard changed since.
        SaveTransfer::Look look = SaveTransfer::LookAt(code_);
        asking_ = false;
        code_.clear();
        CloseForm();
        if (look.ok) importStep.pending = std::move(look.rows);
    } else if (name == "btn_ok" || name == "btn_cancel") {
        asking_ = false;
        code_.clear();
        CloseForm();
    } else {
        BaseUI::OnClick(name);
    }
}
