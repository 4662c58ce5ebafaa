/*
 * Hands each offer list of the store table to its layout, with a callback that names the row
 * nodes.
 */
#include "game/ui/UIStore.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Format.h"
#include "game/config/ConfigManager.h"
#include "game/config/StoreConfig.h"
#include "game/layout/LayoutComponent.h"

REGISTER_COMPONENT(UIStore, BASE_UI_FIELDS, goldLayout, buffLayout);

void UIStore::OnShow(const FormArgs&) {
    const StoreConfig* table = ConfigManager::GetConfig<StoreConfig>();
    // Without the table the lists stay as they are.
    if (!table) return;
    // Rows are named after their offer ("store4"), so scripts can buy one by name.
    const std::function<void(RectTransform*, const StoreConfigInfo* const&, int)> name =
        [](RectTransform* row, const StoreConfigInfo* const& offer, int) {
            // The name uses the offer's ID, not the row index, so reordering the list does not
            // change it.
            if (offer) row->node->name = Format("store{0}", offer->ID);
        };
    if (goldLayout) goldLayout->SetData(table->GetGoldStoreList(), name);
    if (buffLayout) buffLayout->SetData(table->GetBuffStoreList(), name);
}
