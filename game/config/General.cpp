/*
 * Lists the shared templates for the asset loader and names the first one that is empty.
 */
#include "game/config/General.h"

#include "engine/assets/TypeRegistrar.h"

REGISTER_DATA_ASSET(General, LbText, Finger, MonsterProgress, ArrowLb, MonsterGold, BossGold, WaveGold,
                    MonsterDiamond, ClickEffect, DieEffect);

const char* General::MissingTemplate() const {
    // Holds pointers to the fields, so no reference is copied. Array order decides the answer:
    // with Finger and BossGold both empty, it is Finger.
    const std::pair<const char*, const Ref<Node>*> templates[] = {
        {"LbText", &LbText},
        {"Finger", &Finger},
        {"MonsterProgress", &MonsterProgress},
        {"ArrowLb", &ArrowLb},
        {"MonsterGold", &MonsterGold},
        {"BossGold", &BossGold},
        {"WaveGold", &WaveGold},
        {"MonsterDiamond", &MonsterDiamond},
        {"ClickEffect", &ClickEffect},
        {"DieEffect", &DieEffect},
    };
    for (const auto& [name, ref] : templates)
        if (!*ref) return name;
    return nullptr;
}
