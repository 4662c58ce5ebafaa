#pragma once
// A handle to one tween (see TweenHandle.h for what it offers, Tween.h for
// how to make one).
#include "engine/tween/TweenHandle.h"

class Tweener : public TweenOptions<Tweener> {
public:
    using TweenOptions<Tweener>::TweenOptions;
};
