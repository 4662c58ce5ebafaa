#pragma once
// The plain AbstractPool: what the node pool manager puts on a copy that has
// no AbstractPool of its own.
#include "game/pool/AbstractPool.h"

class Pool : public AbstractPool {};
