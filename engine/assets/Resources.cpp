/*
 * Turns asset paths into cached objects, reading JSON files itself and handing other formats to
 * the loader registered for the wanted type. Loads go through Entry, which normalises the path and
 * picks one of two caches; a miss reads the file and stores the outcome, failures included, so the
 * next request stays off the disk. A JSON asset is built, cached, has its deferred references
 * resolved and, if it is a data asset, is enabled last. Everything shares one State; UnloadAll
 * empties its caches but keeps the root and the loaders.
 */
#include "engine/assets/Resources.h"

#include "engine/assets/BindContext.h"
#include "engine/assets/JsonText.h"
#include "engine/assets/SceneAsset.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/platform/Engine.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <typeindex>
#include <unordered_map>

namespace fs = std::filesystem;

// Declared this early because LoadJsonEntry calls it, while its definition follows the unnamed
// namespace.
void ResourcesEnableAsset(DataAsset* asset);
using nlohmann::json;

namespace {

// The outcome of one load. A failure is kept as well, so a broken or missing file is not tried
// again until UnloadAll.
struct CacheEntry {
    std::unique_ptr<Object> object; // null when the file could not be used
    std::string error;              // why, when it could not
    bool reported = false;          // the error was logged
};

// Extensions carry their dot and are tried in this order; `load` gets the path with the root
// already in front.
struct Loader {
    std::vector<std::string> extensions;
    std::function<std::unique_ptr<Object>(const std::string&)> load;
};

// Both caches are node-based maps, so a CacheEntry reference stays valid while further assets are
// loaded, but not across UnloadAll.
struct State {
    std::string root = "assets";
    std::unordered_map<std::string, CacheEntry> json;                     // by asset path
    // The type is part of the key because two loaders may each make their own object from the same
    // path.
    std::map<std::pair<std::type_index, std::string>, CacheEntry> loaded; // by loader type and path
    std::unordered_map<std::type_index, Loader> loaders;
    // These pointers do not own anything; the objects belong to the entries in `json`.
    std::vector<DataAsset*> enabled; // data assets in the order they were enabled
};

// Built on first use, so a loader can be registered from a static initialiser in another source
// file whatever the initialisation order.
State& S() {
    static State state;
    return state;
}

// Engine::Reset forgets every loaded asset.
class ResourcesResetModule : public EngineModule {
public:
    void OnReset() override { Resources::UnloadAll(); }
};

// Called on a cache miss, before anything is stored, so a filled cache is always covered by the
// reset hook. The flag keeps the module from being registered twice.
void EnsureResetModule() {
    static ResourcesResetModule module;
    static bool registered = false;
    if (!registered) {
        Engine::RegisterModule(&module);
        registered = true;
    }
}

// "Prefabs\\X/" -> "Prefabs/X".
std::string Normalise(std::string_view path) {
    std::string p(path);
    std::replace(p.begin(), p.end(), '\\', '/');
    // Outer slashes go so that "/UI/Play/" and "UI/Play" share one cache entry. Backslashes were
    // converted first, so leading and trailing ones are stripped too; doubled slashes inside the
    // path stay.
    while (!p.empty() && p.front() == '/')
        p.erase(p.begin());
    while (!p.empty() && p.back() == '/')
        p.pop_back();
    return p;
}

// With root "assets", "UI/Play.json" becomes "assets/UI/Play.json". An empty root leaves the path
// relative to the working directory, where adding "/" would make it absolute.
std::string FullPath(const std::string& relative) {
    const std::string& root = S().root;
    return root.empty() ? relative : root + "/" + relative;
}

// Cuts the folders only, since asset paths have no extension: "UI/v1.2" gives "v1.2", which
// FileStem would shorten to "v1".
std::string StemOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string TypeLabel(const std::type_info& type) {
    const char* registered = TypeRegistry::NameOf(type);
    return registered ? registered : TypeRegistry::DemangledName(type);
}

// Builds the asset a JSON file describes. Returns null with `why` set when
// the file cannot be used at all; errors inside it are logged through `ctx`.
std::unique_ptr<Object> BuildFromJson(const std::string& path, const json& j, BindContext& ctx,
                                      std::string& why) {
    if (!j.is_object()) {
        why = "expected a JSON object at the top";
        return nullptr;
    }
    // The order of these tests decides what a file is: "type" makes it a data asset even if
    // "roots" is there too, "roots" makes it a scene, and a file with neither is read as a
    // template node.
    if (j.contains("type")) {
        const json& t = j["type"];
        if (!t.is_string()) {
            why = "\"type\" must name a data asset class, got " + JsonText::Preview(t);
            return nullptr;
        }
        const std::string& typeName = t.get_ref<const std::string&>();
        const TypeInfo* info = TypeRegistry::Find(typeName);
        if (!info) {
            why = "unknown data asset type '" + typeName + "'";
            return nullptr;
        }
        if (info->kind != TypeKind::DataAsset) {
            why = "'" + typeName + "' is not a data asset type";
            return nullptr;
        }
        std::unique_ptr<DataAsset> asset = info->createDataAsset();
        asset->name = StemOf(path);
        // Names the asset in errors logged while its fields are read; cleared afterwards so later
        // messages do not carry it.
        ctx.SetWhere("data asset " + typeName);
        info->ReadFields(info->fromObject(asset.get()), j, ctx, {"type"});
        ctx.SetWhere({});
        return asset;
    }
    if (j.contains("roots")) {
        const json& roots = j["roots"];
        if (!roots.is_array()) {
            why = "\"roots\" must be an array of nodes";
            return nullptr;
        }
        // Stray keys are only reported; the scene still loads.
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "roots") ctx.FileError("unknown key '" + it.key() + "' in a scene");
        auto scene = std::make_unique<SceneAsset>();
        scene->name = StemOf(path);
        // Nameless roots are called after their place in the file. An unusable root is dropped
        // without renumbering: if the first fails, the second is still "Root1" but sits at index
        // 0.
        for (size_t i = 0; i < roots.size(); ++i) {
            std::string fallback = "Root" + std::to_string(i);
            if (auto root = TemplateLoader::BuildTree(roots[i], ctx, fallback))
                scene->roots.push_back(std::move(root));
        }
        return scene;
    }
    auto root = TemplateLoader::BuildTree(j, ctx, StemOf(path));
    if (!root) why = "the template has no usable root node";
    return root;
}

