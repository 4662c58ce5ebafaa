#pragma once
// A snapshot of the state an Animator plays, taken when asked for. It
// refers to the state's name and tag: use it before the animator's states
// change.
#include <string_view>

class AnimatorStateInfo {
public:
    AnimatorStateInfo() = default;
    AnimatorStateInfo(std::string_view name, std::string_view tag, float normalizedTime, float length,
                      float speed, bool loop)
        : normalizedTime(normalizedTime), length(length), speed(speed), loop(loop), name_(name), tag_(tag) {}

    // Passes made plus the fraction of the current one: 0.5 halfway through
    // the first pass, 2.25 a quarter into the third; it keeps growing past 1
    // once a clip that does not loop has ended.
    float normalizedTime = 0.0f;
    float length = 0.0f; // seconds of the state's clip
    float speed = 1.0f;  // the state's own speed
    bool loop = false;

    bool IsName(std::string_view stateName) const { return valid() && name_ == stateName; }
    bool IsTag(std::string_view stateTag) const { return valid() && tag_ == stateTag; }
    std::string_view name() const { return name_; }
    std::string_view tag() const { return tag_; }
    // False when the animator plays nothing (disabled, no states).
    bool valid() const { return name_.data() != nullptr; }

private:
    std::string_view name_;
    std::string_view tag_;
};
