#pragma once
#include "game/core/SingletonMonoBehavior.h"

// Sound effects (stand-in until sound lands).
class SoundManager : public SingletonMonoBehavior<SoundManager> {};
