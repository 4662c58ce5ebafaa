// Registers the animation types with the asset registry, so templates and
// data assets can carry clips, animators and animations. Clip references
// ("@Anims/X" or an inline clip object), compact keyframes ([time, value])
// and state behaviours ({"type": ...}) have readers of their own here.
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationClipRef.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorState.h"
#include "engine/anim/StateMachineBehaviourRegistry.h"
#include "engine/assets/BindContext.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/TypeRegistrar.h"

#include <nlohmann/json.hpp>
#include <string>

// Lets this file's readers write the weak handle of a clip reference, so
// "@Path" references resolve into it once the file is built.
class AnimationClipRefAccess {
public:
    // Returns a reference, not a copy, because the codec may fill the handle in later, when the
    // reference is resolved.
    static Ref<AnimationClip>& Weak(AnimationClipRef& r) { return r.ref_; }
    static void Drop(AnimationClipRef& r) { r.owned_.reset(); }
};

namespace {

using json = nlohmann::json;

// A field of type M reached through `member` of C (Owner's base), read by `read`.
template <typename Owner, typename C, typename M> class CustomField final : public FieldAccess {
public:
    using Reader = void (*)(M& out, const json& j, BindContext& ctx);
    // Reader is a plain function pointer, so it must take exactly the member's type M; no
    // conversion happens between the two.
    CustomField(M C::*member, Reader read) : member_(member), read_(read) {}
    void Read(void* owner, const json& value, BindContext& ctx) const override {
        // The void pointer must really point to an Owner. It is cast to Owner first, and the
        // member pointer then reaches into the base C if the member is declared there.
        read_(static_cast<Owner*>(owner)->*member_, value, ctx);
    }
    void Copy(void* dst, const void* src) const override {
        // Plain assignment: a copied clip reference shares an inline clip with its source, whereas
        // BehaviourListField below clones what it copies.
        static_cast<Owner*>(dst)->*member_ = static_cast<const Owner*>(src)->*member_;
    }
    void Remap(void*, const RefRemap&) const override {}
    // Clips and behaviours are never inside a copied node tree.
    bool MayHoldRefs() const override { return false; }

private:
    M C::*member_;
    Reader read_;
};

// Callers name only Owner; C and M are deduced from the member pointer. With
// &AnimationCurve::keys, C is AnimationCurve although Owner is AnimationClipCurve.
template <typename Owner, typename C, typename M>
FieldInfo Custom(const char* name, M C::*member, void (*read)(M&, const json&, BindContext&)) {
    return FieldInfo{name, std::make_shared<CustomField<Owner, C, M>>(member, read)};
}

// Leaves out untouched when the value cannot be read, so the caller's default stays in place.
bool ReadNumber(float& out, const json& j, BindContext& ctx) {
    double d = 0;
    if (!FieldCodec::ReadDouble(d, j, ctx)) return false;
    out = static_cast<float>(d);
    return true;
}

// [time, value], [time, value, inTangent, outTangent] or {"time", "value", ...}.
void ReadKeys(std::vector<Keyframe>& out, const json& j, BindContext& ctx) {
    if (!j.is_array()) {
        ctx.Error(FieldCodec::Expected("an array of keys [time, value]", j));
        return;
    }
    // Collected in a local list and moved out at the end. A value that is not an array therefore
    // leaves the old keys alone, while a bad entry costs only itself.
    std::vector<Keyframe> keys;
    keys.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        BindContext::FieldScope scope(ctx, i);
        const json& k = j[i];
        Keyframe key;
        // Tangents come as a pair or not at all: [0, 1] and [0, 1, 0, 2] are accepted, [0, 1, 2]
        // is reported as an error.
        if (k.is_array() && (k.size() == 2 || k.size() == 4)) {
            bool ok = ReadNumber(key.time, k[0], ctx) && ReadNumber(key.value, k[1], ctx);
            if (ok && k.size() == 4)
                ok = ReadNumber(key.inTangent, k[2], ctx) && ReadNumber(key.outTangent, k[3], ctx);
            if (!ok) continue;
        } else if (k.is_object()) {
            // Depends on the registration of Keyframe further down; without it, keys written as
            // objects are skipped.
            const TypeInfo* info = TypeRegistry::Find(std::type_index(typeid(Keyframe)));
            if (!info) continue;
            info->ReadFields(&key, k, ctx);
        } else {
            ctx.Error(FieldCodec::Expected("a key [time, value] or [time, value, inTangent, outTangent]", k));
            continue;
        }
        keys.push_back(key);
    }
    // Keys keep the order in which they were written; this reader does not sort them.
    out = std::move(keys);
}

