#pragma once

#include "game/state/Settings.h"

namespace game {

/// Whether the battle carries the developer panel: the game was started with `--developer`, or
/// the settings store holds "DeveloperMode" = 1.
struct DeveloperMode {
    static inline bool startedWithFlag = false;  // set by the program from its command line

    static bool enabled() { return startedWithFlag || storedInt("DeveloperMode", 0) == 1; }
};

}  // namespace game
