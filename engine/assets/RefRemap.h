#pragma once
// Original object -> its copy, for one Instantiate. References to objects
// that were not copied map to themselves.
#include "engine/scene/Object.h"

#include <cstddef>
#include <unordered_map>

class RefRemap {
public:
    void Reserve(size_t count) { map_.reserve(count); }
    void Add(const Object* original, Object* copy) { map_[original] = copy; }
    Object* Map(Object* object) const {
        auto it = map_.find(object);
        return it == map_.end() ? object : it->second;
    }
    // The copy of `original`, or nullptr when it was not copied.
    Object* CopyOf(const Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};
