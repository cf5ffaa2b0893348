// Must not compile: the ground floor stands below every feature.
#include "game/audio/AudioManager.h"
