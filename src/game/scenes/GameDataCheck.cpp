/*
 * Loads the game's data files once, purely to find broken ones early, and can write the text
 * resources out in converted form. Both entry points send the text resources through
 * checkTextResource(), so nothing is exported that has not passed the same checks. The first
 * problem ends the run as an exception.
 */
#include "game/scenes/GameDataCheck.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "game/audio/SoundCatalogueData.h"
#include "game/board/BoardLayout.h"
#include "game/board/SummonSettings.h"
#include "game/combat/AnimationLibrary.h"
#include "game/combat/HeroData.h"
#include "game/effects/MomentSettings.h"
#include "game/state/GameData.h"
#include "game/title/LeaderboardIds.h"
#include "game/title/Localization.h"
#include "game/title/LocalizationTable.h"
#include "game/waves/WaveContent.h"

namespace game {

namespace {

LocalizationTable checkTextResource(const std::string& name) {
    const std::string path = textResourcePath(name);
    std::error_code error;
    // On some platforms a directory can be opened as a stream and only fails on reading, so it is
    // ruled out first. The error_code overload keeps a missing path from throwing here; it is
    // reported by the open check below.
    if (std::filesystem::is_directory(path, error)) {
        throw std::runtime_error(path + ": is a directory, not a text resource");
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error(path + ": cannot be read: " + std::strerror(errno));
    }
    std::ostringstream text;
    text << file.rdbuf();
    LocalizationTable table;
    const LoadReport report = loadTextResource(table, name, text.str());
    if (!report.ok()) {
        // Only the first problem in the report is passed on.
        throw std::runtime_error(path + ": " + report.problems.front());
    }
    for (const std::string_view language : {kEnglishLanguageKey, kKoreanLanguageKey}) {
        if (table.language(language) == nullptr) {
            throw std::runtime_error(path + ": no language \"" + std::string(language) + "\"");
        }
    }
    return table;
}

}  // namespace

void checkGameData() {
    // Scene numbers are tried from 0 until one has no text resource, so the numbering must have no
    // gaps: whatever follows a gap would go unchecked.
    for (int scene = 0; textResourceForScene(scene); ++scene) {
        checkTextResource(std::string(*textResourceForScene(scene)));
    }
    BoardLayout::load(dataPath("board.json"));
    SummonSettings::load(dataPath("summon.json"));
    MomentSettings::load(dataPath("moments.json"));
    HeroCatalogue::load(dataPath("heroes.json"));
    AnimationLibrary::load(dataPath("animations.json"));
    WaveContent::load(dataPath("enemies.json"), dataPath("waves.json"));
    LeaderboardIds::load(dataPath("leaderboards.json"));
    for (const char* scene : {"title", "battle", "tutorial"}) {
        loadSoundCatalogue(scene);
    }
}

void exportTextResources(const std::filesystem::path& folder) {
    std::error_code error;
    // The error is not examined here: if the folder could not be made, opening the first target
    // fails and is reported below.
    std::filesystem::create_directories(folder, error);
    for (int scene = 0; textResourceForScene(scene); ++scene) {
        const std::string name(*textResourceForScene(scene));
        const LocalizationTable table = checkTextResource(name);
        const std::filesystem::path target = folder / (name + ".json");
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out << table.convertedText();
        // Closing flushes the buffered text, so testing the stream afterwards also catches a write
        // that fails late, for example on a full disk.
        out.close();
        if (!out) {
            throw std::runtime_error("cannot write " + target.string());
        }
    }
}

}  // namespace game
