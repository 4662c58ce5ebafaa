/*
 * Chooses, from a field's static type, how to fill it from JSON and how to remap its references.
 * Read dispatches at compile time: simple types go to the leaf readers, vectors recurse into their
 * elements, and an unrecognised class is treated as a registered struct. A Ref with a path queues
 * a closure on the BindContext that finds the node or asset later and writes through a pointer to
 * the field. The field and the context must therefore stay at the same address until the closures
 * have run. A LazyRef is checked and filled immediately.
 */
#pragma once
// Reading field values from JSON and remapping the references they hold,
// for every field type the registry supports:
//
//   bool, integers, float, double, std::string
//   enums                  a registered value name ("Fast") or its number
//   Vector2/3/4, Vector2Int [x, y, ...] or {"x": .., "y": ..}
//   Quaternion             Euler degrees [x, y, z], or {"x","y","z","w"}, or [x, y, z, w]
//   Color                  "#RRGGBB", "#RRGGBBAA", [r, g, b(, a)] or {"r","g","b","a"}
//   Rect                   [x, y, width, height] or {"x","y","width","height"}
//   registered structs     an object of their fields (REGISTER_STRUCT)
//   std::vector<any above> an array
//   Ref<Node>, Ref<C> (C a component)
//                          "#" the root of the tree, "#child/path" below the root
//                          holding the reference, "#/Root/path" from a root of the
//                          file by name, ":TypeName" after the path picks that
//                          component type; "@Prefabs/X" a template's root (or C on it)
//   Ref<A> (A an asset)    "@Path/Without/Extension", loaded through Resources
//   LazyRef<T>             "@Path" only: the file must exist; the asset loads when
//                          first asked for (LazyRef.h)
//   null or "" for a reference: none
//
// A value of the wrong shape logs one error and leaves the field as it was.
// References are resolved once the whole file is built.
#include "engine/assets/BindContext.h"
#include "engine/assets/EnumInfo.h"
#include "engine/assets/LazyRef.h"
#include "engine/assets/RefRemap.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

class FieldCodec {
public:
    template <typename T> static void Read(T& out, const nlohmann::json& j, BindContext& ctx);
    template <typename T> static void Remap(T& value, const RefRemap& remap);
    template <typename T> static constexpr bool MayHoldRefs();

    // ---- leaf readers (FieldCodec.cpp); false after logging an error ----
    static bool ReadBool(bool& out, const nlohmann::json& j, BindContext& ctx);
    static bool ReadSigned(int64_t& out, int64_t min, int64_t max, const nlohmann::json& j, BindContext& ctx);
    static bool ReadUnsigned(uint64_t& out, uint64_t max, const nlohmann::json& j, BindContext& ctx);
    static bool ReadDouble(double& out, const nlohmann::json& j, BindContext& ctx);
    static bool ReadString(std::string& out, const nlohmann::json& j, BindContext& ctx);
    static bool ReadEnum(int64_t& out, const EnumInfo& info, const std::type_info& type,
                         const nlohmann::json& j, BindContext& ctx);
    static bool ReadVector2(Vector2& out, const nlohmann::json& j, BindContext& ctx);
    static bool ReadVector3(Vector3& out, const nlohmann::json& j, BindContext& ctx);
    static bool ReadVector4(Vector4& out, const nlohmann::json& j, BindContext& ctx);
    static bool ReadVector2Int(Vector2Int& out, const nlohmann::json& j, BindContext& ctx);
    static bool ReadQuaternion(Quaternion& out, const nlohmann::json& j, BindContext& ctx);
    static bool ReadColor(Color& out, const nlohmann::json& j, BindContext& ctx);
    static bool ReadRect(Rect& out, const nlohmann::json& j, BindContext& ctx);
    // A reference text: false for null or "" (no reference) and for a value
    // that is not a string (after an error).
    static bool ReadRefText(std::string& out, const nlohmann::json& j, BindContext& ctx);
    // "expected <what>, got <the value as JSON>".
    static std::string Expected(std::string_view what, const nlohmann::json& got);
    static void ReadStruct(void* out, const std::type_info& type, const nlohmann::json& j, BindContext& ctx);
    static void RemapStruct(void* value, const std::type_info& type, const RefRemap& remap);

private:
    template <typename T> struct IsRef : std::false_type {};
    template <typename T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
    template <typename T> struct IsLazyRef : std::false_type {};
    template <typename T> struct IsLazyRef<LazyRef<T>> : std::true_type {};
    template <typename T> struct IsVector : std::false_type {};
    template <typename T, typename A> struct IsVector<std::vector<T, A>> : std::true_type {
        using Element = T;
    };
    // A type listed here needs its own branch in Read; otherwise it would fall to ReadStruct at
    // run time, while MayHoldRefs already answers false for it.
    template <typename T> static constexpr bool IsMath() {
        return std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4> ||
               std::is_same_v<T, Vector2Int> || std::is_same_v<T, Quaternion> || std::is_same_v<T, Color> ||
               std::is_same_v<T, Rect>;
    }
    template <typename T> static void ReadRef(Ref<T>& out, const nlohmann::json& j, BindContext& ctx);
    template <typename T> static void ReadLazyRef(LazyRef<T>& out, const nlohmann::json& j, BindContext& ctx);
    template <typename T> static const char* RefTypeName();
};

