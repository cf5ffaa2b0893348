#pragma once

#include <filesystem>
#include <string_view>

namespace game {

/// Where the game's data files live: $TDGAME_DATA when set, else the data folder of the build.
std::filesystem::path dataDirectory();
/// A file below the data folder.
inline std::filesystem::path dataPath(std::string_view relative) {
    return dataDirectory() / relative;
}

}  // namespace game
