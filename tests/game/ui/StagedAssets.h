#pragma once
// The staged assets with the arrow table and the general templates pointed
// at the board and coin templates of assets/UI, as a folder of links in the
// temporary directory (made once per process, removed at its end). Where the
// shipped tables already name those templates the copy is simply the staged
// assets.
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>

class StagedAssets {
public:
    static const std::string& Root() {
        static const Folder folder{Make()};
        return folder.path;
    }

private:
    // The folder of links, removed when the process ends.
    struct Folder {
        std::string path;
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Link(const std::filesystem::path& from, const std::filesystem::path& to) {
        std::error_code ec;
        std::filesystem::create_symlink(from, to, ec);
    }
    static std::string Make() {
        namespace fs = std::filesystem;
        const fs::path staged = BULWARK_TEST_ASSETS;
        const fs::path root = fs::temp_directory_path() / ("bulwark-ui-assets-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "Config");
        for (const auto& entry : fs::directory_iterator(staged))
            if (entry.path().filename() != "Config") Link(entry.path(), root / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(staged / "Config")) {
            const std::string name = entry.path().filename().string();
            if (name != "ArrowConfig.json" && name != "General.json") {
                Link(entry.path(), root / "Config" / name);
                continue;
            }
            std::string text = Read(entry.path());
            text = std::regex_replace(text, std::regex("@Prefabs/Arrows/Arrow"), "@UI/Board/Arrow");
            text = std::regex_replace(text, std::regex("@Prefabs/General/ArrowLb"), "@UI/Board/ArrowLb");
            for (const char* coin : {"MonsterGold", "BossGold", "WaveGold", "MonsterDiamond"})
                text = std::regex_replace(text, std::regex(std::string("@Prefabs/General/") + coin),
                                          std::string("@UI/Coins/") + coin);
            std::ofstream(root / "Config" / name, std::ios::binary) << text;
        }
        return root.string();
    }
};