// ---- templates ----

template <typename T> constexpr bool FieldCodec::MayHoldRefs() {
    // Leans towards true: a struct that holds only numbers still answers true, at the cost of a
    // needless visit by Remap.
    if constexpr (IsRef<T>::value)
        return true;
    else if constexpr (IsLazyRef<T>::value)
        return false; // an asset, never a node of a copied tree
    else if constexpr (IsVector<T>::value)
        return MayHoldRefs<typename IsVector<T>::Element>();
    else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string> ||
                       IsMath<T>())
        return false;
    else
        return true; // a registered struct: its fields decide at run time
}

// Scalars are read into a wide local and assigned only on success, so a failed read keeps the old
// value. A new type needs a branch before the final else and a matching answer in MayHoldRefs.
template <typename T> void FieldCodec::Read(T& out, const nlohmann::json& j, BindContext& ctx) {
    // bool must be tested before the integers, because std::is_integral is true for it and it
    // would otherwise be read as a number.
    if constexpr (std::is_same_v<T, bool>) {
        ReadBool(out, j, ctx);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        int64_t v = 0;
        // The limits of T make the cast lossless: 200 for an int8_t is refused instead of wrapping
        // to -56.
        if (ReadSigned(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), j, ctx))
            out = static_cast<T>(v);
    } else if constexpr (std::is_integral_v<T>) {
        uint64_t v = 0;
        if (ReadUnsigned(v, std::numeric_limits<T>::max(), j, ctx)) out = static_cast<T>(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        double v = 0;
        if (ReadDouble(v, j, ctx)) out = static_cast<T>(v);
    } else if constexpr (std::is_enum_v<T>) {
        int64_t v = 0;
        if (ReadEnum(v, EnumInfo::Of<T>(), typeid(T), j, ctx)) out = static_cast<T>(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        ReadString(out, j, ctx);
    } else if constexpr (std::is_same_v<T, Vector2>) {
        ReadVector2(out, j, ctx);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        ReadVector3(out, j, ctx);
    } else if constexpr (std::is_same_v<T, Vector4>) {
        ReadVector4(out, j, ctx);
    } else if constexpr (std::is_same_v<T, Vector2Int>) {
        ReadVector2Int(out, j, ctx);
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        ReadQuaternion(out, j, ctx);
    } else if constexpr (std::is_same_v<T, Color>) {
        ReadColor(out, j, ctx);
    } else if constexpr (std::is_same_v<T, Rect>) {
        ReadRect(out, j, ctx);
    } else if constexpr (IsRef<T>::value) {
        ReadRef(out, j, ctx);
    } else if constexpr (IsLazyRef<T>::value) {
        ReadLazyRef(out, j, ctx);
    } else if constexpr (IsVector<T>::value) {
        using E = typename IsVector<T>::Element;
        // Anything but an array, null included, leaves the old elements in place; an empty array
        // empties the vector.
        if (!j.is_array()) {
            ctx.Error(Expected("an array", j));
            return;
        }
        // Sized once and filled in place: deferred references point into it.
        out.clear();
        // Elements start from defaults, not from the previous values. One that fails to read keeps
        // its default and its slot, so [1, "x", 3] in a vector of int gives 1, 0, 3.
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            BindContext::FieldScope scope(ctx, i);
            // std::vector<bool> packs its bits and has no bool& to pass to Read, so the value goes
            // through a local.
            if constexpr (std::is_same_v<E, bool>) {
                bool b = false;
                ReadBool(b, j[i], ctx);
                out[i] = b;
            } else {
                Read(out[i], j[i], ctx);
            }
        }
    } else {
        // Stops an unsupported type, such as a raw pointer, at compile time. Whether a class is a
        // registered struct is known only at run time, in ReadStruct.
        static_assert(std::is_class_v<T> && std::is_default_constructible_v<T> &&
                          std::is_copy_assignable_v<T>,
                      "unsupported field type: use a supported value type, a vector or a registered struct");
        ReadStruct(&out, typeid(T), j, ctx);
    }
}

