/*
 * Turns the help file into a list of pages in file order, checking each page as it is read, so
 * that a bad entry stops the load.
 */
#include "game/tutorial/HelpPages.h"

#include "game/state/DataFields.h"
#include "game/state/JsonFile.h"

namespace game {

std::vector<HelpPage> loadHelpPages(const std::filesystem::path& file) {
    const nlohmann::json data = readJsonFile(file);
    const DataPlace top(file);
    const nlohmann::json& pages = readList(data, "pages", top, "at least one page", 1);
    std::vector<HelpPage> result;
    for (size_t i = 0; i < pages.size(); ++i) {
        const nlohmann::json& page = pages[i];
        // Messages count pages from 1, so index 0 is reported as "page 1".
        const DataPlace place = top.labelled("page " + std::to_string(i + 1));
        requireObject(page, place);
        HelpPage entry{readText(page, "picture", place), readText(page, "title", place),
                       readText(page, "titleKR", place), readText(page, "description", place),
                       readText(page, "descriptionKR", place)};
        // The comparison is by content and case: "boss" matches an entry of kHelpPictures, "Boss"
        // does not.
        bool known = false;
        for (const char* picture : kHelpPictures) {
            known = known || entry.picture == picture;
        }
        if (!known) {
            place.fail("picture", "names no picture \"" + entry.picture +
                                      "\" (summon, merge, tiers, upgrade, boss or quests)");
        }
        result.push_back(std::move(entry));
    }
    return result;
}

}  // namespace game