// Expects a normalised path, as Entry passes it. The returned reference must not be kept past an
// UnloadAll.
CacheEntry& LoadJsonEntry(const std::string& path) {
    State& s = S();
    auto found = s.json.find(path);
    if (found != s.json.end()) return found->second;
    EnsureResetModule();

    CacheEntry entry;
    std::string file = path + ".json";
    std::string text;
    BindContext ctx(file);
    std::unique_ptr<Object> object;
    if (!Resources::ReadText(file, text)) {
        entry.error = file + ": no such file";
    } else {
        // A JSON exception thrown while building leaves `object` null, so the whole file counts as
        // failed with the exception's text as its error.
        try {
            json j;
            std::string why;
            if (!JsonText::Parse(text, j, why)) {
                entry.error = file + ": " + why;
            } else {
                object = BuildFromJson(path, j, ctx, entry.error);
                if (!object) entry.error = file + ": " + entry.error;
            }
        } catch (const json::exception& e) {
            entry.error = file + ": " + e.what();
        }
    }
    // Ownership moves into the cache next, so the steps after that work through this plain
    // pointer.
    Object* raw = object.get();
    entry.object = std::move(object);
    // Cached before references resolve, so a file may refer to itself and
    // two files to each other.
    s.json.emplace(path, std::move(entry));
    // An exception from here on no longer fails the load: it is logged, and the asset stays cached
    // and is returned.
    if (raw) {
        try {
            ctx.RunDeferred();
        } catch (const json::exception& e) {
            ctx.FileError(e.what());
        }
        // Enabling waits until the references have been resolved. The asset is listed before its
        // OnEnable runs, so a data asset loaded from inside OnEnable comes later in the list and
        // is disabled earlier.
        if (auto* asset = dynamic_cast<DataAsset*>(raw)) {
            s.enabled.push_back(asset);
            ResourcesEnableAsset(asset);
        }
    }
    // Looked up again: OnEnable may have loaded more, or even unloaded all.
    auto again = s.json.find(path);
    if (again != s.json.end()) return again->second;
    // Static so that there is something to return a reference to; each use overwrites the last. It
    // is marked as reported, so LoadObject returns nullptr for it without logging.
    static CacheEntry gone;
    gone = CacheEntry{nullptr, path + ".json: unloaded while loading", true};
    return gone;
}

