/*
 * Checks how userFolder builds a data or cache path for an app from three environment variables,
 * with the user database as the last resort. The fixture copies those variables while it is
 * constructed, each test overwrites them through put, and TearDown restores the copies. The
 * environment is shared by the whole process, so a variable left changed here would leak into
 * later tests.
 */
#include "engine/core/UserFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets environment variables for one test and puts the old values back afterwards.
class UserFoldersTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            // An empty optional means the variable was unset, which is restored as unset and not
            // as an empty string.
            value ? setenv(name, value->c_str(), 1) : unsetenv(name);
        }
    }
    static void put(const char* name, const char* value) {
        value != nullptr ? setenv(name, value, 1) : unsetenv(name);
    }

private:
    // Copies the text, since the pointer from getenv may dangle once setenv changes the variable.
    static std::optional<std::string> read(const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }
    std::pair<const char*, std::optional<std::string>> saved_[3] = {
        {"HOME", read("HOME")},
        {"XDG_DATA_HOME", read("XDG_DATA_HOME")},
        {"XDG_CACHE_HOME", read("XDG_CACHE_HOME")}};
};

struct FolderCase {
    const char* label;
    UserFolder kind;
    const char* variable;  // nullptr: unset
    const char* expected;
};

TEST_F(UserFoldersTest, FollowsTheBaseDirectoryVariablesThenHome) {
    const FolderCase cases[] = {
        {"data from its variable", UserFolder::Data, "/data/home", "/data/home/game"},
        {"data without it", UserFolder::Data, nullptr, "/home/player/.local/share/game"},
        {"data with it empty", UserFolder::Data, "", "/home/player/.local/share/game"},
        {"data with it relative", UserFolder::Data, "relative/data",
         "/home/player/.local/share/game"},
        {"cache from its variable", UserFolder::Cache, "/somewhere/cache", "/somewhere/cache/game"},
        {"cache without it", UserFolder::Cache, nullptr, "/home/player/.cache/game"},
        {"cache with it relative", UserFolder::Cache, "relative/cache", "/home/player/.cache/game"},
    };
    put("HOME", "/home/player");
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The other kind's variable gets an absolute decoy, so reading the wrong one yields
        // /not/this/one/game and fails the case.
        put("XDG_DATA_HOME", c.kind == UserFolder::Data ? c.variable : "/not/this/one");
        put("XDG_CACHE_HOME", c.kind == UserFolder::Cache ? c.variable : "/not/this/one");
        EXPECT_EQ(userFolder(c.kind, "game"), fs::path(c.expected));
    }
}

TEST_F(UserFoldersTest, WithoutHomeTheUserDatabaseNamesIt) {
    put("XDG_DATA_HOME", nullptr);
    put("XDG_CACHE_HOME", nullptr);
    // The cast gives both list elements the type const char*, without which the loop's list type
    // can't be deduced.
    for (const char* home : {static_cast<const char*>(nullptr), "relative/home"}) {
        SCOPED_TRACE(home != nullptr ? home : "(unset)");
        put("HOME", home);
        for (const UserFolder kind : {UserFolder::Data, UserFolder::Cache}) {
            const auto folder = userFolder(kind, "game");
            ASSERT_TRUE(folder.has_value());
            // The home folder differs between machines, so only absoluteness and the last
            // component are checked. A relative HOME must not show up in the result.
            EXPECT_TRUE(folder->is_absolute()) << *folder;
            EXPECT_EQ(folder->filename(), "game");
        }
    }
}

TEST_F(UserFoldersTest, NamesNothingForAnAppWithoutANameAndCreatesNothing) {
    put("HOME", "/home/player");
    EXPECT_EQ(userFolder(UserFolder::Data, ""), std::nullopt);
    const std::string fake = ::testing::TempDir() + "td_user_folder_never_made";
    put("XDG_DATA_HOME", fake.c_str());
    EXPECT_EQ(userFolder(UserFolder::Data, "game"), fs::path(fake) / "game");
    EXPECT_FALSE(fs::exists(fake));
}

}  // namespace
}  // namespace engine
