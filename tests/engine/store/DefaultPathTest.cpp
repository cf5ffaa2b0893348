/*
 * Checks which location SettingsStore::defaultPath() derives from XDG_DATA_HOME and HOME, and that
 * asking for it leaves the disk untouched. The fixture saves both variables in its member
 * initialisers, before a test body can change them, and TearDown puts them back even after a
 * failed expectation. The environment belongs to the whole process, so without that step one
 * test's settings would reach the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/store/SettingsStore.h"

namespace {

using engine::SettingsStore;

// Sets environment variables for one test and puts the old values back afterwards.
class DefaultPathTest : public ::testing::Test {
protected:
    void TearDown() override {
        restore("XDG_DATA_HOME", savedXdg);
        restore("HOME", savedHome);
    }

    static std::optional<std::string> read(const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }
    // An empty optional means the variable was unset, which is kept apart from a variable set to
    // an empty string.
    static void restore(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    std::optional<std::string> savedXdg = read("XDG_DATA_HOME");
    std::optional<std::string> savedHome = read("HOME");
};

TEST_F(DefaultPathTest, UsesXdgDataHome) {
    setenv("XDG_DATA_HOME", "/data/home", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(SettingsStore::defaultPath(), "/data/home/tdgame/settings.db");
}

TEST_F(DefaultPathTest, FallsBackToHomeWhenXdgIsUnsetEmptyOrRelative) {
    setenv("HOME", "/home/player", 1);
    // The cast gives the list one element type; a bare nullptr beside string literals would not
    // deduce.
    for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/data"}) {
        SCOPED_TRACE(xdg != nullptr ? xdg : "(unset)");
        if (xdg != nullptr) {
            setenv("XDG_DATA_HOME", xdg, 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        EXPECT_EQ(SettingsStore::defaultPath(), "/home/player/.local/share/tdgame/settings.db");
    }
}

TEST_F(DefaultPathTest, WithoutHomeUsesTheUserDatabase) {
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    const auto path = SettingsStore::defaultPath();
    EXPECT_TRUE(path.is_absolute()) << path;
    // Only the last two components are compared, because the folder above them depends on the
    // account running the test.
    EXPECT_EQ(path.filename(), "settings.db");
    EXPECT_EQ(path.parent_path().filename(), "tdgame");
}

TEST_F(DefaultPathTest, CreatesNothing) {
    const std::string fake = ::testing::TempDir() + "td_store_default_path_never_made";
    setenv("XDG_DATA_HOME", fake.c_str(), 1);
    EXPECT_EQ(SettingsStore::defaultPath(), std::filesystem::path(fake) / "tdgame" / "settings.db");
    EXPECT_FALSE(std::filesystem::exists(fake));
}

}  // namespace
