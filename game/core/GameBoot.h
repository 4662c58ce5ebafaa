#pragma once
// Builds the first scene (the root node with GameManager and the main camera)
// and describes the running game for --report.
#include <string>

class GameBoot {
public:
    // Builds the first scene (Scenes/Main). Call after Engine::Reset and the
    // store setup. False, after logging why, when the scene is unusable.
    static bool CreateFirstScene();
    // One line of JSON: what a player would see.
    static std::string Report(int frames);
};
