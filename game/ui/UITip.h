#pragma once
// The battle's announcements ("Monsters incoming!" at each wave start): shown
// when a wave is announced and closed by the battle when the announcement
// ends. A second text names the boss of a boss wave on a banner of its own
// above the tip (`nd_boss`). Every announcement of the battle goes through
// this window, so it draws under the popups (its layer is NORMALPLUS) and
// waits beneath one while the battle is held.
#include "game/ui/BaseUI.h"

#include <string>

class Text;

class UITip : public BaseUI {
public:
    Ref<Text> lb_message;
    Ref<Node> nd_boss;
    Ref<Text> lb_boss;

    static std::string getPath() { return "UI/UITip"; }
    void OnShow(const FormArgs& args) override;
};