// Counterpart of LoadJsonEntry for types with a registered loader. There are no deferred
// references and no enabling here.
CacheEntry& LoadWithLoader(const std::string& path, const std::type_info& type) {
    State& s = S();
    auto key = std::make_pair(std::type_index(type), path);
    auto found = s.loaded.find(key);
    if (found != s.loaded.end()) return found->second;
    EnsureResetModule();

    CacheEntry entry;
    auto loader = s.loaders.find(std::type_index(type));
    if (loader == s.loaders.end()) {
        // This failure is cached like any other, so a loader has to be registered before the first
        // load of its assets; registering it later does not help this path until UnloadAll.
        entry.error = path + ": no loader is registered for " + TypeLabel(type);
    } else {
        std::string file;
        // The first extension with a file on disk wins: with {".png", ".jpg"} and both files
        // there, the .png is loaded.
        for (const std::string& ext : loader->second.extensions) {
            std::error_code ec;
            if (fs::is_regular_file(FullPath(path + ext), ec)) {
                file = path + ext;
                break;
            }
        }
        if (file.empty()) {
            std::string exts;
            for (const std::string& ext : loader->second.extensions)
                exts += (exts.empty() ? "" : ", ") + ext;
            entry.error = path + " (" + exts + "): no such file";
        } else {
            entry.object = loader->second.load(FullPath(file));
            // A name given by the loader is kept; only an empty one is replaced by the last part
            // of the path.
            if (!entry.object)
                entry.error = file + ": the " + TypeLabel(type) + " loader could not read it";
            else if (entry.object->name.empty())
                entry.object->name = StemOf(path);
        }
    }
    return s.loaded.emplace(key, std::move(entry)).first->second;
}

// Normalises here, once, so that both caches see a single spelling of each path.
CacheEntry& Entry(std::string_view path, const std::type_info& type, bool json) {
    std::string p = Normalise(path);
    return json ? LoadJsonEntry(p) : LoadWithLoader(p, type);
}

} // namespace

// Marks a loaded data asset as owned here and enables it.
void ResourcesEnableAsset(DataAsset* asset) {
    // Set before OnEnable, so the asset already counts as owned when its own code runs.
    asset->ownedByResources_ = true;
    asset->OnEnable();
}

// Trailing separators go because FullPath adds its own; a lone "/" is kept. A folder that does not
// exist is logged but still becomes the root.
void Resources::SetRoot(std::string directory) {
    while (directory.size() > 1 && (directory.back() == '/' || directory.back() == '\\'))
        directory.pop_back();
    std::error_code ec;
    if (!fs::is_directory(directory, ec))
        Debug::LogError("[Resources]: asset folder '" + directory + "' does not exist");
    // Cache keys are relative to the root, so under another root the same key would mean another
    // file. Unloading comes before the switch, so OnDisable handlers still see the old root.
    if (directory != S().root) UnloadAll();
    S().root = std::move(directory);
}

const std::string& Resources::root() {
    return S().root;
}

// Logs a failure once per cache entry. LoadReference does not set the flag, so a file that first
// failed as a reference is still logged when it is loaded directly.
Object* Resources::LoadObject(std::string_view path, const std::type_info& type, bool json) {
    CacheEntry& e = Entry(path, type, json);
    if (!e.object && !e.reported) {
        e.reported = true;
        Debug::LogError("[Resources]: " + e.error);
    }
    return e.object.get();
}

// `why` is written only on failure; the caller does the reporting.
Object* Resources::LoadReference(std::string_view path, const std::type_info& type, bool json,
                                 std::string& why) {
    CacheEntry& e = Entry(path, type, json);
    if (!e.object) why = e.error;
    return e.object.get();
}

// The cache is asked first, so a file that failed to load stays false even if it has since been
// put right on disk. Without an entry, true means only that the file is there; its content may
// still be unusable. Nothing is added to the cache.
bool Resources::Exists(std::string_view path, const std::type_info& type, bool json, std::string& why) {
    State& s = S();
    const std::string p = Normalise(path);
    std::error_code ec;
    if (json) {
        auto cached = s.json.find(p);
        if (cached != s.json.end()) {
            if (!cached->second.object) why = cached->second.error;
            return cached->second.object != nullptr;
        }
        if (fs::is_regular_file(FullPath(p + ".json"), ec)) return true;
        why = p + ".json: no such file";
        return false;
    }
    auto cached = s.loaded.find(std::make_pair(std::type_index(type), p));
    if (cached != s.loaded.end()) {
        if (!cached->second.object) why = cached->second.error;
        return cached->second.object != nullptr;
    }
    auto loader = s.loaders.find(std::type_index(type));
    if (loader == s.loaders.end()) {
        why = p + ": no loader is registered for " + TypeLabel(type);
        return false;
    }
    std::string exts;
    for (const std::string& ext : loader->second.extensions) {
        if (fs::is_regular_file(FullPath(p + ext), ec)) return true;
        exts += (exts.empty() ? "" : ", ") + ext;
    }
    why = p + " (" + exts + "): no such file";
    return false;
}

