#include "engine/storage/SqlitePrefsBackend.h"

#include "engine/core/Log.h"
#include "engine/storage/MemoryPrefsBackend.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double kCommitDelay = 1.0; // seconds of real time a change may wait in memory
// The files SQLite keeps next to a store; they belong to it and move with it.
constexpr std::array<const char*, 3> kCompanions = {"-wal", "-shm", "-journal"};

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// What opening a file found out about it.
enum class Verdict {
    Usable,      // a store, open for writing
    ReadOnly,    // a store whose values could be read but which cannot be written
    Broken,      // not a store this code can use: move it aside
    Unavailable, // cannot be judged or used now (no access, locked by another program, I/O error)
};

struct Probe {
    Verdict verdict = Verdict::Usable;
    std::string reason;
    DbHandle db;
    StatementHandle select, upsert, remove, removeAll, stamp;
    PrefsTable table{true};
    uint32_t storeId = 0; // the header's user_version (see "Store ids"); 0 for a store without one
};

// Store ids. Every store carries a random id in its header's user_version, and every
// commit writes it again, so each transaction in a -wal carries the header
// page with its store's id. A -wal whose header page shows another id than
// the file is another store's, however sound the mix of the two would look.

bool PathExists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Broken only when SQLite says the content itself is bad; anything else
// (busy, permissions, I/O) says nothing about the file and must not move it.
Verdict Classify(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Verdict::Broken : Verdict::Unavailable;
}

Probe Judge(Probe probe, Verdict verdict, std::string reason) {
    probe.verdict = verdict;
    probe.reason = std::move(reason);
    return probe;
}

Probe JudgeSqlite(Probe probe, int code) {
    std::string reason = probe.db ? sqlite3_errmsg(probe.db.get()) : sqlite3_errstr(code);
    return Judge(std::move(probe), Classify(code), std::move(reason));
}

// A non-empty file that does not start with SQLite's header is not a store;
// deciding that here keeps SQLite from touching foreign files at all.
Verdict CheckHeader(const std::string& path, std::string& reason) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) {
        reason = ec.message();
        return Verdict::Unavailable;
    }
    if (size == 0) return Verdict::Usable; // SQLite takes an empty file as an empty database
    static constexpr char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                        'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    std::ifstream in(path, std::ios::binary);
    char header[100] = {};
    if (!in) {
        reason = "it cannot be read";
        return Verdict::Unavailable;
    }
    in.read(header, sizeof header);
    if (in.gcount() < static_cast<std::streamsize>(sizeof header) || std::memcmp(header, kMagic, 16) != 0) {
        reason = "it is not a SQLite database";
        return Verdict::Broken;
    }
    return Verdict::Usable;
}

// Reads every row of the prefs table into table. Rows this code cannot
// understand are skipped with a warning; they stay in the file untouched.
int LoadRows(sqlite3_stmt* select, PrefsTable& table, const std::string& path, bool quiet) {
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        if (!keyText) {
            if (!quiet) Debug::LogWarning("Save file " + path + ": ignoring a value without a key");
            continue;
        }
        std::string key(keyText, static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        const sqlite3_int64 type = sqlite3_column_int64(select, 1);
        const int storage = sqlite3_column_type(select, 2);
        bool understood = false;
        if (type == static_cast<int>(PrefsType::Int) && storage == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(select, 2);
            if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
                table.Load(std::move(key), static_cast<int32_t>(v));
                understood = true;
            }
        } else if (type == static_cast<int>(PrefsType::Float)) {
            if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) {
                table.Load(std::move(key), static_cast<float>(sqlite3_column_double(select, 2)));
                understood = true;
            } else if (storage == SQLITE_NULL) { // SQLite stores NaN as NULL
                table.Load(std::move(key), std::numeric_limits<float>::quiet_NaN());
                understood = true;
            }
        } else if (type == static_cast<int>(PrefsType::String) &&
                   (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
            const void* bytes = sqlite3_column_blob(select, 2);
            const auto size = static_cast<size_t>(sqlite3_column_bytes(select, 2));
            table.Load(std::move(key), std::string(static_cast<const char*>(bytes), bytes ? size : 0));
            understood = true;
        }
        if (!understood && !quiet)
            Debug::LogWarning("Save file " + path + ": ignoring the value of \"" + key + "\" (type " +
                              std::to_string(type) + " cannot be read)");
    }
    return rc;
}

