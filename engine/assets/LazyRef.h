#pragma once
// A reference to an asset that is loaded when it is first asked for, for
// content a table names but the game needs only later or never (the scenery
// of a world the player has not reached). Written like any asset reference,
// "@Prefabs/Worlds/World2"; as a field it is registered and read as Ref<T> is.
//
//   reading the file   the path is kept and the asset's file must exist: a
//                      missing one is named then, as for any reference, and
//                      the field stays empty
//   get()              loads the asset once, through Resources (which caches
//                      it); a file that cannot be used is named in one error
//                      ("[Resources]: Prefabs/Worlds/World2.json: ...") and
//                      get() gives nullptr
//
// A LazyRef may also be given an asset at hand (tests, content built in code).
// T is Node (a template's root), a component on a template's root, or an
// asset type Resources loads.
#include "engine/assets/Resources.h"
#include "engine/scene/Object.h"

#include <string>

template <typename T> class LazyRef {
public:
    LazyRef() = default;
    LazyRef(std::nullptr_t) {}
    LazyRef(T* asset) { *this = asset; }

    LazyRef& operator=(T* asset) {
        path_.clear();
        asset_.Reset(asset);
        failed_ = false;
        return *this;
    }
    // Refers to the asset at `path` (without "@"), not loaded yet.
    void SetPath(std::string path) {
        path_ = std::move(path);
        asset_.Reset();
        failed_ = false;
    }

    // The asset path it refers to ("Prefabs/Worlds/World2"); empty for an
    // asset given in code.
    const std::string& path() const { return path_; }
    // Whether it refers to anything (it may still fail to load).
    explicit operator bool() const { return !path_.empty() || asset_; }
    // Whether the asset is loaded (or was given).
    bool loaded() const { return static_cast<bool>(asset_); }

    // The asset, loaded now if it is not yet; nullptr when it cannot be.
    T* get() const {
        if (!asset_ && !failed_ && !path_.empty()) {
            asset_.Reset(Resources::Load<T>(path_));
            failed_ = !asset_;
        }
        return asset_.get();
    }
    T* operator->() const { return get(); }

private:
    std::string path_;
    mutable Ref<T> asset_;
    mutable bool failed_ = false; // tried and logged; not tried again
};
