/*
 * Picks a text resource by the scene's index when the component is created, loads it into the
 * shared table and logs the problems the load reports.
 */
#include "game/title/Localization.h"

#include <fstream>
#include <sstream>

#include "engine/core/Journal.h"
#include "engine/core/Scene.h"
#include "game/state/GameData.h"

namespace game {

std::string textResourcePath(const std::string& name) {
    return dataPath("text/" + name + std::string(textResourceSuffix())).string();
}

void Localization::onCreate() {
    const int index = scene().index();
    // An index without a resource returns early and leaves the table as an earlier scene filled
    // it.
    if (index < 0 || index >= static_cast<int>(xmlFiles.size())) {
        engine::log("localization: no text resource for scene " + std::to_string(index));
        return;
    }
    const std::string& name = xmlFiles[static_cast<size_t>(index)];
    const std::string path = textResourcePath(name);
    std::ifstream file(path, std::ios::binary);
    LoadReport report;
    if (!file) {
        // The table is told about an unreadable file too, so it drops the previous scene's
        // languages and supplies the problem logged below.
        report = table.loadMissing(name, "cannot read " + path);
    } else {
        std::ostringstream text;
        text << file.rdbuf();
        report = loadTextResource(table, name, text.str());
    }
    for (std::string& problem : report.problems) {
        engine::log("localization: " + problem);
    }
}

}  // namespace game
