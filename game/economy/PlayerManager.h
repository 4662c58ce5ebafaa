#pragma once
// The one place through which game code reaches the currencies: it forwards
// to the installed gold interface. The world manager installs the base as
// soon as the base exists, before anything reads or changes currencies.
#include "game/core/Singleton.h"
#include "game/economy/IGoldInterface.h"

#include <memory>

namespace PlayerInfo {

class WorldGoldManager;

class PlayerManager : public Singleton<PlayerManager> {
public:
    PlayerManager();
    ~PlayerManager();

    // Installs `goldInterface` (not owned; it outlives the manager's use of it).
    void Init(IGoldInterface* goldInterface);
    // Installs a gold store of its own for world 0. Nothing in the game calls it.
    void Init();
    // Installs `goldInterface` without logging.
    void ChangeGoldInfo(IGoldInterface* goldInterface);

    // The installed interface. Asking before one is installed is a caller
    // error: it is logged and a store of world 0 is installed in its place,
    // so the caller works on the saved amounts rather than crashing.
    IGoldInterface* GoldInterface();

    // The installed interface, or nullptr; never installs one.
    IGoldInterface* Installed() const { return goldInterface; }

    double Gold() { return GoldInterface()->Gold(); }
    int Diamond() { return GoldInterface()->Diamond(); }

private:
    IGoldInterface* goldInterface = nullptr;
    std::unique_ptr<WorldGoldManager> ownGold;
};

} // namespace PlayerInfo