template <typename T> void FieldCodec::Remap(T& value, const RefRemap& remap) {
    if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        if (Target* p = value.get()) {
            Object* mapped = remap.Map(p);
            // The copy has the dynamic type of the original, so this is a T.
            if (mapped != static_cast<Object*>(p)) value.Reset(static_cast<Target*>(mapped));
        }
    } else if constexpr (IsVector<T>::value) {
        // The compile-time test spares a walk over vectors such as std::vector<float>, and keeps
        // the loop from being compiled for std::vector<bool>, whose elements cannot bind to auto&.
        if constexpr (MayHoldRefs<typename IsVector<T>::Element>())
            for (auto& e : value)
                Remap(e, remap);
    } else if constexpr (MayHoldRefs<T>()) {
        RemapStruct(&value, typeid(T), remap);
    }
}

template <typename T> const char* FieldCodec::RefTypeName() {
    // Built once for each T on first use and kept until the program ends, so the returned pointer
    // stays valid. A type without a registered name gets its demangled one.
    static const std::string name = [] {
        const char* registered = TypeRegistry::NameOf(typeid(T));
        return registered ? std::string(registered) : TypeRegistry::DemangledName(typeid(T));
    }();
    return name.c_str();
}

template <typename T> void FieldCodec::ReadRef(Ref<T>& out, const nlohmann::json& j, BindContext& ctx) {
    std::string text;
    // False has two meanings here. Null and "" ask for no reference and clear the field; a wrong
    // type was already logged and leaves it alone.
    if (!ReadRefText(text, j, ctx)) {
        if (j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty())) out.Reset();
        return;
    }
    // Nodes and components live in a tree and may use '#' paths; another T is taken as an asset,
    // reached only by '@'.
    constexpr bool inTree = std::is_same_v<T, Node> || std::is_base_of_v<Component, T>;
    // The closure outlives this call and keeps the field's address. Moving the owner, or growing a
    // vector that holds the field, before it runs would leave this pointer dangling.
    Ref<T>* target = &out;
    BindContext* c = &ctx;
    // Taken now because the field scopes will have closed by the time a closure reports an error.
    std::string location = ctx.Location();
    if (text.front() == '#') {
        if constexpr (!inTree) {
            ctx.Error("a " + std::string(RefTypeName<T>()) + " is an asset: expected \"@Path\", got \"" +
                      text + "\"");
        } else {
            if (!ctx.hasTree()) {
                ctx.Error("\"" + text + "\" refers into a node tree, and this file has none");
                return;
            }
            // Captured now, since the context's current root may have changed when the closure
            // runs, and "#child/path" has to start from the root that holds this field.
            Node* from = ctx.currentRoot();
            // Deferred because the target may come later in the file and not exist yet. Text and
            // location are captured by value, as the locals are gone by then.
            ctx.Defer([target, c, location, text, from] {
                std::string typeName, why;
                Node* n = c->ResolveNode(text, from, typeName, why);
                if (!n) {
                    c->ErrorAt(location, why);
                    return;
                }
                if constexpr (std::is_same_v<T, Node>) {
                    if (!typeName.empty()) {
                        c->ErrorAt(location, "a node reference takes no component type: \"" + text + "\"");
                        return;
                    }
                    target->Reset(n);
                } else {
                    // Without a type name the node is asked for a T; with one, the named component
                    // is found first and then checked to be a T.
                    T* comp = nullptr;
                    if (typeName.empty()) {
                        comp = n->GetComponent<T>();
                    } else if (Component* any = BindContext::FindComponentByTypeName(n, typeName)) {
                        // The named component may be unrelated to T, so the cast is checked. A
                        // name that finds nothing leaves comp null and is reported below.
                        comp = dynamic_cast<T*>(any);
                        if (!comp) {
                            c->ErrorAt(location, "component " + typeName + " at \"" + text + "\" is not a " +
                                                     RefTypeName<T>());
                            return;
                        }
                    }
                    if (!comp) {
                        c->ErrorAt(location,
                                   "node '" + BindContext::NodePath(n) + "' has no " +
                                       (typeName.empty() ? std::string(RefTypeName<T>()) : typeName) +
                                       " (\"" + text + "\")");
                        return;
                    }
                    target->Reset(comp);
                }
            });
        }
    } else if (text.front() == '@') {
        ctx.Defer([target, c, location, text] {
            std::string why;
            std::string_view path = std::string_view(text).substr(1);
            if constexpr (inTree) {
                // A component is not loaded by itself: the template is asked for as a Node and the
                // component is then taken from its root.
                Object* o = Resources::LoadReference(path, typeid(Node), true, why);
                if (!o) {
                    c->ErrorAt(location, "cannot load \"" + text + "\": " + why);
                    return;
                }
                auto* n = dynamic_cast<Node*>(o);
                if (!n) {
                    c->ErrorAt(location, "\"" + text + "\" is not a template");
                    return;
                }
                if constexpr (std::is_same_v<T, Node>) {
                    target->Reset(n);
                } else {
                    T* comp = n->GetComponent<T>();
                    if (!comp) {
                        c->ErrorAt(location,
                                   "template \"" + text + "\" has no " + RefTypeName<T>() + " on its root");
                        return;
                    }
                    target->Reset(comp);
                }
            } else {
                Object* o = Resources::LoadReference(path, typeid(T), Resources::IsJsonType<T>(), why);
                if (!o) {
                    c->ErrorAt(location, "cannot load \"" + text + "\": " + why);
                    return;
                }
                // The loaded object may be of another type than the field expects; a class derived
                // from T passes. On a mismatch the message names the object's dynamic type.
                T* t = dynamic_cast<T*>(o);
                if (!t) {
                    const char* found = TypeRegistry::NameOf(typeid(*o));
                    c->ErrorAt(location,
                               "\"" + text + "\" is a " +
                                   (found ? std::string(found) : TypeRegistry::DemangledName(typeid(*o))) +
                                   ", not a " + RefTypeName<T>());
                    return;
                }
                target->Reset(t);
            }
        });
    } else {
        // A text with neither prefix, such as "Prefabs/X", is refused.
        ctx.Error(Expected("a reference \"#path\" or \"@Path\"", j));
    }
}

// Works at once instead of deferring: only a path is stored, so no node of this file has to exist
// first. A failed check leaves the field's old path in place.
template <typename T>
void FieldCodec::ReadLazyRef(LazyRef<T>& out, const nlohmann::json& j, BindContext& ctx) {
    std::string text;
    if (!ReadRefText(text, j, ctx)) {
        if (j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty())) out = nullptr;
        return;
    }
    if (text.front() != '@') {
        ctx.Error(Expected("an asset reference \"@Path\"", j));
        return;
    }
    constexpr bool inTree = std::is_same_v<T, Node> || std::is_base_of_v<Component, T>;
    const std::string_view path = std::string_view(text).substr(1);
    std::string why;
    // A node or component reference is checked as a Node template, other types as themselves. A
    // component missing from the template's root is not noticed here.
    if (!Resources::Exists(path, inTree ? typeid(Node) : typeid(T), inTree || Resources::IsJsonType<T>(), why)) {
        ctx.Error("cannot load \"" + text + "\": " + why);
        return;
    }
    // Stored without the '@', and as its own string because `path` only views the local `text`.
    out.SetPath(std::string(path));
}
