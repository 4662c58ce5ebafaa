#pragma once
// The wave tip ("Monsters incoming!"): shown when a wave is announced and
// closed by the battle when the announcement ends. A second text names the
// boss of a boss wave on a banner of its own above the tip (`nd_boss`).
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
