#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

enum class UserFolder {
    Data,   // $XDG_DATA_HOME/<app>, else ~/.local/share/<app>
    Cache,  // $XDG_CACHE_HOME/<app>, else ~/.cache/<app>
};

/// The user's own folder of `kind` for the app `appName`, as the desktop's base directories
/// name it. A variable that holds a relative path is ignored, so the folder never depends on the
/// working directory; the home folder is $HOME when that is absolute, else the user database's.
/// None when no home folder can be found or `appName` is empty. Creates nothing.
std::optional<std::filesystem::path> userFolder(UserFolder kind, const std::string& appName);

}  // namespace engine
