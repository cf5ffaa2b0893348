/*
 * Checks that the shipped help.json loads into the expected pages and that broken variants,
 * written to a temporary file one at a time, make loadHelpPages throw an error naming the file and
 * the fault.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/state/GameData.h"
#include "game/tutorial/HelpPages.h"

namespace {

std::filesystem::path writeFile(const std::string& name, const std::string& content) {
    const auto file = std::filesystem::temp_directory_path() / name;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a caller opens it.
    std::ofstream(file) << content;
    return file;
}

TEST(HelpPagesData, TheShippedPagesHaveEveryPictureOnceWithBothLanguages) {
    const auto pages = game::loadHelpPages(game::dataPath("help.json"));
    ASSERT_EQ(pages.size(), 6u);
    for (size_t i = 0; i < pages.size(); ++i) {
        // Page order is tied to kHelpPictures by index, so moving a page in the file needs the
        // same move there.
        EXPECT_EQ(pages[i].picture, game::kHelpPictures[i]);
        // Equal texts would mean that one language was copied into the other's field.
        EXPECT_NE(pages[i].title, pages[i].titleKR);
        EXPECT_NE(pages[i].description, pages[i].descriptionKR);
    }
}

TEST(HelpPagesData, ABrokenFileIsAnErrorNamingTheFileAndThePage) {
    // Stops before descriptionKR, so a case can finish the page with an empty or a valid value.
    const std::string page =
        R"({"picture": "summon", "title": "A", "titleKR": "B", "description": "C", )";
    struct Case {
        std::string content;
        std::string says;
    };
    // Page numbers in messages count from 1, so the bare 3 after one valid page is page 2.
    const Case cases[] = {
        {R"({"pages": []})", "at least one page"},
        {R"({"pages": [)" + page + R"("descriptionKR": ""}]})", "page 1: \"descriptionKR\""},
        {R"({"pages": [)" + page + R"("descriptionKR": "D"}, 3]})", "page 2 must be an object"},
        {R"({"pages": [{"picture": "dragon", "title": "A", "titleKR": "B", "description": "C",
             "descriptionKR": "D"}]})",
         "\"picture\" names no picture \"dragon\""},
        {"not json", "help-broken.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        const auto file = writeFile("help-broken.json", c.content);
        try {
            game::loadHelpPages(file);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("help-broken.json"), std::string::npos);
        }
        std::filesystem::remove(file);
    }
}

}  // namespace
