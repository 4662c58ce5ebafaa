#pragma once
// A throw-away asset folder for configuration tests: files are written into
// it, Resources reads from it once Use() is called (after the fixture's own
// set-up, which points Resources at the shipped assets), and both go
// afterwards.
#include "engine/assets/Resources.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

class ConfigTestAssets {
public:
    ConfigTestAssets() {
        static std::atomic<int> counter{0};
        dir_ = std::filesystem::temp_directory_path() /
               ("bulwark_config_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(dir_ / "Config");
    }
    void Use() {
        previousRoot_ = Resources::root();
        Resources::SetRoot(dir_.string());
    }
    ~ConfigTestAssets() {
        Resources::UnloadAll();
        if (!previousRoot_.empty()) Resources::SetRoot(previousRoot_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ConfigTestAssets(const ConfigTestAssets&) = delete;
    ConfigTestAssets& operator=(const ConfigTestAssets&) = delete;

    // Writes `text` to the asset file `relative` ("Config/HeroConfig.json").
    void Write(const std::string& relative, const std::string& text) const {
        std::filesystem::path file = dir_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // A template with nothing but its root node.
    void WriteTemplate(const std::string& path) const { Write(path + ".json", "{}"); }

private:
    std::string previousRoot_;
    std::filesystem::path dir_;
};