int Prepare(sqlite3* db, const char* sql, StatementHandle& out) {
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    out.reset(statement);
    return rc;
}

// Runs a statement (a pragma or a query) and gives its first result as text.
int FirstText(sqlite3* db, const char* sql, std::string& firstResult) {
    StatementHandle statement;
    int rc = Prepare(db, sql, statement);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(statement.get());
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement.get(), 0);
        firstResult = text ? reinterpret_cast<const char*>(text) : "";
        while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        }
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int PrepareStatements(sqlite3* db, Probe& probe) {
    int rc;
    if ((rc = Prepare(db, "SELECT key, type, value FROM prefs", probe.select)) != SQLITE_OK ||
        (rc = Prepare(db,
                      "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                      "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                      probe.upsert)) != SQLITE_OK ||
        (rc = Prepare(db, "DELETE FROM prefs WHERE key = ?1", probe.remove)) != SQLITE_OK ||
        (rc = Prepare(db, "DELETE FROM prefs", probe.removeAll)) != SQLITE_OK)
        return rc;
    return SQLITE_OK;
}

// Opens path as a store and reads it, or says why it cannot. quiet keeps
// what it notices out of the log (a copy being judged).
Probe OpenStore(const std::string& path, bool quiet = false) {
    Probe probe;
    if (PathExists(path)) {
        std::string reason;
        const Verdict header = CheckHeader(path, reason);
        if (header != Verdict::Usable) return Judge(std::move(probe), header, reason);
    }

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    probe.db.reset(raw);
    if (rc != SQLITE_OK) return JudgeSqlite(std::move(probe), rc);
    sqlite3* db = raw;
    sqlite3_extended_result_codes(db, 1);
    const bool readOnly = sqlite3_db_readonly(db, "main") == 1;

    std::string check;
    if ((rc = FirstText(db, "PRAGMA quick_check(1)", check)) != SQLITE_OK)
        return JudgeSqlite(std::move(probe), rc);
    if (check != "ok") {
        // The report may open with a "*** in database main ***" banner; its first finding is enough.
        if (check.rfind("***", 0) == 0 && check.find('\n') != std::string::npos)
            check.erase(0, check.find('\n') + 1);
        return Judge(std::move(probe), Verdict::Broken,
                     "it is damaged: " + check.substr(0, check.find('\n')));
    }

    std::string objects, prefsTables;
    if ((rc = FirstText(db, "SELECT count(*) FROM sqlite_master", objects)) != SQLITE_OK ||
        (rc = FirstText(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
                        prefsTables)) != SQLITE_OK)
        return JudgeSqlite(std::move(probe), rc);
    const bool hasPrefs = prefsTables != "0";
    if (!hasPrefs && objects != "0")
        return Judge(std::move(probe), Verdict::Broken, "it is a SQLite database of something else");

    // A prefs table these statements cannot run against is a schema from
    // elsewhere (SQLITE_ERROR at prepare time means exactly that). This is
    // judged before anything is written, so a file moved aside is unchanged.
    if (hasPrefs && (rc = PrepareStatements(db, probe)) != SQLITE_OK) {
        if ((rc & 0xff) == SQLITE_ERROR)
            return Judge(std::move(probe), Verdict::Broken,
                         std::string("its prefs table cannot be used: ") + sqlite3_errmsg(db));
        return JudgeSqlite(std::move(probe), rc);
    }

    std::string version;
    if ((rc = FirstText(db, "PRAGMA user_version", version)) != SQLITE_OK) return JudgeSqlite(std::move(probe), rc);
    probe.storeId = static_cast<uint32_t>(std::strtoll(version.c_str(), nullptr, 10));

    if (readOnly) {
        probe.table = PrefsTable(false);
        if (hasPrefs && (rc = LoadRows(probe.select.get(), probe.table, path, quiet)) != SQLITE_DONE)
            return JudgeSqlite(std::move(probe), rc);
        return Judge(std::move(probe), Verdict::ReadOnly, "it cannot be written");
    }

    // WAL with synchronous=FULL: a commit is on disk when it returns, and a
    // torn write is never mistaken for data. If WAL cannot be had (a file
    // system without shared memory), the rollback journal is just as safe.
    std::string mode, ignored;
    if ((rc = FirstText(db, "PRAGMA journal_mode = WAL", mode)) != SQLITE_OK ||
        (rc = FirstText(db, "PRAGMA synchronous = FULL", ignored)) != SQLITE_OK)
        return JudgeSqlite(std::move(probe), rc);
    if (mode != "wal" && !quiet)
        Debug::LogWarning("Save file " + path + ": write-ahead logging unavailable, using journal mode " +
                          mode);

    if (!hasPrefs &&
        ((rc = sqlite3_exec(db,
                            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
                            "WITHOUT ROWID",
                            nullptr, nullptr, nullptr)) != SQLITE_OK ||
         (rc = PrepareStatements(db, probe)) != SQLITE_OK))
        return JudgeSqlite(std::move(probe), rc);

    if ((rc = LoadRows(probe.select.get(), probe.table, path, quiet)) != SQLITE_DONE)
        return JudgeSqlite(std::move(probe), rc);
    probe.select.reset();
    uint32_t id = probe.storeId; // a store without one gets one now
    for (std::random_device random; id == 0;)
        id = random() & 0x7fffffff;
    const std::string stamp = "PRAGMA user_version = " + std::to_string(id);
    if ((rc = Prepare(db, stamp.c_str(), probe.stamp)) != SQLITE_OK) return JudgeSqlite(std::move(probe), rc);
    if (probe.storeId == 0 && (rc = sqlite3_step(probe.stamp.get())) != SQLITE_DONE)
        return JudgeSqlite(std::move(probe), rc);
    sqlite3_reset(probe.stamp.get());
    return probe;
}

