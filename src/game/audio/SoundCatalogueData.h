#pragma once

#include <string>
#include <vector>

#include "game/audio/Sound.h"

namespace game {

/// The entries of one scene's catalogue ("battle", "title" or "tutorial") from data/sounds.json,
/// each with its generated clip. Throws std::runtime_error naming the file and the fault.
std::vector<Sound> loadSoundCatalogue(const std::string& scene);
/// The names in one scene's catalogue, in its order; the same errors as loadSoundCatalogue.
std::vector<std::string> soundNamesOf(const std::string& scene);

}  // namespace game
