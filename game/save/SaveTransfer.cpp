/*
 * Reads the whole PlayerPrefs store as rows, encodes them to text, and on the way back decodes
 * text and swaps the store's contents for the result. Import runs in a fixed order: decode, back
 * up, replace. Replace deletes what is there, so a code that fails to decode or a backup that
 * fails must end the import before it. LookAt and KeepBeforeImport expose the first two steps
 * separately. Describe words the contents of a save for the messages, reading only the rows it is
 * given and never the store.
 */
#include "game/save/SaveTransfer.h"

#include "engine/core/Format.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/BigNumber.h"
#include "game/save/BaseSaveData.h"
#include "game/save/LocalSave.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <variant>

namespace SaveTransfer {
namespace {

// Scans the rows in order and returns the first match. The pointer leads into rows, so it is good
// only while rows lives unchanged.
const PrefsValue* Find(const SaveCode::Rows& rows, const std::string& key) {
    for (const auto& [k, v] : rows)
        if (k == key) return &v;
    return nullptr;
}

// A row of another type counts as missing: nothing is converted, so a wave stored as text gives
// the fallback.
int IntOf(const SaveCode::Rows& rows, const std::string& key, int fallback) {
    const PrefsValue* v = Find(rows, key);
    const int32_t* i = v ? std::get_if<int32_t>(v) : nullptr;
    return i ? *i : fallback;
}

// Gold is looked for as text; a missing row, another type or text that does not parse all give 0.
double GoldOf(const SaveCode::Rows& rows) {
    const PrefsValue* v = Find(rows, "Player_Gold_World_0");
    const std::string* text = v ? std::get_if<std::string>(v) : nullptr;
    double gold = 0;
    if (text && TryParseDouble(*text, gold)) return gold;
    return 0;
}

} // namespace

std::string Describe(const SaveCode::Rows& rows) {
    std::string text = "wave " + std::to_string(IntOf(rows, "WorldInfo_wave", 1)) + ", " +
                       MathSelf::BigNumber(GoldOf(rows)).ToString() + " gold, " +
                       std::to_string(IntOf(rows, "Player_Diamond_World_0", 0)) + " diamonds, ";
    std::vector<std::string> heroes;
    // Only an unlock value of exactly 1 lists a hero, and one without a level row is shown at
    // level 1.
    for (int id = 1; id <= 8; ++id)
        if (IntOf(rows, Format("HeroInfo_{0}_unlock", id), 0) == 1)
            heroes.push_back(std::to_string(id) + " (level " +
                             std::to_string(IntOf(rows, Format("HeroInfo_{0}_level", id), 1)) + ")");
    if (heroes.empty()) return text + "no heroes";
    text += heroes.size() == 1 ? "hero " : "heroes ";
    // The last name is joined with "and", the ones between with commas: ids 1, 2 and 5 give "1
    // (level 4), 2 (level 1) and 5 (level 1)".
    for (size_t i = 0; i < heroes.size(); ++i)
        text += (i == 0 ? "" : i + 1 == heroes.size() ? " and " : ", ") + heroes[i];
    return text;
}

std::string CurrentCode() {
    LocalSave::Instance()->OnUpdate();
    return SaveCode::Encode(PlayerPrefs::All());
}

Look LookAt(std::string_view text) {
    Look look;
    SaveCode::Decoded decoded = SaveCode::Decode(text);
    look.ok = decoded.ok;
    look.error = std::move(decoded.error);
    look.rows = std::move(decoded.rows);
    // The rows have been moved out of decoded by now, so look.rows is described. After a failed
    // decode holds stays empty.
    if (look.ok) look.holds = Describe(look.rows);
    return look;
}

bool KeepBeforeImport(std::string& backup, std::string& error) {
    backup.clear();
    // True with an empty backup path means there was nothing to keep; Import tells the two
    // successes apart by that.
    if (PlayerPrefs::All().empty()) return true;
    PlayerPrefs::Save(); // the copy is of the saved store: every change goes in first
    backup = PlayerPrefs::Backup("before-import", error);
    return !backup.empty();
}

void Replace(const SaveCode::Rows& rows) {
    // Clearing first matters: keys of the old save that rows does not have would otherwise survive
    // beside the new ones.
    PlayerPrefs::DeleteAll();
    for (const auto& [key, value] : rows)
        PlayerPrefs::SetValue(key, value);
    PlayerPrefs::Save();
}

// Encodes the store as it stands, without the LocalSave update that CurrentCode runs first.
int Export(const std::string& path) {
    const SaveCode::Rows rows = PlayerPrefs::All();
    const std::string code = SaveCode::Encode(rows) + "\n";
    if (path == "-") {
        // Output is buffered, so a full disk or closed pipe may show only at the flush; both
        // results are checked.
        if (std::fwrite(code.data(), 1, code.size(), stdout) != code.size() || std::fflush(stdout) != 0) {
            std::fprintf(stderr, "bulwark: the save code could not be written to standard output\n");
            return 1;
        }
    } else {
        std::FILE* out = std::fopen(path.c_str(), "wb");
        const bool written = out && std::fwrite(code.data(), 1, code.size(), out) == code.size();
        // The order of the tests counts: a null file is never passed to fclose, and an opened one
        // is closed even after a short write. A failing fclose also means failure, since the last
        // buffered bytes may not have been written.
        if (!out || std::fclose(out) != 0 || !written) {
            std::fprintf(stderr, "bulwark: the save code could not be written to %s\n", path.c_str());
            return 1;
        }
    }
    std::fprintf(stderr, "bulwark: exported the save (%s) as a code%s%s\n", Describe(rows).c_str(),
                 path == "-" ? "" : " to ", path == "-" ? "" : path.c_str());
    return 0;
}

int Import(const std::string& path) {
    std::string text;
    if (path == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), {});
    } else {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "bulwark: the save code %s cannot be read\n", path.c_str());
            return 1;
        }
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const SaveCode::Decoded decoded = SaveCode::Decode(text);
    if (!decoded.ok) {
        std::fprintf(stderr, "bulwark: %s Nothing was imported.\n", decoded.error.c_str());
        return 1;
    }
    // Copied before Replace, because the closing message still describes the old save once the
    // store has changed.
    const SaveCode::Rows current = PlayerPrefs::All();
    std::fprintf(stderr, "bulwark: the code holds %s\n", Describe(decoded.rows).c_str());
    std::string backup, error;
    if (!KeepBeforeImport(backup, error)) {
        std::fprintf(stderr, "bulwark: the save it would replace (%s) cannot be kept (%s). Nothing was imported.\n",
                     Describe(current).c_str(), error.c_str());
        return 1;
    }
    Replace(decoded.rows);
    // A failed backup has returned already, so an empty path here can only mean the store held
    // nothing.
    if (backup.empty())
        std::fprintf(stderr, "bulwark: imported into an empty save\n");
    else
        std::fprintf(stderr, "bulwark: imported; the save it replaced (%s) is kept as %s\n", Describe(current).c_str(),
                     backup.c_str());
    return 0;
}

