#pragma once
// The easing functions of the tweening library: progress x in [0, 1] to
// eased progress (0 at 0 and 1 at 1; back and elastic eases overshoot in
// between). `overshootOrAmplitude` is the overshoot of the back eases
// (1.70158 by default) and the amplitude of the elastic ones (at least 1);
// `period` is the elastic period as a fraction of the tween (0: 0.3).
#include "engine/tween/TweenEnums.h"

class EaseManager {
public:
    static constexpr float kDefaultOvershoot = 1.70158f;
    static float Evaluate(Ease ease, float x, float overshootOrAmplitude = kDefaultOvershoot,
                          float period = 0.0f);
};
