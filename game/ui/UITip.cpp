#include "game/ui/UITip.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(UITip, BASE_UI_FIELDS, lb_message);

void UITip::OnShow(const FormArgs& args) {
    const std::string* text = args.Get<std::string>(0);
    if (!text) ErrLog("没有消息内容");
    if (lb_message) lb_message->text = text ? *text : std::string();
}
