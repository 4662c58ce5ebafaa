/*
 * Fills up to two Text widgets on the node with one looked-up string, again at every enable.
 */
#include "game/services/LanguageComponent.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/ui/Text.h"
#include "game/config/ConfigManager.h"
#include "game/config/LanguageConfig.h"

REGISTER_COMPONENT(LanguageComponent, key);

void LanguageComponent::OnEnable() {
    BaseMonBehaviour::OnEnable();
    SetContext();
}

void LanguageComponent::SetContext() {
    std::vector<Text*> texts = node->GetComponents<Text>();
    text1 = texts.size() > 0 ? texts[0] : nullptr;
    text2 = texts.size() > 1 ? texts[1] : nullptr;
    // Without a widget the table is not consulted at all.
    if (!text1 && !text2) return;
    LanguageConfig* table = ConfigManager::GetConfig<LanguageConfig>();
    // With no table loaded, the key itself becomes the text.
    const std::string content = table ? table->GetStringContent(key) : key;
    if (text1) text1->text = content;
    if (text2) text2->text = content;
}
