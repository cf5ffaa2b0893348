#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace game {

/// The help window's pages from data/help.json, in order.
struct HelpPage {
    std::string picture;  // "summon", "merge", "tiers", "upgrade", "boss" or "quests"
    std::string title;
    std::string titleKR;
    std::string description;
    std::string descriptionKR;
};

/// The pictures the game can draw for a page.
inline constexpr const char* kHelpPictures[] = {"summon",  "merge", "tiers",
                                                "upgrade", "boss",  "quests"};

/// Reads the pages; throws std::runtime_error naming the file and the page at fault (no pages, a
/// missing or empty text, a picture the game cannot draw).
std::vector<HelpPage> loadHelpPages(const std::filesystem::path& file);

}  // namespace game
