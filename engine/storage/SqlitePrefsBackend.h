#pragma once
// The desktop store: one SQLite file holding the table
//   prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)
// in WAL mode with synchronous=FULL, so every commit is durable once it
// returns and a crash at any moment leaves the last commit intact.
//
// Everything is read into memory on open. Writes go to memory and are
// recorded as changes; Tick() commits them in one transaction once they are a
// second old (so at most once per second), Save() and Close() commit at once.
// A commit that fails (disk full, file read-only, locked) is rolled back,
// logged with the file's name, and its changes are kept for the next try.
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/TablePrefsBackend.h"

#include <ctime>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class SqlitePrefsBackend final : public TablePrefsBackend {
public:
    // Opens the store at path, creating missing folders and the file, and
    // holds an exclusive lock on "<path>.lock" until Close(): while another
    // program holds it, nothing is read or changed (result.inUse). A store is
    // judged before anything can write to it: with a -wal or journal beside
    // it, a copy of the three is judged first, and a -wal that breaks a sound
    // store is moved aside alone. A file that is not a usable store (not
    // SQLite, corrupt, foreign tables) is renamed aside, exactly as it was,
    // with its -wal/-shm companions and a fresh store is created
    // (result.recovered). Never null: when no file can be used the result is
    // a memory backend and result.ok is false. result.message is set for the
    // player in every case but a plain open.
    static std::unique_ptr<IPrefsBackend> Open(const std::string& path, PlayerPrefs::OpenResult& result);

    // The name an unusable file at path is moved to:
    // "<path>.broken-YYYYMMDD-HHMMSS", with "-1", "-2", ... appended while
    // that name or one of its companions already exists.
    static std::string AsideName(const std::string& path, const std::tm& localTime);

    // Reads the store at path (with its -wal) from a copy in the system's
    // temporary folder, so nothing at path changes; see PlayerPrefs::ReadFile.
    static bool ReadFile(const std::string& path, std::vector<std::pair<std::string, PrefsValue>>& rows,
                         std::string& error);

    ~SqlitePrefsBackend() override;
    SqlitePrefsBackend(const SqlitePrefsBackend&) = delete;
    SqlitePrefsBackend& operator=(const SqlitePrefsBackend&) = delete;

    void Save() override;
    void Tick(double realtimeSinceStartup) override;
    void Close() override;
    // A copy through SQLite's backup API in backups/ beside the store:
    // "backups/<name>-YYYYMMDD-HHMMSS-NNN-<label>.db" (NNN counts the
    // backups of one second).
    std::string Backup(std::string_view label, std::string& error) override;

    const std::string& path() const { return path_; }

    // Backups. Tick makes one after every hour of play and Close one at
    // every exit (label "auto"); of those, the newest kKeptHourly are kept,
    // and the newest of each of the kKeptDaily latest days. Labelled ones
    // (imports) are kept until removed by hand.
    static constexpr double kBackupInterval = 3600.0;
    static constexpr int kKeptHourly = 5;
    static constexpr int kKeptDaily = 7;
    // The folder of path's backups, and its rotated backups, newest first.
    static std::string BackupFolder(const std::string& path);
    static std::vector<std::string> AutoBackups(const std::string& path);

private:
    struct Statements {
        sqlite3_stmt* upsert = nullptr;
        sqlite3_stmt* remove = nullptr;
        sqlite3_stmt* removeAll = nullptr;
        sqlite3_stmt* stamp = nullptr; // writes the store's id into the header
    };
    SqlitePrefsBackend(std::string path, sqlite3* db, Statements statements, PrefsTable table, int lockFd);

    // Writes every change in one transaction. False (changes kept) on failure.
    bool Commit(bool requested);
    bool Step(sqlite3_stmt* statement, std::string& error);
    bool Exec(const char* sql, std::string& error);
    void ReportFailure(const std::string& error, bool requested);

    std::string path_;
    sqlite3* db_ = nullptr;
    Statements statements_;
    // Real time at which Tick first saw the pending changes (NaN: not yet).
    double pendingSince_;
    // Set while commits fail, so a retry failing the same way is not logged again.
    bool failing_ = false;
    std::string lastError_;
    // The held lock file "<path>.lock" (see Open), or -1.
    int lockFd_ = -1;
    // Real time of the last backup (NaN: none yet this run), and whether a
    // commit wrote something since.
    double lastBackupAt_;
    bool changedSinceBackup_ = false;
    void RotateBackups();
};
