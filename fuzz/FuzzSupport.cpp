/*
 * Gives the fuzz targets a muted engine with in-memory preferences and a temporary asset tree.
 * Init leads to Reset, which asks for AssetRoot, which is built inside Scratch; both paths are
 * made on first use and kept for the process.
 */
#include "FuzzSupport.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Engine.h"
#include "engine/storage/PlayerPrefs.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace FuzzSupport {

void Init() {
    static bool done = false;
    if (done) return;
    done = true;
    Debug::SetSink([](LogType, std::string_view) {});
    Reset();
}

void Reset() {
    Engine::Reset();
    Random::InitState(1);
    PlayerPrefs::UseMemory();
    Resources::SetRoot(AssetRoot());
}

const std::string& Scratch() {
    static const std::string path = [] {
        namespace fs = std::filesystem;
        fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        // mkdtemp replaces the X characters in place, so the string must be writable and then
        // holds the real path.
        std::string pattern = (base / "bulwark-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return pattern;
    }();
    return path;
}

bool WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(data, 1, size, f) == size;
    // fclose stands first so that the file is closed after a short write too; it can also report a
    // failed flush.
    return std::fclose(f) == 0 && ok;
}

const std::string& AssetRoot() {
    static const std::string root = [] {
        namespace fs = std::filesystem;
        fs::path r = fs::path(Scratch()) / "assets";
        fs::create_directories(r / "Fuzz");
        std::error_code ec;
        // With ec, a missing folder gives an empty loop instead of an exception.
        for (const auto& entry : fs::directory_iterator(BULWARK_FUZZ_ASSETS, ec))
            if (entry.is_directory()) fs::create_directory_symlink(entry.path(), r / entry.path().filename(), ec);
        return r.string();
    }();
    return root;
}

} // namespace FuzzSupport
