/*
 * Switches the two device settings and shows their state. SystemManager holds the values; the
 * window keeps no copy and reads them again through Refresh after each switch. Export and import
 * are passed on to UISaveCode by a mode word.
 */
#include "game/ui/UISetting.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/SystemManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/UI.h"
#include "game/ui/UISaveCode.h"

REGISTER_COMPONENT(UISetting, BASE_UI_FIELDS, img_sound, lb_sound, img_vibration, lb_vibration);

namespace {
const Color kOn = Color(0.36f, 0.74f, 0.33f, 1.0f);  // the game's green buttons
const Color kOff = Color(0.60f, 0.58f, 0.56f, 1.0f); // greyed like a disabled button

void Show(const Ref<Image>& image, const Ref<Text>& label, bool on) {
    if (image) image->color = on ? kOn : kOff;
    if (label) label->text = on ? "ON" : "OFF";
}
} // namespace

void UISetting::OnShow(const FormArgs&) { Refresh(); }

void UISetting::Refresh() {
    SystemManager* settings = SystemManager::Instance();
    Show(img_sound, lb_sound, settings->Sound());
    Show(img_vibration, lb_vibration, settings->Vibration());
}

void UISetting::OnClick(const std::string& name) {
    SystemManager* settings = SystemManager::Instance();
    if (name == "btn_sound") {
        // SetSound takes no value, so the new state is read back from Sound() to choose between
        // the two branches.
        settings->SetSound();
        SoundManager* sounds = SoundManager::Instance();
        if (settings->Sound()) {
            sounds->PlayerSoundName("Click"); // the press itself was silent
        } else {
            // Sounds that started before the switch are stopped one by one; entries without a
            // source are skipped.
            for (auto& [soundName, source] : sounds->audioSourceDict)
                if (source) source->Stop();
        }
    } else if (name == "btn_vibration") {
        settings->SetVibration();
        settings->PlayButtonVibrate(); // felt only when it was turned on
    } else if (name == "btn_export" || name == "btn_import") {
        UI::Instance()->ShowForm<UISaveCode>(std::string(name == "btn_export" ? "export" : "import"));
        return;
    } else if (name == "btn_close") {
        CloseForm();
        return;
    } else {
        // Names not handled here go to the base window. Only the two switches reach the Refresh
        // below, since the other branches change no setting.
        BaseUI::OnClick(name);
        return;
    }
    Refresh();
}
