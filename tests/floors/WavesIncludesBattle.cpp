// Must not compile: the waves feature lies below the battle controller, so it cannot see it.
#include "game/battle/GameManager.h"
