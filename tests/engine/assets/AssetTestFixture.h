#pragma once
// A fresh engine whose assets come from tests/data/assets, and a scratch
// asset folder for tests that write their own files.
#include "AssetTestTypes.h"
#include "support/EngineFixture.h"

#include "engine/assets/Resources.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

class AssetTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Resources::SetRoot(TestDataAssets());
    }
    void TearDown() override {
        Resources::UnloadAll();
        if (!scratch_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(scratch_, ec);
        }
        EngineTest::TearDown();
    }

    // Switches the asset root to an empty scratch folder of this test.
    void UseScratchAssets() {
        static int counter = 0;
        scratch_ = std::filesystem::temp_directory_path() /
                   ("bulwark-assets-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(scratch_);
        Resources::SetRoot(scratch_.generic_string());
    }
    // Writes a file under the scratch folder ("Prefabs/X.json").
    void WriteAsset(const std::string& relative, const std::string& text) {
        std::filesystem::path file = scratch_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

private:
    std::filesystem::path scratch_;
};
