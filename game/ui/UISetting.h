#pragma once
// The settings window, opened by the gear on the battle screen: sound on or
// off and vibration on or off, the player's two device settings kept by
// SystemManager. A press applies at once (turning sound off also silences
// what is playing) and the setting is saved with the next frame. The save
// row's EXPORT and IMPORT open the save code window (UISaveCode).
//
// The template (UI/UISetting) stacks its rows under Panel/Rows, 110 px
// apart. To add a row with a button: copy a row node, rename its button,
// list the button in addBtnListenerList, make the panel 110 px taller, and
// handle the button's name in OnClick.
#include "game/ui/BaseUI.h"

#include <string>

class Image;
class Text;

class UISetting : public BaseUI {
public:
    Ref<Image> img_sound;     // the sound switch, coloured by its state
    Ref<Text> lb_sound;       // "ON" / "OFF"
    Ref<Image> img_vibration; // the vibration switch
    Ref<Text> lb_vibration;

    static std::string getPath() { return "UI/UISetting"; }
    void OnShow(const FormArgs& args) override;
    void OnClick(const std::string& name) override;
    // Shows both settings as they are stored.
    void Refresh();
};
