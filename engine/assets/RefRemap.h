#pragma once
// Original object -> its copy, for one Instantiate. References to objects
// that were not copied map to themselves. The pairs are kept in a flat list,
// sorted once when the first lookup comes (every Add happens before).
#include "engine/scene/Object.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class RefRemap {
public:
    void Reserve(size_t count) { pairs_.reserve(count); }
    // Adding an original again maps it to the later copy.
    void Add(const Object* original, Object* copy) {
        pairs_.push_back({original, copy, static_cast<uint32_t>(pairs_.size())});
        sorted_ = false;
    }
    Object* Map(Object* object) const {
        Object* copy = CopyOf(object);
        return copy ? copy : object;
    }
    // The copy of `original`, or nullptr when it was not copied.
    Object* CopyOf(const Object* original) const {
        if (!sorted_) {
            // Of two pairs for one original the later goes last.
            std::sort(pairs_.begin(), pairs_.end(), [](const Pair& a, const Pair& b) {
                return a.original != b.original ? std::less<const Object*>()(a.original, b.original)
                                                : a.order < b.order;
            });
            sorted_ = true;
        }
        auto it = std::upper_bound(pairs_.begin(), pairs_.end(), original, [](const Object* o, const Pair& p) {
            return std::less<const Object*>()(o, p.original);
        });
        if (it == pairs_.begin() || (it - 1)->original != original) return nullptr;
        return (it - 1)->copy;
    }

private:
    struct Pair {
        const Object* original;
        Object* copy;
        uint32_t order; // when it was added
    };
    mutable std::vector<Pair> pairs_;
    mutable bool sorted_ = true;
};
