#pragma once
// The debug overlay: the measured frame rate and a column of debug buttons.
// Nothing in the game opens it. The label and the buttons are laid out in
// screen pixels from the top-left, as the overlay's layout numbers are.
#include "engine/math/Rect.h"
#include "game/ui/BaseUI.h"

#include <functional>
#include <string>
#include <vector>

class Text;
class Button;

class UIFPS : public BaseUI {
public:
    struct GMInfo {
        std::string content;
        std::function<void()> callBack;
    };

    std::string fpsText = "FPS";
    std::vector<GMInfo> list;
    bool isOpen = false;
    bool isHide = false;
    int initPosX = 40;
    int initPosY = 0;
    int width = 240;
    int height = 70;
    int fontSize = 14; // the text style's size, 30 once created

    Ref<Text> lb_fps;     // shows fpsText
    Ref<Button> btn_open; // the "∨" button

    static std::string getPath() { return "UI/UIFPS"; }
    void Awake() override;
    void OnShow(const FormArgs& args) override;
    void OnUpdate() override;
    void OnClick(const std::string& name) override;

    void AddGMInfo(std::function<void()> callBack, const std::string& content);
    // The rectangle of debug button `index` (x, y from the top-left, width, height).
    Rect AddButton(const std::function<void()>& btnCallFun, const std::string& btnName, int index);
    static Rect ButtonRect(int index, int screenHeight, int initPosX, int initPosY, int width, int height);
};
