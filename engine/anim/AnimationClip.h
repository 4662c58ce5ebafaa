#pragma once
// An animation clip: curves that key properties of a node and its
// descendants over time, and named events at set times.
//
// A curve names its target by a path relative to the animated node ("" is
// the node itself, "Body/Head" a descendant) and a property:
//
//   localPosition.x/y/z     localEulerAngles.x/y/z (degrees)
//   localRotation.x/y/z/w   (quaternion channels, normalised after sampling)
//   localScale.x/y/z        active (the node is active while the value is above 0.5)
//
// Channels a clip does not key keep the value the target had when the clip
// was bound (rotations) or whatever they hold (positions and scales).
//
// As a data asset ("@Anims/MonsterWalk", a JSON file):
//
//   { "type": "AnimationClip", "length": 1.0, "loop": true,
//     "curves": [ { "path": "Body", "property": "localPosition.y",
//                   "interpolation": "Linear",              // or "Smooth", "Constant"
//                   "keys": [[0, 0], [0.5, 0.2], [1, 0]] } ], // [time, value(, inTangent, outTangent)]
//     "events": [ { "time": 0.4, "name": "Attack" } ] }
//
// The same object can stand inline wherever a clip is expected (an
// Animator state's "clip", an Animation's "clip"/"clips"), with an optional
// "name". Or build one in code:
//
//   auto clip = AnimationClip::Create("Walk");
//   clip->SetLoop(true).AddKey("Body", "localPosition.y", 0, 0).AddKey("Body", "localPosition.y", 0.5f, 0.2f)
//       .AddEvent(0.25f, "Step");
//
// A length of 0 means "up to the last key or event". Clips are shared by
// every animator that plays them and are not changed by playing.
#include "engine/anim/AnimationCurve.h"
#include "engine/assets/DataAsset.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The properties a curve can key.
enum class AnimatedProperty {
    None,
    PositionX,
    PositionY,
    PositionZ,
    EulerX,
    EulerY,
    EulerZ,
    RotationX,
    RotationY,
    RotationZ,
    RotationW,
    ScaleX,
    ScaleY,
    ScaleZ,
    Active,
};

// One keyed property of one target.
struct AnimationClipCurve : AnimationCurve {
    std::string path;     // below the animated node; "" for the node itself
    std::string property; // "localPosition.x", ... (see above)

    // The property named by `property` (None when it names none).
    AnimatedProperty Property() const { return ParseProperty(property); }
    static AnimatedProperty ParseProperty(std::string_view text);
};

struct AnimationClipEvent {
    float time = 0.0f;
    std::string name; // what the receivers hear (IAnimationEventReceiver)
};

class AnimationClip : public DataAsset {
public:
    AnimationClip() = default;
    explicit AnimationClip(std::string clipName) { name = std::move(clipName); }

    // A clip built in code, shared by whoever plays it.
    static std::shared_ptr<AnimationClip> Create(std::string clipName = "Clip");

    float length = 0.0f; // seconds; 0: up to the last key or event
    bool loop = false;
    std::vector<AnimationClipCurve> curves;
    std::vector<AnimationClipEvent> events; // in time order once prepared

    // ---- building in code (each keeps the clip prepared) ----
    AnimationClip& SetLength(float seconds);
    AnimationClip& SetLoop(bool value);
    // Adds a key to the curve of (path, property), creating the curve.
    AnimationClip& AddKey(std::string_view path, std::string_view property, float time, float value);
    // Replaces (or adds) the whole curve of (path, property).
    AnimationClip& SetCurve(std::string_view path, std::string_view property, AnimationCurve curve);
    AnimationClip& AddEvent(float time, std::string eventName);

    // The curve of (path, property), or nullptr.
    const AnimationClipCurve* FindCurve(std::string_view path, std::string_view property) const;

    // The playing length: `length`, or the last key or event time when it is 0.
    float GetLength() const;

    // Puts keys and events in time order. Loading and binding run it; call
    // it after editing the fields directly.
    void Prepare();

    void OnEnable() override { Prepare(); }

private:
    AnimationClipCurve* CurveFor(std::string_view path, std::string_view property);
};
