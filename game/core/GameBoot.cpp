#include "game/core/GameBoot.h"

#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "game/core/GameManager.h"
#include "game/core/GameStateMgr.h"

#include <nlohmann/json.hpp>

void GameBoot::CreateFirstScene() {
    Node* camera = Node::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform->localPosition = {0, 10, -10};
    Node* root = Node::Create("GameManager");
    root->AddComponent<GameManager>();
}

std::string GameBoot::Report(int frames) {
    nlohmann::ordered_json j;
    j["gameState"] = EnumName(GameStateMgr::Instance()->CurState());
    j["frames"] = frames;
    j["gameTime"] = Time::timeAsDouble;
    return j.dump();
}