// Moves path and its companions (or the companions alone) to a free aside
// name; undoes a partial move, because a fresh store must never start next to
// an old -wal.
bool MoveAside(const std::string& path, std::string& aside, std::string& error, bool withMain = true) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    aside = SqlitePrefsBackend::AsideName(path, local);

    std::vector<std::pair<std::string, std::string>> moved;
    auto move = [&](const std::string& from, const std::string& to) {
        std::error_code ec;
        fs::rename(from, to, ec);
        if (ec) {
            error = "it could not be renamed to " + to + ": " + ec.message();
            return false;
        }
        moved.emplace_back(from, to);
        return true;
    };
    bool ok = !withMain || move(path, aside);
    for (const char* suffix : kCompanions) {
        if (ok && PathExists(path + suffix)) ok = move(path + suffix, aside + suffix);
    }
    if (ok) return true;
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
        std::error_code ec;
        fs::rename(it->second, it->first, ec);
    }
    return false;
}

// A -wal or a rollback journal with content: opening the store would apply it
// to the file.
bool HasPendingCompanion(const std::string& path) {
    for (const char* suffix : {"-wal", "-journal"}) {
        std::error_code ec;
        if (fs::file_size(path + suffix, ec) > 0 && !ec) return true;
    }
    return false;
}

// Judges a copy of the store (with or without its -wal and journal) in a
// scratch folder beside it. SQLite replays a -wal or a journal on opening and
// checkpoints on closing: done to the file itself, a -wal that does not belong
// to it would overwrite it before it could be judged, let alone kept.
Verdict JudgeCopy(const std::string& path, bool withCompanions, std::string& reason, uint32_t& storeId) {
    // Beside the store, or in the system's temporary folder when its own
    // folder cannot be written.
    std::error_code ec;
    std::string scratch = path + ".check";
    fs::remove_all(scratch, ec);
    if (!fs::create_directory(scratch, ec) || ec) {
        std::string pattern = (fs::temp_directory_path(ec) / "bulwark-check-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            reason = "it cannot be checked: no folder for a copy can be made";
            return Verdict::Unavailable;
        }
        scratch = pattern;
    }
    const std::string copy = scratch + "/store";
    fs::copy_file(path, copy, ec);
    for (const char* suffix : {"-wal", "-journal"})
        if (!ec && withCompanions && PathExists(path + suffix)) fs::copy_file(path + suffix, copy + suffix, ec);
    Verdict verdict = Verdict::Unavailable;
    if (ec) {
        reason = "it cannot be checked: " + ec.message();
    } else {
        const Probe probe = OpenStore(copy, true);
        verdict = probe.verdict;
        reason = probe.reason;
        storeId = probe.storeId;
    }
    fs::remove_all(scratch, ec);
    return verdict;
}