// Collects the paths first and loads them after the walk. The result is not filtered by type: for
// JSON it holds every usable file under the folder, data assets being enabled on the way, and the
// typed LoadAll picks out its own.
std::vector<Object*> Resources::LoadAllObjects(std::string_view folder, const std::type_info& type,
                                               bool json) {
    std::vector<Object*> out;
    std::string base = Normalise(folder);
    std::vector<std::string> extensions;
    if (json) {
        extensions = {".json"};
    } else {
        auto loader = S().loaders.find(std::type_index(type));
        if (loader == S().loaders.end()) {
            Debug::LogError("[Resources]: LoadAll('" + base + "'): no loader is registered for " +
                            TypeLabel(type));
            return out;
        }
        extensions = loader->second.extensions;
    }
    std::error_code ec;
    fs::path dir = FullPath(base);
    // A missing folder gives an empty list without an error, unlike a missing loader.
    if (!fs::is_directory(dir, ec)) return out;

    // Asset paths (without extension) of the matching files, sorted.
    std::vector<std::string> paths;
    // The error_code forms end the walk instead of throwing when a folder cannot be read; files
    // found up to then are still loaded.
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string ext = it->path().extension().string();
        if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) continue;
        // For folder "UI" and the file "assets/UI/Menu/Play.json" this gives "Menu/Play.json",
        // then "UI/Menu/Play.json", and without the extension "UI/Menu/Play", the same key a
        // direct load uses.
        std::string rel = it->path().lexically_relative(dir).generic_string();
        if (!base.empty()) rel = base + "/" + rel;
        paths.push_back(rel.substr(0, rel.size() - ext.size()));
    }
    std::sort(paths.begin(), paths.end());
    // Gold.png and Gold.jpg both shorten to "Gold", which must be returned once.
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    for (const std::string& p : paths)
        if (Object* o = LoadObject(p, type, json)) out.push_back(o);
    return out;
}

void Resources::UnloadAll() {
    State& s = S();
    // Disabled newest first, as teardown usually goes.
    auto enabled = std::move(s.enabled);
    s.enabled.clear();
    for (auto it = enabled.rbegin(); it != enabled.rend(); ++it)
        (*it)->OnDisable();
    // Taken only after the OnDisable calls, so a data asset being disabled can still use other
    // cached assets.
    auto jsonCache = std::move(s.json);
    auto loadedCache = std::move(s.loaded);
    s.json.clear();
    s.loaded.clear();
    // The caches die here, after the maps are empty: destructors that ask
    // Resources for anything find a clean state.
}

// Only the last dot counts: "Sprites/Gold.v2.png" gives "Gold.v2". The folder is cut first, so
// dots in folder names do not matter, and a name without a dot is kept whole.
std::string Resources::FileStem(std::string_view file) {
    const size_t slash = file.find_last_of("/\\");
    std::string_view base = slash == std::string_view::npos ? file : file.substr(slash + 1);
    return std::string(base.substr(0, base.find_last_of('.')));
}

bool Resources::ReadText(std::string_view file, std::string& text) {
    // Opened at the end so that tellg gives the size. Binary mode keeps that size equal to the
    // characters read; newline translation could make the read come up short.
    std::ifstream in(FullPath(std::string(file)), std::ios::binary | std::ios::ate);
    if (!in) return false;
    // Read whole into a string of the file's size (no stream copies).
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    text.resize(static_cast<size_t>(size));
    in.seekg(0);
    // An empty file counts as read and gives an empty text. After a false return the content of
    // `text` is not to be used.
    if (size > 0 && !in.read(text.data(), size)) return false;
    return true;
}

// Registering a type again replaces its loader; assets already cached from the old one stay.
void Resources::RegisterLoaderFor(const std::type_info& type, std::vector<std::string> extensions,
                                  std::function<std::unique_ptr<Object>(const std::string& file)> load) {
    S().loaders[std::type_index(type)] = Loader{std::move(extensions), std::move(load)};
}

// `found` must not be null: typeid(*found) looks up the object's actual class for the message.
void Resources::LogTypeMismatch(std::string_view path, const Object* found, const std::type_info& wanted) {
    Debug::LogError("[Resources]: " + Normalise(path) + " is a " + TypeLabel(typeid(*found)) + ", not a " +
                    TypeLabel(wanted));
}

void Resources::LogMissingComponent(std::string_view path, const std::type_info& wanted) {
    Debug::LogError("[Resources]: " + Normalise(path) + ": the template's root has no " + TypeLabel(wanted));
}
