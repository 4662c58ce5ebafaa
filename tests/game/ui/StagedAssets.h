#pragma once
// The assets the build staged for the tests (the shipped tables, templates,
// baked sprites and font), as the folder the game's Resources root points at.
#include <string>

class StagedAssets {
public:
    static const std::string& Root() {
        static const std::string root = BULWARK_TEST_ASSETS;
        return root;
    }
};
