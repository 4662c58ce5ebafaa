#pragma once
// The wave tip ("Monsters incoming!"): shown when a wave is announced and
// closed by the battle when the announcement ends.
#include "game/ui/BaseUI.h"

#include <string>

class Text;

class UITip : public BaseUI {
public:
    Ref<Text> lb_message;

    static std::string getPath() { return "UI/UITip"; }
    void OnShow(const FormArgs& args) override;
};
