#include "game/state/GameData.h"

#include <cstdlib>

namespace game {

std::filesystem::path dataDirectory() {
    if (const char* overridden = std::getenv("TDGAME_DATA");
        overridden != nullptr && *overridden != '\0') {
        return overridden;
    }
    // An installed game finds its data beside its binary; one run from the build tree, the
    // source tree's.
    std::error_code error;
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path installed = binary.parent_path() / TD_INSTALLED_DATA;
        if (std::filesystem::is_directory(installed, error)) {
            return installed.lexically_normal();
        }
    }
    return TD_DATA_DIR;
}

}  // namespace game