// Holds path's lock file ("<path>.lock") for the life of the store, so that
// two programs never play on one save. -1 when the lock cannot be had for a
// reason other than another holder (a folder that cannot be written): the
// store is then used without it.
int TakeLock(const std::string& path, bool& busy) {
    busy = false;
    const std::string lockPath = path + ".lock";
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
    busy = errno == EWOULDBLOCK;
    ::close(fd);
    return -1;
}

std::unique_ptr<IPrefsBackend> FallBackToMemory(PlayerPrefs::OpenResult& result, std::string message,
                                                PrefsTable table = PrefsTable(false)) {
    result.ok = false;
    result.message = std::move(message);
    Debug::LogError(result.message);
    return std::make_unique<MemoryPrefsBackend>(std::move(table));
}

std::string CannotUse(const std::string& path, const std::string& reason) {
    return "Progress cannot be saved: the save file " + path + " cannot be used (" + reason +
           "). This session is kept in memory only.";
}

} // namespace

std::string SqlitePrefsBackend::AsideName(const std::string& path, const std::tm& localTime) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &localTime);
    const std::string base = path + ".broken-" + stamp;
    auto taken = [](const std::string& name) {
        if (PathExists(name)) return true;
        for (const char* suffix : kCompanions)
            if (PathExists(name + suffix)) return true;
        return false;
    };
    std::string name = base;
    for (int counter = 1; taken(name); ++counter)
        name = base + "-" + std::to_string(counter);
    return name;
}

std::unique_ptr<IPrefsBackend> SqlitePrefsBackend::Open(const std::string& path,
                                                        PlayerPrefs::OpenResult& result) {
    result = {};
    if (path.empty()) return FallBackToMemory(result, CannotUse(path, "no file name was given"));

    std::error_code ec;
    const fs::path file(path);
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec)
            return FallBackToMemory(result, CannotUse(path, "its folder cannot be created: " + ec.message()));
    }
    if (fs::is_directory(file, ec)) return FallBackToMemory(result, CannotUse(path, "it is a folder"));

    bool busy = false;
    const int lock = TakeLock(path, busy);
    if (busy) {
        result.ok = false;
        result.inUse = true;
        result.message = "The save file " + path +
                         " is in use by another Bulwark. Close it first; nothing was read or changed.";
        Debug::LogError(result.message);
        return std::make_unique<MemoryPrefsBackend>();
    }
    auto unlockAndFallBack = [lock](PlayerPrefs::OpenResult& r, std::string message,
                                    PrefsTable table = PrefsTable(false)) {
        if (lock >= 0) ::close(lock);
        return FallBackToMemory(r, std::move(message), std::move(table));
    };

    Probe probe;
    std::string aside;
    std::string why; // set when the file must be moved aside
    if (HasPendingCompanion(path)) {
        std::string reason, aloneReason;
        uint32_t togetherId = 0, aloneId = 0;
        Verdict together = JudgeCopy(path, true, reason, togetherId);
        if (together == Verdict::Unavailable) return unlockAndFallBack(result, CannotUse(path, reason));
        const Verdict alone = JudgeCopy(path, false, aloneReason, aloneId);
        if (together == Verdict::Usable && alone == Verdict::Usable && aloneId != 0 && togetherId != aloneId) {
            together = Verdict::Broken;
            reason = "it holds another save's changes";
        }
        if (together == Verdict::Broken && alone == Verdict::Usable) {
            // The store is sound; what breaks it is a -wal or journal that is not its own.
            std::string error;
            if (!MoveAside(path, aside, error, false))
                return unlockAndFallBack(result, CannotUse(path, reason + ", and its -wal " + error));
            result.message = "The save file " + path + " had a -wal or journal beside it that does not belong to it (" +
                             reason + "). It was kept as " + aside + "-wal and the save was opened without it.";
            Debug::LogWarning(result.message);
        } else if (together == Verdict::Broken) {
            why = reason;
        }
    }
    if (why.empty()) {
        probe = OpenStore(path);
        if (probe.verdict == Verdict::Broken) why = probe.reason;
    }
    if (!why.empty()) {
        probe = Probe(); // closes the file before it moves
        std::string error;
        if (!MoveAside(path, aside, error))
            return unlockAndFallBack(result, CannotUse(path, why + ", and " + error));
        // The newest backup that is a sound store takes its place.
        for (const std::string& backup : AutoBackups(path)) {
            std::string ignored;
            uint32_t id = 0;
            if (JudgeCopy(backup, false, ignored, id) != Verdict::Usable) continue;
            fs::copy_file(backup, path, ec);
            if (!ec) {
                result.restored = backup;
                break;
            }
            fs::remove(path, ec);
        }
        probe = OpenStore(path);
        if (probe.verdict != Verdict::Usable)
            return unlockAndFallBack(result, "Progress cannot be saved: the save file " + path + " (" + why +
                                                ") was kept as " + aside +
                                                ", but a new one cannot be started (" + probe.reason +
                                                "). This session is kept in memory only.");
        result.recovered = true;
        result.message = "The save file " + path + " could not be read (" + why + "). It was kept as " +
                         aside +
                         (result.restored.empty() ? std::string(" and a new save was started.")
                                                  : " and the latest good backup, " + result.restored +
                                                        ", was restored.");
        Debug::LogWarning(result.message);
    }

    switch (probe.verdict) {
    case Verdict::Usable:
        break;
    case Verdict::ReadOnly:
        return unlockAndFallBack(result, CannotUse(path, probe.reason), std::move(probe.table));
    case Verdict::Broken: // handled above
    case Verdict::Unavailable:
        return unlockAndFallBack(result, CannotUse(path, probe.reason));
    }
    Statements statements{probe.upsert.release(), probe.remove.release(), probe.removeAll.release(),
                          probe.stamp.release()};
    return std::unique_ptr<IPrefsBackend>(
        new SqlitePrefsBackend(path, probe.db.release(), statements, std::move(probe.table), lock));
}

