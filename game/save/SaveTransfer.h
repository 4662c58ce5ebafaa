#pragma once
// A whole save moved between machines as one text code (SaveCode), and a
// save file checked without being played: the command-line side of bulwark's
// --export-save, --import-save and --check-save. Messages go to standard
// error, codes and listings to standard output or the file named.
#include "engine/storage/SaveCode.h"

#include <string>
#include <string_view>

namespace SaveTransfer {

// What a save holds, as a player recognises it:
// "wave 57, 1.2K gold, 3 diamonds, heroes 1 (level 4) and 2 (level 1)".
std::string Describe(const SaveCode::Rows& rows);

// The open store as a code, holding every change of the running game (the
// persisted values are flushed into the store first).
std::string CurrentCode();

// What a pasted code holds, as decoded: ok with its rows and their
// description, or the error for the player (damaged, newer, not a code).
struct Look {
    bool ok = false;
    std::string error;
    SaveCode::Rows rows;
    std::string holds; // Describe(rows)
};
Look LookAt(std::string_view text);

// Commits the open store and keeps a copy of it as
// backups/...-before-import.db, giving its path; empty when the store holds nothing to keep. False, with error
// set, when a store that holds something cannot be kept.
bool KeepBeforeImport(std::string& backup, std::string& error);
// Replaces everything in the open store with rows and commits.
void Replace(const SaveCode::Rows& rows);

// Writes the open store as a code to path ("-": standard output). 0, or 1
// after saying why.
int Export(const std::string& path);

// Reads a code from path ("-": standard input), says what it holds and what
// it replaces, keeps a backup of the open store, then replaces it. 0, or 1
// after saying why (a damaged or newer code, no backup possible); nothing is
// replaced then.
int Import(const std::string& path);

// Lists the rows of the save at path and every value the game repaired when
// it read them (LocalSave::repairs). 0 when there was none, 1 otherwise.
int PrintCheck(const std::string& path, const SaveCode::Rows& rows);

} // namespace SaveTransfer
