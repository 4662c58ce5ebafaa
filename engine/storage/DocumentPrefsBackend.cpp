/*
 * Keeps the preferences table in memory and writes it to a document store as one JSON text. Open
 * builds the table from the stored document or falls back to memory; later changes gather in the
 * table until Save, Tick or Close sends them through Commit, which encodes everything and marks
 * the table committed only after a successful write. Tick's timer, pendingSince_, is NaN while no
 * wait is running. Once closed, the backend writes nothing more.
 */
#include "engine/storage/DocumentPrefsBackend.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/storage/MemoryPrefsBackend.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <variant>

namespace {
constexpr double kCommitDelay = 1.0; // seconds of real time a change may wait in memory
// Written by Encode and demanded by Decode: with another number here, documents already stored
// would be refused and set aside.
constexpr int kFormat = 1;
using json = nlohmann::json;

// A name no document has yet: "<name>.broken-1", "-2", ...
std::string AsideName(const IDocumentStore& store, const std::string& name) {
    // Counts up to the first free name, so earlier copies are not overwritten: with ".broken-1"
    // taken, the result ends in ".broken-2".
    for (int i = 1;; ++i) {
        std::string aside = name + ".broken-" + std::to_string(i);
        if (!store.Read(aside)) return aside;
    }
}

// NaN is not equal even to itself, so this state has to be tested with std::isnan.
double NotPending() { return std::numeric_limits<double>::quiet_NaN(); }
} // namespace

std::string DocumentPrefsBackend::Encode(const PrefsTable& table) {
    json values = json::object(); // a sorted map: the same table gives the same text
    table.ForEachValue([&](std::string_view key, const PrefsValue& value) {
        json entry;
        // The type code goes beside the value because JSON alone would not tell an Int from a
        // Float, and Decode picks the variant by it.
        if (const int32_t* i = std::get_if<int32_t>(&value))
            entry = json::array({static_cast<int>(PrefsType::Int), *i});
        else if (const float* f = std::get_if<float>(&value))
            // "R" writes -0 as "0": the sign is kept by hand so the bits come back.
            entry = json::array({static_cast<int>(PrefsType::Float),
                                 *f == 0 && std::signbit(*f) ? std::string("-0") : FormatNumber(*f, "R")});
        else
            entry = json::array({static_cast<int>(PrefsType::String), std::get<std::string>(value)});
        values[std::string(key)] = std::move(entry);
    });
    json document = {{"format", kFormat}, {"values", std::move(values)}};
    // Text that is not UTF-8 cannot be JSON: it is written with replacement
    // characters rather than not at all.
    return document.dump(-1, ' ', false, json::error_handler_t::replace);
}

bool DocumentPrefsBackend::Decode(const std::string& text, PrefsTable& table, std::string& error) {
    // With exceptions switched off, malformed text comes back as a discarded value, which the next
    // test catches.
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        error = "not a saved game (not a JSON object)";
        return false;
    }
    auto format = document.find("format");
    if (format == document.end() || !format->is_number_integer() || format->get<int64_t>() != kFormat) {
        error = "unknown format (expected \"format\": 1)";
        return false;
    }
    auto values = document.find("values");
    if (values == document.end() || !values->is_object()) {
        error = "no \"values\" object";
        return false;
    }
    // One bad entry does not fail the document: it is reported and the loop goes on. [1,
    // 3000000000] is skipped because it exceeds the int32 maximum of 2147483647, and [2, 1.5]
    // because a float must be stored as text.
    for (auto it = values->begin(); it != values->end(); ++it) {
        const json& entry = it.value();
        bool ok = entry.is_array() && entry.size() == 2 && entry[0].is_number_integer();
        if (ok) {
            const int64_t type = entry[0].get<int64_t>();
            const json& value = entry[1];
            if (type == static_cast<int>(PrefsType::Int) && value.is_number_integer() &&
                value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                value.get<int64_t>() <= std::numeric_limits<int32_t>::max()) {
                table.Load(it.key(), static_cast<int32_t>(value.get<int64_t>()));
            } else if (float f = 0; type == static_cast<int>(PrefsType::Float) && value.is_string() &&
                                    TryParseFloat(value.get_ref<const std::string&>(), f)) {
                table.Load(it.key(), f);
            } else if (type == static_cast<int>(PrefsType::String) && value.is_string()) {
                table.Load(it.key(), value.get<std::string>());
            } else {
                ok = false;
            }
        }
        if (!ok)
            Debug::LogWarning("Saved game: the value of \"" + it.key() + "\" is unreadable (" +
                              entry.dump(-1, ' ', false, json::error_handler_t::replace) + "); it is skipped");
    }
    return true;
}