SqlitePrefsBackend::SqlitePrefsBackend(std::string path, sqlite3* db, Statements statements, PrefsTable table,
                                       int lockFd)
    : TablePrefsBackend(std::move(table)), path_(std::move(path)), db_(db), statements_(statements),
      pendingSince_(std::numeric_limits<double>::quiet_NaN()), lockFd_(lockFd),
      lastBackupAt_(std::numeric_limits<double>::quiet_NaN()) {}

SqlitePrefsBackend::~SqlitePrefsBackend() {
    Close();
}

void SqlitePrefsBackend::Save() {
    if (Commit(true)) pendingSince_ = std::numeric_limits<double>::quiet_NaN();
}

void SqlitePrefsBackend::Tick(double now) {
    if (std::isnan(lastBackupAt_) || now < lastBackupAt_) lastBackupAt_ = now;
    if (now - lastBackupAt_ >= kBackupInterval) {
        lastBackupAt_ = now;
        std::string error;
        if (changedSinceBackup_ || table_.HasChanges()) Backup("auto", error);
    }
    // The every-frame path: nothing pending means no SQLite and no allocation.
    if (!table_.HasChanges()) return;
    if (std::isnan(pendingSince_) || now < pendingSince_) {
        pendingSince_ = now;
        return;
    }
    if (now - pendingSince_ < kCommitDelay) return;
    // After a failure the changes wait another second before the next try.
    pendingSince_ = Commit(false) ? std::numeric_limits<double>::quiet_NaN() : now;
}

void SqlitePrefsBackend::Close() {
    if (!db_) return;
    if (!Commit(true))
        Debug::LogError("Save file " + path_ + ": " +
                        std::to_string(table_.changeCount() + table_.cleared()) +
                        " unsaved change(s) are lost on closing");
    // Every exit leaves a copy.
    std::string error;
    Backup("auto", error);
    sqlite3_finalize(statements_.upsert);
    sqlite3_finalize(statements_.remove);
    sqlite3_finalize(statements_.removeAll);
    sqlite3_finalize(statements_.stamp);
    statements_ = {};
    sqlite3_close_v2(db_);
    db_ = nullptr;
    table_.Clear();
    table_.MarkCommitted();
    // The lock goes last: the next holder finds the file closed and whole.
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
}

