#pragma once
// The in-memory table behind every PlayerPrefs backend: a hash map keyed by
// std::string that is searched with std::string_view, so reads never allocate
// and overwriting an existing key allocates only when a string grows.
//
// With change tracking on (file backends), every write and delete is recorded
// until MarkCommitted(): a deleted key stays as a tombstone so the deletion can
// reach storage, and DeleteAll() is remembered as one "clear everything".
#include "engine/storage/PrefsValue.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class PrefsTable {
public:
    explicit PrefsTable(bool trackChanges) : trackChanges_(trackChanges) {}

    const PrefsValue* Find(std::string_view key) const;
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void Delete(std::string_view key);
    void Clear();

    // Every key that holds a value with its value, sorted by key.
    std::vector<std::pair<std::string, PrefsValue>> All() const;
    // Adds a value read from storage; it is not a change.
    void Load(std::string key, PrefsValue value);

    // Number of keys that hold a value.
    size_t size() const { return liveCount_; }
    // Visits every key that holds a value (in no particular order).
    template <class F> void ForEachValue(F&& visit) const {
        for (const auto& [key, entry] : map_)
            if (!entry.deleted) visit(std::string_view(key), entry.value);
    }

    // Change tracking (always empty when tracking is off).
    bool HasChanges() const { return !changed_.empty() || cleared_; }
    // DeleteAll() was called since the last commit: storage must drop every row first.
    bool cleared() const { return cleared_; }
    size_t changeCount() const { return changed_.size(); }
    // Visits each changed key once; value is null for a deleted key.
    template <class F> void ForEachChange(F&& visit) const {
        for (const Node* node : changed_)
            visit(std::string_view(node->first), node->second.deleted ? nullptr : &node->second.value);
    }
    // Storage now holds every change: forget them and drop the tombstones.
    void MarkCommitted();

private:
    struct Entry {
        PrefsValue value;
        bool changed = false;
        bool deleted = false;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;
    using Node = Map::value_type;

    // The node for key, created (as a tombstone) when missing.
    Node& Slot(std::string_view key);
    // Records a write to entry: revives a tombstone and tracks the change.
    void Touch(Node& node);

    Map map_;
    // Nodes of map_ changed since the last commit. Node addresses in an
    // unordered_map stay valid until the node is erased.
    std::vector<Node*> changed_;
    size_t liveCount_ = 0;
    bool trackChanges_;
    bool cleared_ = false;
};
