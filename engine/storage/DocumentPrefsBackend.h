#pragma once
// The web page's store: the whole table as one JSON document in a document
// store (the browser's local storage), replaced whole at each commit, so a
// page closed at any moment leaves the last commit intact:
//
//   {"format": 1, "values": {"WorldInfo_wave": [1, 12], "speed": [2, "1.5"],
//                            "buff_1": [3, "638470000000000000"]}}
//
// Each value is [type, value] with the type codes of PrefsType (1 integer,
// 2 float written as its shortest round-trip text, 3 string), so keys and
// encodings are those of every other backend.
//
// Commits happen at the same moments as the desktop file's: changes once
// they are a second old (Tick), Save() (and so pause) and Close(). A commit
// that fails (storage full or refused) is logged with the reason, the
// changes stay in memory and are tried again a second later; the game goes
// on. A document that cannot be read is kept under "<name>.broken-N" and a
// fresh store begins; entries of a wrong shape are skipped with a warning
// naming the key. Backup keeps a labelled copy beside the document.
#include "engine/storage/IDocumentStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/TablePrefsBackend.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class DocumentPrefsBackend final : public TablePrefsBackend {
public:
    // Reads the document `name` of store. Never null: when the store cannot
    // be used at all the result is a memory backend and result.ok is false.
    // result.message is set for the player when the store is unavailable or
    // its document was unreadable.
    static std::unique_ptr<IPrefsBackend> Open(std::unique_ptr<IDocumentStore> store, const std::string& name,
                                               PlayerPrefs::OpenResult& result);

    // The document text for the values of table (keys in sorted order).
    static std::string Encode(const PrefsTable& table);
    // Reads text into table (which must not track changes). False, with
    // `error` set, when the text is not such a document; bad entries are
    // skipped with a warning.
    static bool Decode(const std::string& text, PrefsTable& table, std::string& error);

    ~DocumentPrefsBackend() override;
    DocumentPrefsBackend(const DocumentPrefsBackend&) = delete;
    DocumentPrefsBackend& operator=(const DocumentPrefsBackend&) = delete;

    void Save() override;
    void Tick(double realtimeSinceStartup) override;
    void Close() override;
    // Commits, then keeps a copy of the document under "<name>.<label>"
    // (one per label: the next backup of that label replaces it); that name,
    // or empty with error set when the storage refuses it.
    std::string Backup(std::string_view label, std::string& error) override;

private:
    DocumentPrefsBackend(std::unique_ptr<IDocumentStore> store, std::string name, PrefsTable table);
    bool Commit(bool requested);

    std::unique_ptr<IDocumentStore> store_;
    std::string name_;
    double pendingSince_;
    bool failing_ = false;
    bool closed_ = false;
    std::string lastError_;
};
