/*
 * Turns the help JSON into checked pages. The first fault throws, so a caller gets either the
 * complete list or none of it.
 */
#include "game/tutorial/HelpPages.h"

#include <stdexcept>

#include "game/state/JsonFile.h"

namespace game {

namespace {

// A missing entry, one of another type and an empty text all end in the same error, with `where`
// in front.
std::string text(const nlohmann::json& page, const char* name, const std::string& where) {
    const auto found = page.find(name);
    if (found == page.end() || !found->is_string() || found->get<std::string>().empty()) {
        throw std::runtime_error(where + ": \"" + name + "\" must be a non-empty text");
    }
    return found->get<std::string>();
}

}  // namespace

std::vector<HelpPage> loadHelpPages(const std::filesystem::path& file) {
    const nlohmann::json data = readJsonFile(file);
    // Data that is not an object yields end(), so the check below rejects it together with a
    // missing list.
    const auto pages = data.is_object() ? data.find("pages") : data.end();
    if (pages == data.end() || !pages->is_array() || pages->empty()) {
        throw std::runtime_error(file.string() + ": \"pages\" must be a list of at least one page");
    }
    std::vector<HelpPage> result;
    for (size_t i = 0; i < pages->size(); ++i) {
        const nlohmann::json& page = (*pages)[i];
        // Pages are counted from 1 in messages: index 0 is "page 1".
        const std::string where = file.string() + ": page " + std::to_string(i + 1);
        if (!page.is_object()) {
            throw std::runtime_error(where + " must be an object");
        }
        // Braces evaluate from left to right, so with several bad texts the first in this order is
        // reported.
        HelpPage entry{text(page, "picture", where), text(page, "title", where),
                       text(page, "titleKR", where), text(page, "description", where),
                       text(page, "descriptionKR", where)};
        bool known = false;
        for (const char* picture : kHelpPictures) {
            known = known || entry.picture == picture;
        }
        if (!known) {
            throw std::runtime_error(where + ": no picture named \"" + entry.picture +
                                     "\" (summon, merge, tiers, upgrade, boss or quests)");
        }
        result.push_back(std::move(entry));
    }
    return result;
}

}  // namespace game