// path only labels the listing. The bound values and the repairs come from LocalSave, which must
// have read this save before the call.
int PrintCheck(const std::string& path, const SaveCode::Rows& rows) {
    std::printf("%s: %zu values (%s)\n", path.c_str(), rows.size(), Describe(rows).c_str());
    // What the game accepts under each key it bound while it looked at them.
    std::map<std::string, std::string> valid;
    for (const BaseSaveData* value : LocalSave::Instance()->list)
        valid[value->key()] = value->ValidValues();
    for (const auto& [key, value] : rows) {
        // A key that no value is bound to, or whose value names no limits, is listed without the
        // "valid:" part.
        auto it = valid.find(key);
        const std::string accepts = it == valid.end() || it->second.empty() ? "" : "; valid: " + it->second;
        std::printf("  %s = %s%s\n", key.c_str(), LocalSave::Describe(value).c_str(), accepts.c_str());
    }
    const auto& repairs = LocalSave::Instance()->repairs;
    if (repairs.empty()) {
        std::printf("every value is in range\n");
        return 0;
    }
    std::printf("%zu value(s) out of range:\n", repairs.size());
    for (const LocalSave::Repair& r : repairs)
        std::printf("  %s: stored %s %s; the game plays %s\n", r.key.c_str(), r.stored.c_str(), r.why.c_str(),
                    r.repaired.c_str());
    std::fflush(stdout);
    return 1;
}

} // namespace SaveTransfer