bool SqlitePrefsBackend::Step(sqlite3_stmt* statement, std::string& error) {
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE && error.empty()) error = sqlite3_errmsg(db_);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

bool SqlitePrefsBackend::Exec(const char* sql, std::string& error) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    if (error.empty()) error = sqlite3_errmsg(db_);
    return false;
}

bool SqlitePrefsBackend::Commit(bool requested) {
    if (!db_ || !table_.HasChanges()) return true;
    std::string error;
    bool ok = Exec("BEGIN IMMEDIATE", error);
    // The store's id goes into every transaction (see "Store ids").
    if (ok) ok = Step(statements_.stamp, error);
    if (ok && table_.cleared()) ok = Step(statements_.removeAll, error);
    if (ok) {
        table_.ForEachChange([&](std::string_view key, const PrefsValue* value) {
            if (!ok) return;
            const char* keyData = key.data() ? key.data() : "";
            if (!value) {
                sqlite3_bind_text(statements_.remove, 1, keyData, static_cast<int>(key.size()),
                                  SQLITE_STATIC);
                ok = Step(statements_.remove, error);
                return;
            }
            sqlite3_stmt* upsert = statements_.upsert;
            sqlite3_bind_text(upsert, 1, keyData, static_cast<int>(key.size()), SQLITE_STATIC);
            if (const int32_t* i = std::get_if<int32_t>(value)) {
                sqlite3_bind_int(upsert, 2, static_cast<int>(PrefsType::Int));
                sqlite3_bind_int(upsert, 3, *i);
            } else if (const float* f = std::get_if<float>(value)) {
                sqlite3_bind_int(upsert, 2, static_cast<int>(PrefsType::Float));
                if (std::isnan(*f))
                    sqlite3_bind_null(upsert, 3);
                else
                    sqlite3_bind_double(upsert, 3, static_cast<double>(*f));
            } else {
                const std::string& s = std::get<std::string>(*value);
                sqlite3_bind_int(upsert, 2, static_cast<int>(PrefsType::String));
                sqlite3_bind_text(upsert, 3, s.c_str(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
            ok = Step(upsert, error);
        });
    }
    if (ok) ok = Exec("COMMIT", error);
    if (!ok) {
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        ReportFailure(error, requested);
        return false;
    }
    table_.MarkCommitted();
    changedSinceBackup_ = true;
    if (failing_) Debug::LogWarning("Save file " + path_ + ": saving works again");
    failing_ = false;
    lastError_.clear();
    return true;
}

void SqlitePrefsBackend::ReportFailure(const std::string& error, bool requested) {
    // Tick retries every second; the same failure is logged once, not every second.
    if (requested || !failing_ || error != lastError_)
        Debug::LogError("Could not save to " + path_ + ": " + error + "; " +
                        std::to_string(table_.changeCount() + table_.cleared()) +
                        " change(s) kept and tried again");
    failing_ = true;
    lastError_ = error;
}

std::string SqlitePrefsBackend::BackupFolder(const std::string& path) {
    const fs::path file(path);
    return (file.parent_path() / "backups").string();
}

namespace {
// "save" for ".../save.db": the start of every backup's name.
std::string BackupStem(const std::string& path) {
    return fs::path(path).stem().string();
}

// The day of a backup's name, "YYYYMMDD", or empty when the name is not one.
std::string BackupDay(const std::string& file, const std::string& stem) {
    const std::string name = fs::path(file).filename().string();
    if (name.size() < stem.size() + 21 || name.compare(0, stem.size() + 1, stem + "-") != 0) return {};
    return name.substr(stem.size() + 1, 8);
}
} // namespace

std::vector<std::string> SqlitePrefsBackend::AutoBackups(const std::string& path) {
    std::vector<std::string> found;
    std::error_code ec;
    const std::string stem = BackupStem(path);
    for (auto it = fs::directory_iterator(BackupFolder(path), ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() > 8 && name.ends_with("-auto.db") && !BackupDay(it->path().string(), stem).empty())
            found.push_back(it->path().string());
    }
    // The names carry their time: newest first is the reverse name order.
    std::sort(found.rbegin(), found.rend());
    return found;
}

std::string SqlitePrefsBackend::Backup(std::string_view label, std::string& error) {
    if (!db_) {
        error = "the store is closed";
        return {};
    }
    const std::string folder = BackupFolder(path_);
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    // A sequence number keeps the backups of one second apart and in order:
    // one past the highest of that second (rotation may have removed lower ones).
    const std::string prefix = BackupStem(path_) + "-" + stamp + "-";
    int next = 0;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string other = it->path().filename().string();
        if (other.compare(0, prefix.size(), prefix) == 0)
            next = std::max(next, std::atoi(other.c_str() + prefix.size()) + 1);
    }
    char sequence[16];
    std::snprintf(sequence, sizeof sequence, "%03d", next);
    const std::string name = folder + "/" + prefix + sequence + "-" + std::string(label) + ".db";
    // Written under another name and renamed when whole, so a backup that
    // exists is complete.
    const std::string partial = name + ".part";
    sqlite3* copy = nullptr;
    int rc = sqlite3_open_v2(partial.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db_, "main");
        if (!backup) {
            rc = sqlite3_errcode(copy);
        } else {
            rc = sqlite3_backup_step(backup, -1);
            rc = sqlite3_backup_finish(backup) == SQLITE_OK && rc == SQLITE_DONE ? SQLITE_OK : rc;
        }
    }
    if (rc != SQLITE_OK) error = copy ? sqlite3_errmsg(copy) : sqlite3_errstr(rc);
    sqlite3_close_v2(copy);
    if (rc == SQLITE_OK) {
        fs::rename(partial, name, ec);
        if (ec) error = ec.message();
    }
    if (rc != SQLITE_OK || ec) {
        fs::remove(partial, ec);
        Debug::LogWarning("Save file " + path_ + ": no backup could be written to " + folder + ": " + error);
        return {};
    }
    changedSinceBackup_ = false;
    if (label == "auto") RotateBackups();
    return name;
}

void SqlitePrefsBackend::RotateBackups() {
    const std::vector<std::string> all = AutoBackups(path_);
    const std::string stem = BackupStem(path_);
    std::vector<std::string> days;
    for (size_t i = 0; i < all.size(); ++i) {
        const std::string day = BackupDay(all[i], stem);
        const bool newestOfItsDay = std::find(days.begin(), days.end(), day) == days.end();
        if (newestOfItsDay) days.push_back(day);
        const bool keep = i < static_cast<size_t>(kKeptHourly) ||
                          (newestOfItsDay && days.size() <= static_cast<size_t>(kKeptDaily));
        std::error_code ec;
        if (!keep) fs::remove(all[i], ec);
    }
}

bool SqlitePrefsBackend::ReadFile(const std::string& path, std::vector<std::pair<std::string, PrefsValue>>& rows,
                                  std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        error = "there is no save file at " + path;
        return false;
    }
    std::string scratch = (fs::temp_directory_path(ec) / "bulwark-read-XXXXXX").string();
    if (!mkdtemp(scratch.data())) {
        error = "no folder for a copy of " + path + " can be made";
        return false;
    }
    const std::string copy = scratch + "/store";
    fs::copy_file(path, copy, ec);
    for (const char* suffix : {"-wal", "-journal"})
        if (!ec && PathExists(path + suffix)) fs::copy_file(path + suffix, copy + suffix, ec);
    bool ok = false;
    if (ec) {
        error = path + " cannot be read: " + ec.message();
    } else {
        Probe probe = OpenStore(copy, true);
        ok = probe.verdict == Verdict::Usable || probe.verdict == Verdict::ReadOnly;
        if (ok)
            rows = probe.table.All();
        else
            error = path + " is not a readable save: " + probe.reason;
    }
    fs::remove_all(scratch, ec);
    return ok;
}

// The desktop's store files: these PlayerPrefs calls live beside the backend
// they open, so a host without SQLite (the web page) builds without both.
bool PlayerPrefs::ReadFile(const std::string& path, std::vector<std::pair<std::string, PrefsValue>>& rows,
                           std::string& error) {
    return SqlitePrefsBackend::ReadFile(path, rows, error);
}

PlayerPrefs::OpenResult PlayerPrefs::UseFile(const std::string& path) {
    // The current store is closed first: reopening the same file must see its last changes.
    UseMemory();
    OpenResult result;
    UseBackend(SqlitePrefsBackend::Open(path, result));
    return result;
}
