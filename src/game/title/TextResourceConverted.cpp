/*
 * Makes the browser build load its text resources from `.json` files through the table's
 * converted-text reader.
 */
#include "game/title/LocalizationTable.h"

namespace game {

std::string_view textResourceSuffix() {
    return ".json";
}

LoadReport loadTextResource(LocalizationTable& table, std::string_view resourceName,
                            std::string_view text) {
    return table.loadConverted(resourceName, text);
}

}  // namespace game