void ReadProperty(std::string& out, const json& j, BindContext& ctx) {
    std::string text;
    if (!FieldCodec::ReadString(text, j, ctx)) return;
    // Parsed only to check the name, since the field stores the text itself. A misspelt name is
    // reported while the data is read and the old value is kept, instead of surfacing as an
    // ignored curve when the clip is bound.
    if (AnimationClipCurve::ParseProperty(text) == AnimatedProperty::None) {
        ctx.Error("unknown animated property \"" + text +
                  "\" (localPosition.x/y/z, localEulerAngles.x/y/z, localRotation.x/y/z/w, localScale.x/y/z, "
                  "active)");
        return;
    }
    out = std::move(text);
}

// "@Anims/Walk" (a clip asset), null or "" (none), or a clip object written in place.
void ReadClipRef(AnimationClipRef& out, const json& j, BindContext& ctx) {
    if (j.is_object()) {
        const TypeInfo* info = TypeRegistry::Find(std::type_index(typeid(AnimationClip)));
        if (!info) return;
        auto typeIt = j.find("type");
        // The type entry is optional in a clip written in place, but if present it must be the
        // string "AnimationClip". Anything else is an error and leaves out unchanged.
        if (typeIt != j.end() &&
            !(typeIt->is_string() && typeIt->get_ref<const std::string&>() == "AnimationClip")) {
            ctx.Error(FieldCodec::Expected("an AnimationClip", *typeIt));
            return;
        }
        auto c = AnimationClip::Create("");
        // The type entry was dealt with above and is not among the registered fields of a clip, so
        // its name is handed over separately.
        info->ReadFields(c.get(), j, ctx, {"type"});
        c->Prepare();
        // This reference owns the clip: no asset holds it, so it lives as long as some copy of the
        // reference does.
        out = AnimationClipRef(std::move(c));
        return;
    }
    // Resets the owned part as well. AnimationClipRef::get prefers it, so an inline clip left from
    // before would hide the asset read next.
    out = AnimationClipRef();
    // The weak handle lives in `out`, which stays put until the file is built.
    FieldCodec::Read(AnimationClipRefAccess::Weak(out), j, ctx);
}

void ReadClipRefs(std::vector<AnimationClipRef>& out, const json& j, BindContext& ctx) {
    if (!j.is_array()) {
        ctx.Error(FieldCodec::Expected("an array of clips", j));
        return;
    }
    // Sized once and filled in place: deferred references point into it.
    out.clear();
    // Growing the list one element at a time could move earlier elements and leave their pending
    // references pointing at old storage. For the same reason the list must not be resized until
    // those references are resolved.
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        BindContext::FieldScope scope(ctx, i);
        ReadClipRef(out[i], j[i], ctx);
    }
}

void ReadBehaviours(std::vector<std::shared_ptr<StateMachineBehaviour>>& out, const json& j,
                    BindContext& ctx) {
    if (!j.is_array()) {
        ctx.Error(FieldCodec::Expected("an array of state behaviours", j));
        return;
    }
    // Cleared only once the value is known to be an array, so a wrong type keeps the old list.
    out.clear();
    for (size_t i = 0; i < j.size(); ++i) {
        BindContext::FieldScope scope(ctx, i);
        // Entries that yield no behaviour are dropped, so the list can be shorter than the array
        // and its positions need not match. Appending is fine here, as the objects live behind
        // shared pointers.
        if (auto b = StateMachineBehaviourRegistry::Read(j[i], ctx)) out.push_back(std::move(b));
    }
}

