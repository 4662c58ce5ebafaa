/*
 * Implements the document store on the browser's localStorage through small JavaScript functions.
 * Each catches its own exceptions and returns a plain code or pointer, which the C++ methods turn
 * into a bool, an optional or an error text.
 */
#include "engine/storage/LocalStorageDocumentStore.h"

#include <emscripten.h>

#include <cstdlib>

namespace {
// clang-format off
EM_JS(int, bulwark_storage_available, (), {
    try {
        // Even reading window.localStorage can throw, so it sits inside the try, and a real write
        // and removal prove that storing works.
        const s = window.localStorage;
        const probe = "bulwark.probe";
        s.setItem(probe, "1");
        s.removeItem(probe);
        return 1;
    } catch (e) {
        return 0;
    }
});

// The text under name as a malloc'd UTF-8 string, or 0.
EM_JS(char*, bulwark_storage_read, (const char* name), {
    try {
        const text = window.localStorage.getItem(UTF8ToString(name));
        if (text === null) return 0;
        // One byte more for the terminating zero: "é" takes 2 bytes in UTF-8, so 3 are allocated.
        const size = lengthBytesUTF8(text) + 1;
        const out = _malloc(size);
        stringToUTF8(text, out, size);
        return out;
    } catch (e) {
        return 0;
    }
});

// 0 when written; otherwise 1 (full) or 2 (refused), and the page is told.
EM_JS(int, bulwark_storage_write, (const char* name, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(name), UTF8ToString(text));
        // Both page callbacks are optional, hence the tests before calling them.
        if (Module.storageWorks) Module.storageWorks();
        return 0;
    } catch (e) {
        // 22 is the legacy code of the same quota error.
        const full = e && (e.name === "QuotaExceededError" || e.code === 22);
        if (Module.storageProblem)
            Module.storageProblem(full ? "The browser's storage is full: your progress is kept while the page stays open, but is not saved."
                                       : "The browser does not let the game save: your progress is kept while the page stays open, but is not saved.");
        return full ? 1 : 2;
    }
});
// clang-format on
} // namespace

bool LocalStorageDocumentStore::Available() const {
    return bulwark_storage_available() != 0;
}

std::optional<std::string> LocalStorageDocumentStore::Read(const std::string& name) const {
    char* text = bulwark_storage_read(name.c_str());
    if (!text) return std::nullopt;
    // Copied before the free, as the buffer from _malloc belongs to this caller.
    std::string out(text);
    std::free(text);
    return out;
}

bool LocalStorageDocumentStore::Write(const std::string& name, const std::string& text, std::string& error) {
    switch (bulwark_storage_write(name.c_str(), text.c_str())) {
    case 0: return true;
    case 1: error = "the storage is full"; return false;
    default: error = "the browser refuses to store data"; return false;
    }
}
