#include "game/ui/UIGuide.h"

#include "engine/assets/TypeRegistrar.h"

REGISTER_COMPONENT(UIGuide, BASE_UI_FIELDS);

void UIGuide::OnShow(const FormArgs&) {
    followers.Resume(*this);
}

void UIGuide::OnClose() {
    followers.Pause();
}
