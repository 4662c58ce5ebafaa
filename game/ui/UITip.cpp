/*
 * Shows the first argument as the message and the optional second as the boss name.
 */
#include "game/ui/UITip.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(UITip, BASE_UI_FIELDS, lb_message, nd_boss, lb_boss);

void UITip::OnShow(const FormArgs& args) {
    const std::string* text = args.Get<std::string>(0);
    if (!text) ErrLog("没有消息内容");
    if (lb_message) lb_message->text = text ? *text : std::string();
    const std::string* boss = args.Get<std::string>(1);
    // Set at each showing, so a later tip without a boss hides the banner.
    if (nd_boss) nd_boss->SetActive(boss != nullptr);
    if (lb_boss) lb_boss->text = boss ? *boss : std::string();
}
