#include "game/ui/UIFail.h"

#include "engine/assets/TypeRegistrar.h"
#include "game/core/EventManager.h"
#include "game/economy/AdManager.h"
#include "game/world/ClientInfo.h"
#include "game/world/WorldManager.h"

REGISTER_COMPONENT(UIFail, BASE_UI_FIELDS, currentWave);

void UIFail::RestartWithoutAdvert() {
    // Restarting from the world's first wave refills the rampart too: left
    // at the health it fell to, the first hit of the new run would end it
    // again, and a player who declines the advert would lose forever.
    if (ClientInfo* base = WorldManager::Instance()->GetClientInfo()) base->RefreshHealth();
    EventManager::Instance()->EmitEvent(EventEnum::ReStartGame);
}

void UIFail::OnShow(const FormArgs& args) {
    if (auto wave = args.GetInteger(0)) currentWave = static_cast<int>(*wave);
}

void UIFail::OnClick(const std::string& name) {
    if (name == "ok") {
        RestartWithoutAdvert();
        CloseForm();
    } else if (name == "shipin") {
        Ref<UIFail> self(this);
        AdManager::ShowRewardAd(AdWatchType::AddRunner, [self] {
            if (!self) return;
            WorldManager* world = WorldManager::Instance();
            world->SetCurrentWave(self->currentWave);
            if (ClientInfo* base = world->GetClientInfo()) base->RefreshHealth();
            EventManager::Instance()->EmitEvent(EventEnum::ReStartGame);
            self->CloseForm();
        });
    } else {
        BaseUI::OnClick(name);
    }
}
