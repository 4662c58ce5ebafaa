/*
 * Brings chains and hero models into line with what is unlocked. CheckHeroUnlockInfo can run again
 * after an unlock: it sets the chains anew but skips heroes whose model is still in
 * heroComponentDict. Clear gives the models back to the table they came from.
 */
#include "game/battle/HeroSystem.h"

#include "game/config/ConfigManager.h"
#include "game/config/HeroConfig.h"
#include "game/world/ClientInfo.h"
#include "game/world/WorldManager.h"

void HeroSystem::CheckHeroUnlockInfo() {
    ClientInfo* client = WorldManager::Instance()->ClientInfo();
    if (!client) return;
    auto* table = ConfigManager::GetConfig<HeroConfig>();
    for (int i = 0; i < SlotCount; ++i) {
        // Hero numbers start at 1, slots at 0. A missing hero counts as locked.
        HeroInfo* hero = client->GetHeroInfo(i + 1);
        bool unlocked = hero && hero->IsUnlock();
        if (Node* chains = suolianParent.get(); chains && i < chains->transform->childCount())
            if (Transform* chain = chains->transform->GetChild(i)->Find("suolian"))
                chain->node->SetActive(!unlocked);
        if (!unlocked || !table) continue;
        auto found = heroComponentDict.find(hero->HeroID());
        // An entry whose model is gone does not count, so that hero gets a new one.
        if (found != heroComponentDict.end() && found->second) continue;
        Node* slots = HeroParent.get();
        HeroComponent* model = table->GetInfoNode(slots ? slots->transform : nullptr, hero, hero->HeroID());
        if (!model) continue;
        if (slots && i < slots->transform->childCount()) {
            Transform* slot = slots->transform->GetChild(i);
            // A slot without a child serves as the position itself.
            model->SetFollowNode(slot->childCount() > 0 ? slot->GetChild(0)->node : slot->node);
        }
        heroComponentDict[hero->HeroID()] = model;
    }
}

void HeroSystem::Clear() {
    if (auto* table = ConfigManager::GetConfig<HeroConfig>())
        for (auto& [id, model] : heroComponentDict)
            if (model) table->RecycleNode(model.get());
    heroComponentDict.clear();
}
