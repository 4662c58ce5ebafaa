#pragma once
// The short message toast ("Not much cash", "purchase succeeds"): it fades
// and grows in for 0.2 s, holds 2 s, fades out for 0.2 s and closes itself.
// A message shown while another is on screen replaces its text and starts
// over; only one toast is visible at a time.
#include "game/ui/BaseUI.h"

#include <string>

class Text;

class UIMessage : public BaseUI {
public:
    static constexpr float FadeTime = 0.2f;
    static constexpr float HoldTime = 2.0f;

    Ref<Text> lb_message;
    Ref<Node> bg;

    static std::string getPath() { return "UI/UIMessage"; }
    void OnShow(const FormArgs& args) override;

private:
    Routine Toast();
};
