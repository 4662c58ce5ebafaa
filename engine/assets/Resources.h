#pragma once
// Assets by path. Everything under the asset root is addressed by its path
// without extension, with '/' between folders: Resources::Load<Node>("UI/UIPlay").
//
//   Load<Node>(path)         a template (a JSON node tree): the detached root of
//                            the cached tree; copy it with Instantiate
//   Load<SomeDataAsset>(p)   a data asset (JSON whose "type" names its class)
//   Load<SomeComponent>(p)   that component on a template's root
//   Load<SceneAsset>(path)   a scene file ({ "roots": [...] })
//   Load<T>(path)            any other T through a loader registered for T
//   LoadAll<T>(folder)       every asset of type T under the folder and its
//                            subfolders, in sorted path order
//
// Loaded assets are cached and owned here until UnloadAll, which
// Engine::Reset runs. A file that cannot be used (missing, malformed JSON)
// logs one error naming it and gives nullptr; later loads of it give nullptr
// quietly until the cache is cleared. Errors inside a usable file (unknown
// component or field, mistyped value, unresolved reference) are logged with
// the file, node and field, and the load goes on without that value.
//
// Not offered: unloading single assets, asynchronous loads, writing assets.
#include "engine/assets/DataAsset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

class SceneAsset;

class Resources {
public:
    // The folder holding the assets (the staged asset folder; tests point it
    // at their own data). Kept across Engine::Reset. Default: "assets".
    static void SetRoot(std::string directory);
    static const std::string& root();

    template <typename T> static T* Load(std::string_view path);
    template <typename T> static std::vector<T*> LoadAll(std::string_view folder);
    // Releases every cached asset (data assets hear OnDisable first).
    static void UnloadAll();

    // Makes assets of type T loadable from files with these extensions
    // (".png"); `load` gets the file's full path and returns the asset or
    // nullptr (after logging why). Loaders stay registered across resets.
    template <typename T>
    static void RegisterLoader(std::vector<std::string> extensions,
                               std::function<std::unique_ptr<T>(const std::string& file)> load);

    // True for the types that come from JSON files.
    template <typename T> static constexpr bool IsJsonType() {
        return std::is_same_v<T, Node> || std::is_same_v<T, SceneAsset> || std::is_same_v<T, Object> ||
               std::is_base_of_v<DataAsset, T>;
    }

    // ---- untyped core (the typed calls above and the registry use these) ----

    // The asset at `path`: from JSON when `json`, otherwise through the
    // loader registered for `type`. Logs why when it gives nullptr.
    static Object* LoadObject(std::string_view path, const std::type_info& type, bool json);
    // As LoadObject but quiet: the reason goes to `why` (references name it
    // in their own message).
    static Object* LoadReference(std::string_view path, const std::type_info& type, bool json,
                                 std::string& why);
    // Whether the asset at `path` can be asked for without loading it: its
    // file exists (or it is loaded already). False with the reason in `why`
    // (a missing file, or the error it failed to load with).
    static bool Exists(std::string_view path, const std::type_info& type, bool json, std::string& why);
    static std::vector<Object*> LoadAllObjects(std::string_view folder, const std::type_info& type,
                                               bool json);
    // Reads a file under the root (path with extension). False if unreadable.
    static bool ReadText(std::string_view file, std::string& text);
    // A file's name without its folder and extension ("Sprites/Gold.png" -> "Gold"):
    // the name an asset loaded from that file takes.
    static std::string FileStem(std::string_view file);

private:
    static void RegisterLoaderFor(const std::type_info& type, std::vector<std::string> extensions,
                                  std::function<std::unique_ptr<Object>(const std::string& file)> load);
    static void LogTypeMismatch(std::string_view path, const Object* found, const std::type_info& wanted);
    static void LogMissingComponent(std::string_view path, const std::type_info& wanted);
};

// ---- templates ----

template <typename T> T* Resources::Load(std::string_view path) {
    if constexpr (std::is_base_of_v<Component, T>) {
        Node* n = Load<Node>(path);
        if (!n) return nullptr;
        T* c = n->GetComponent<T>();
        if (!c) LogMissingComponent(path, typeid(T));
        return c;
    } else {
        static_assert(std::is_base_of_v<Object, T>, "assets are Objects");
        Object* o = LoadObject(path, typeid(T), IsJsonType<T>());
        if (!o) return nullptr;
        T* t = dynamic_cast<T*>(o);
        if (!t) LogTypeMismatch(path, o, typeid(T));
        return t;
    }
}

template <typename T> std::vector<T*> Resources::LoadAll(std::string_view folder) {
    std::vector<T*> out;
    if constexpr (std::is_base_of_v<Component, T>) {
        for (Object* o : LoadAllObjects(folder, typeid(Node), true))
            if (auto* n = dynamic_cast<Node*>(o))
                if (T* c = n->GetComponent<T>()) out.push_back(c);
    } else {
        for (Object* o : LoadAllObjects(folder, typeid(T), IsJsonType<T>()))
            if (T* t = dynamic_cast<T*>(o)) out.push_back(t);
    }
    return out;
}

template <typename T>
void Resources::RegisterLoader(std::vector<std::string> extensions,
                               std::function<std::unique_ptr<T>(const std::string& file)> load) {
    static_assert(std::is_base_of_v<Object, T>, "assets are Objects");
    RegisterLoaderFor(typeid(T), std::move(extensions),
                      [load = std::move(load)](const std::string& file) -> std::unique_ptr<Object> {
                          return load ? load(file) : nullptr;
                      });
}
