/*
 * Polls the bound keys in key order and skips a key whose callback is empty.
 */
#include "game/input/KeyboardEventManager.h"
#include "engine/assets/TypeRegistrar.h"

#include "engine/input/Input.h"

void KeyboardEventManager::Update() {
    for (auto& [key, callBack] : keyDict)
        if (Input::GetKeyUp(key) && callBack) callBack();
}

REGISTER_COMPONENT(KeyboardEventManager);
