#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/OutputFile.h"

namespace app {

/// The files exportSounds writes into `folder`, one per sound.
std::vector<std::filesystem::path> soundExportFiles(const std::filesystem::path& folder);

/// Writes every generated sound of the game (effects and music loops) into `folder` as a WAV
/// file named after the sound, 16-bit PCM at the game's rate, so they can be heard and checked
/// without a sound device. Makes the folder when missing; says on `out` how many it wrote.
/// Each file is an OutputFile: written whole or not at all, and never over a kept file. Returns
/// the reason when a file cannot be written.
std::optional<std::string> exportSounds(const std::filesystem::path& folder, std::ostream& out,
                                        const KeptFiles& kept);

}  // namespace app