// Behaviours copied through the registry are copied, not shared.
class BehaviourListField final : public FieldAccess {
public:
    void Read(void* owner, const json& value, BindContext& ctx) const override {
        ReadBehaviours(static_cast<AnimatorState*>(owner)->behaviours, value, ctx);
    }
    void Copy(void* dst, const void* src) const override {
        const auto& from = static_cast<const AnimatorState*>(src)->behaviours;
        auto& to = static_cast<AnimatorState*>(dst)->behaviours;
        // dst and src must be different states, because the target list is emptied before the
        // source is read.
        to.clear();
        for (const auto& b : from) {
            if (!b) continue;
            auto copy = b->Clone();
            // A behaviour whose Clone returns null is shared with the source instead of being
            // lost.
            to.push_back(copy ? std::move(copy) : b);
        }
    }
    void Remap(void*, const RefRemap&) const override {}
    bool MayHoldRefs() const override { return false; }
};

} // namespace

REGISTER_ENUM(CurveInterpolation, Linear, Smooth, Constant);
REGISTER_ENUM(AnimatorStateLoop, Clip, Once, Loop);
REGISTER_ENUM(AnimatorUpdateMode, Normal, UnscaledTime);
REGISTER_ENUM(AnimationWrapMode, Default, Once, Loop, ClampForever);

// ReadKeys looks this registration up for keys written as objects.
REGISTER_STRUCT(Keyframe, time, value, inTangent, outTangent);
REGISTER_STRUCT(AnimationClipEvent, time, name);
REGISTER_STRUCT(AnimatorParameter, name, defaultValue);

// Spelled out field by field because property and keys need readers of their own, and because
// interpolation and keys are members of AnimationCurve, not of AnimationClipCurve itself.
BULWARK_REGISTRAR = TypeRegistrar::RegisterStruct<AnimationClipCurve>(
    "AnimationClipCurve",
    {
        MakeField<AnimationClipCurve>("path", &AnimationClipCurve::path),
        Custom<AnimationClipCurve>("property", &AnimationClipCurve::property, ReadProperty),
        MakeField<AnimationClipCurve>("interpolation", &AnimationCurve::interpolation),
        Custom<AnimationClipCurve>("keys", &AnimationCurve::keys, ReadKeys),
    });

// ReadClipRef uses this registration for clips written in place, so the same fields serve both
// forms of a clip.
REGISTER_DATA_ASSET(AnimationClip, name, length, loop, curves, events);

// The clip goes through ReadClipRef, so a state can name an asset or contain its clip. Behaviours
// get a field class instead of a reader because copying them needs special handling too.
BULWARK_REGISTRAR = TypeRegistrar::RegisterStruct<AnimatorState>(
    "AnimatorState", {
                         MakeField<AnimatorState>("name", &AnimatorState::name),
                         Custom<AnimatorState>("clip", &AnimatorState::clip, ReadClipRef),
                         MakeField<AnimatorState>("speed", &AnimatorState::speed),
                         MakeField<AnimatorState>("tag", &AnimatorState::tag),
                         MakeField<AnimatorState>("loop", &AnimatorState::loop),
                         MakeField<AnimatorState>("parameter", &AnimatorState::parameter),
                         MakeField<AnimatorState>("equals", &AnimatorState::equals),
                         FieldInfo{"behaviours", std::make_shared<BehaviourListField>()},
                     });

// Only the setup is registered. The current state, the play head and the bound parameter values
// are runtime data and have no field here.
REGISTER_COMPONENT(Animator, states, parameters, defaultState, speed, updateMode);

// clip holds one reference and clips a list; both accept assets and inline clips, since
// ReadClipRefs calls ReadClipRef for each element.
BULWARK_REGISTRAR = TypeRegistrar::RegisterComponent<Animation>(
    "Animation", {
                     Custom<Animation>("clip", &Animation::clip, ReadClipRef),
                     Custom<Animation>("clips", &Animation::clips, ReadClipRefs),
                     MakeField<Animation>("playAutomatically", &Animation::playAutomatically),
                     MakeField<Animation>("wrapMode", &Animation::wrapMode),
                     MakeField<Animation>("speed", &Animation::speed),
                 });