std::unique_ptr<IPrefsBackend> DocumentPrefsBackend::Open(std::unique_ptr<IDocumentStore> store,
                                                          const std::string& name,
                                                          PlayerPrefs::OpenResult& result) {
    result = {};
    // The null test comes first, since the message below also has to work without a store to
    // describe.
    if (!store || !store->Available()) {
        result.ok = false;
        result.message = (store ? store->Describe() : std::string("the storage")) +
                         " cannot be used: the game is kept in memory only and is lost when the page closes";
        return std::make_unique<MemoryPrefsBackend>();
    }
    PrefsTable table(true);
    // With no document under the name the table simply stays empty, and no message is set.
    if (std::optional<std::string> text = store->Read(name)) {
        // Decode wants a table that does not track changes, so the text is read into a separate
        // one and its values are then loaded into the table the backend keeps.
        PrefsTable read(false);
        std::string why;
        if (Decode(*text, read, why)) {
            read.ForEachValue([&](std::string_view key, const PrefsValue& value) {
                table.Load(std::string(key), value);
            });
        } else {
            // Never thrown away: the unreadable text is kept beside the new store.
            std::string aside = AsideName(*store, name);
            std::string error;
            // Set whether or not the copy succeeds; the message tells the two cases apart. Open
            // leaves the document under name itself alone, and the first commit replaces it.
            result.recovered = true;
            if (store->Write(aside, *text, error))
                result.message = "The saved game in " + store->Describe() + " could not be read (" + why +
                                 "); it was kept as \"" + aside + "\" and a new game was started";
            else
                result.message = "The saved game in " + store->Describe() + " could not be read (" + why +
                                 ") nor kept aside (" + error + "); a new game was started";
        }
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<IPrefsBackend>(new DocumentPrefsBackend(std::move(store), name, std::move(table)));
}

DocumentPrefsBackend::DocumentPrefsBackend(std::unique_ptr<IDocumentStore> store, std::string name,
                                           PrefsTable table)
    : TablePrefsBackend(std::move(table)), store_(std::move(store)), name_(std::move(name)),
      pendingSince_(NotPending()) {}

// Covers an owner that never called Close; after an explicit Close this does nothing.
DocumentPrefsBackend::~DocumentPrefsBackend() {
    Close();
}

void DocumentPrefsBackend::Save() {
    // On failure the timer is left as it was, so Tick goes on retrying.
    if (Commit(true)) pendingSince_ = NotPending();
}

void DocumentPrefsBackend::Tick(double now) {
    // The every-frame path: nothing pending means no work and no allocation.
    if (!table_.HasChanges()) return;
    // The wait starts at the first Tick that sees a change, and later changes do not extend it:
    // seen at 10.0, still waiting at 10.5, committed at 11.0. A clock that has gone backwards
    // restarts the wait, which could otherwise last far longer than the delay.
    if (std::isnan(pendingSince_) || now < pendingSince_) {
        pendingSince_ = now;
        return;
    }
    if (now - pendingSince_ < kCommitDelay) return;
    // After a failure the changes wait another second before the next try.
    pendingSince_ = Commit(false) ? NotPending() : now;
}

void DocumentPrefsBackend::Close() {
    if (closed_) return;
    // Must run before closed_ is set, because Commit returns true without writing once it is.
    if (!Commit(true))
        Debug::LogError("Saved game in " + store_->Describe() + ": " +
                        std::to_string(table_.changeCount() + table_.cleared()) +
                        " unsaved change(s) are lost on closing");
    closed_ = true;
    table_.Clear();
    // After Clear, so that emptying the table does not remain as a pending change.
    table_.MarkCommitted();
}

std::string DocumentPrefsBackend::Backup(std::string_view label, std::string& error) {
    if (closed_) {
        error = "the store is closed";
        return {};
    }
    // The copy is what the store holds from now on, committed first so the
    // two agree.
    Save();
    // Label "before-import" on a document "save" gives "save.before-import".
    const std::string copy = name_ + "." + std::string(label);
    if (!store_->Write(copy, Encode(table_), error)) return {};
    return copy;
}

// True means nothing is left to write, which includes a closed backend and a table without
// changes. Save and Close pass requested as true to have every failure logged; Tick passes false
// and logs only a first failure or a new reason.
bool DocumentPrefsBackend::Commit(bool requested) {
    if (closed_ || !table_.HasChanges()) return true;
    std::string error;
    if (!store_->Write(name_, Encode(table_), error)) {
        // Tick retries every second; the same failure is logged once, not every second.
        if (requested || !failing_ || error != lastError_)
            Debug::LogError("Could not save to " + store_->Describe() + ": " + error + "; the game goes on, " +
                            std::to_string(table_.changeCount() + table_.cleared()) +
                            " change(s) kept in memory and tried again");
        failing_ = true;
        lastError_ = error;
        return false;
    }
    // Reached only after a successful write; marking earlier would drop the changes from the
    // retry.
    table_.MarkCommitted();
    // failing_ still holds the previous outcome here, so recovery is announced once.
    if (failing_) Debug::LogWarning("Saved game in " + store_->Describe() + ": saving works again");
    failing_ = false;
    lastError_.clear();
    return true;
}
