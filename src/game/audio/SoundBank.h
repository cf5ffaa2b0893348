#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace game {

/// Makes the clip of each sound name of the game. Clips are generated, not loaded, and made once
/// per name.
class SoundBank {
public:
    static std::shared_ptr<const engine::AudioClip> clip(const std::string& name);
};

}  // namespace game
