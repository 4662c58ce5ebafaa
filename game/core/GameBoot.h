#pragma once
// Builds the first scene (the root node with GameManager and the main camera)
// and describes the running game for --report.
#include <string>

class GameBoot {
public:
    // Creates the first scene's nodes. Call after Engine::Reset and store setup.
    static void CreateFirstScene();
    // One line of JSON: what a player would see.
    static std::string Report(int frames);
};
