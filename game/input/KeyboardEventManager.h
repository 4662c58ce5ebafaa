#pragma once
// Maps keys to callbacks: each frame, a key released in that frame calls its
// callback. Nothing in the game binds a key; a scene may carry it.
#include "engine/input/KeyCode.h"
#include "game/core/SingletonMonoBehavior.h"

#include <functional>
#include <map>

class KeyboardEventManager : public SingletonMonoBehavior<KeyboardEventManager> {
public:
    std::map<KeyCode, std::function<void()>> keyDict;

    // Binds the callback to the key, replacing an earlier binding of that key.
    void AddButtonEvent(KeyCode key, std::function<void()> callBack) { keyDict[key] = std::move(callBack); }
    void Update() override;
};
