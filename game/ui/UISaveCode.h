#pragma once
// The save as a code, opened from the settings window's EXPORT and IMPORT.
//
// Export shows the code of the save as it is this frame and puts it on the
// clipboard (the desktop's in a window, so the player pastes it anywhere).
//
// Import reads a code from the clipboard (there is no text entry: the player
// copies the code, then presses IMPORT). A damaged code, one from a newer
// version or no code at all is refused with the reason and nothing changes.
// A good one is shown first: what it holds (wave, gold, diamonds, heroes)
// and what it would replace; nothing changes until REPLACE. Then, at the end
// of that frame: every persisted value writes its change, a copy of the save
// is kept (backups/...-before-import.db; when none can be kept the import is
// refused and the game goes on), the running game is unloaded (Engine::Unload:
// no value it held can be written again), the store is replaced by the
// code's rows and committed, and the game starts again from the first scene,
// so every value is read, and checked, from the imported save. Once the new
// battle is on screen this window says what was imported and where the
// replaced save is kept.
#include "game/ui/BaseUI.h"

#include <string>

class Text;

class UISaveCode : public BaseUI {
public:
    Ref<Text> lb_title;
    Ref<Text> lb_text; // the code, or what a code holds
    Ref<Text> lb_note; // what to do with it
    Ref<Text> lb_ok;
    Ref<Node> btn_ok;     // CLOSE, or REPLACE when asking
    Ref<Node> btn_cancel; // only when asking

    // Shown with "export", "import" or (by the import itself) "imported"
    // followed by what was imported and the backup's path.
    static std::string getPath() { return "UI/UISaveCode"; }
    void OnShow(const FormArgs& args) override;
    void OnClick(const std::string& name) override;

    // Whether the window is asking to replace the save.
    bool Asking() const { return asking_; }

private:
    void ShowExport();
    void ShowImport();
    void Show(const std::string& title, const std::string& text, const std::string& note, bool ask);

    bool asking_ = false;
    std::string code_; // the code the player is asked about
};
