/*
 * Keeps the count of live keys and, with tracking on, a list that names each changed node once.
 * The setters share one path: Slot finds or creates the node, an equal live value returns early,
 * and Touch revives a tombstone and records the change. liveCount_ has to move with every flip of
 * the deleted flag. The list holds raw node pointers, so a listed node may be erased only when the
 * list is emptied too.
 */
#include "engine/storage/PrefsTable.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {
// Floats compare by bits so that writing NaN again is not a change and
// writing -0 over 0 is.
bool SameValue(const PrefsValue& held, float value) {
    const float* f = std::get_if<float>(&held);
    return f && std::memcmp(f, &value, sizeof value) == 0;
}
bool SameValue(const PrefsValue& held, int32_t value) {
    // Another type is never the same value: writing the integer 1 over the float 1.0 is a change.
    const int32_t* i = std::get_if<int32_t>(&held);
    return i && *i == value;
}
bool SameValue(const PrefsValue& held, std::string_view value) {
    const std::string* s = std::get_if<std::string>(&held);
    return s && *s == value;
}
} // namespace

const PrefsValue* PrefsTable::Find(std::string_view key) const {
    auto it = map_.find(key);
    if (it == map_.end() || it->second.deleted) return nullptr;
    return &it->second.value;
}

PrefsTable::Node& PrefsTable::Slot(std::string_view key) {
    auto it = map_.find(key);
    // A new entry starts deleted so that the setters skip their equality test and Touch counts it.
    // Started live, it would hold the variant's default, integer 0, and SetInt(key, 0) would
    // return without counting or recording the key.
    if (it == map_.end()) it = map_.try_emplace(std::string(key), Entry{{}, false, true}).first;
    return *it;
}

void PrefsTable::Touch(Node& node) {
    Entry& entry = node.second;
    if (entry.deleted) {
        entry.deleted = false;
        ++liveCount_;
    }
    // Three writes to one key between commits leave one list entry, which shows the latest value
    // when it is visited.
    if (trackChanges_ && !entry.changed) {
        entry.changed = true;
        changed_.push_back(&node);
    }
}

void PrefsTable::SetInt(std::string_view key, int32_t value) {
    Node& node = Slot(key);
    Entry& entry = node.second;
    if (!entry.deleted && SameValue(entry.value, value)) return;
    entry.value = value;
    Touch(node);
}

void PrefsTable::SetFloat(std::string_view key, float value) {
    Node& node = Slot(key);
    Entry& entry = node.second;
    if (!entry.deleted && SameValue(entry.value, value)) return;
    entry.value = value;
    Touch(node);
}

void PrefsTable::SetString(std::string_view key, std::string_view value) {
    Node& node = Slot(key);
    Entry& entry = node.second;
    if (!entry.deleted && SameValue(entry.value, value)) return;
    if (std::string* held = std::get_if<std::string>(&entry.value))
        held->assign(value); // reuses the string's capacity
    else
        entry.value.emplace<std::string>(value);
    Touch(node);
}

void PrefsTable::Delete(std::string_view key) {
    auto it = map_.find(key);
    if (it == map_.end() || it->second.deleted) return;
    --liveCount_;
    // Without tracking the list stays empty, so no pointer can dangle when the node is erased at
    // once.
    if (!trackChanges_) {
        map_.erase(it);
        return;
    }
    it->second.deleted = true;
    it->second.value = int32_t{0}; // let a long string go now
    // A key written and then deleted before a commit is already listed; a second entry would make
    // MarkCommitted read a node it has just erased.
    if (!it->second.changed) {
        it->second.changed = true;
        changed_.push_back(&*it);
    }
}

void PrefsTable::Clear() {
    map_.clear();
    // These pointers lead into nodes that are now gone. With tracking on, cleared_ stands in for
    // all their tombstones, and later writes are listed afresh.
    changed_.clear();
    liveCount_ = 0;
    if (trackChanges_) cleared_ = true;
}

void PrefsTable::Load(std::string key, PrefsValue value) {
    auto it = map_.find(std::string_view(key));
    if (it == map_.end()) {
        map_.emplace(std::move(key), Entry{std::move(value), false, false});
        ++liveCount_;
        return;
    }
    // Only a new or revived key raises the count; replacing a live value leaves it alone.
    if (it->second.deleted) ++liveCount_;
    it->second.value = std::move(value);
    it->second.deleted = false;
}

std::vector<std::pair<std::string, PrefsValue>> PrefsTable::All() const {
    std::vector<std::pair<std::string, PrefsValue>> rows;
    rows.reserve(liveCount_);
    ForEachValue([&](std::string_view key, const PrefsValue& value) { rows.emplace_back(std::string(key), value); });
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return rows;
}

void PrefsTable::MarkCommitted() {
    for (Node* node : changed_) {
        if (node->second.deleted) {
            // Leaves this list entry dangling until the clear below, which is harmless because
            // each node is listed once.
            map_.erase(map_.find(std::string_view(node->first)));
        } else {
            node->second.changed = false;
        }
    }
    changed_.clear();
    cleared_ = false;
}
