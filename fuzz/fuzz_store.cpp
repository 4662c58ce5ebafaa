// A save file of arbitrary bytes: opened (judged, read or moved aside),
// read through, written and closed.
#include "FuzzSupport.h"

#include "engine/storage/PlayerPrefs.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::Init();
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(FuzzSupport::Scratch()) / "store";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    const std::string file = (dir / "save.db").string();
    if (!FuzzSupport::WriteFile(file, data, size)) return 0;
    PlayerPrefs::UseFile(file);
    for (const char* key : {"WorldInfo_wave", "Player_Gold_World_1", "isSound", "SaveLastLoginTime"}) {
        (void)PlayerPrefs::GetInt(key);
        (void)PlayerPrefs::GetFloat(key);
        (void)PlayerPrefs::GetString(key);
    }
    PlayerPrefs::SetInt("WorldInfo_wave", 2);
    PlayerPrefs::Close();
    return 0;
}
