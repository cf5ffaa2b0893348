/*
 * Checks a local leaderboard service whose requests are queued and then finished in order by
 * pump(), so a result can be read only after pumping. A report counts for the player signed in
 * when it is processed, which is why sign-in has to come first. The fixture works on an in-memory
 * store and wraps request and pump in one step, while the last test goes through real files to
 * cover reopening and an unreadable database.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/LocalGameServices.h"

namespace {

using platform::LocalGameServices;

class LocalBoards : public ::testing::Test {
protected:
    std::unique_ptr<LocalGameServices> services = LocalGameServices::openInMemory();

    // Pumps before returning, so the player is signed in when the next report is queued. The null
    // callback is allowed and the result is dropped.
    void signIn(const std::string& name) {
        services->authenticate(name, nullptr);
        services->pump();
    }
    void report(std::int64_t score, const std::string& board = "easy") {
        services->reportScore(score, board, nullptr);
        services->pump();
    }
};

TEST_F(LocalBoards, RequestsFinishOnlyAtThePumpAndTellTheirResultThen) {
    std::vector<bool> results;
    // This 5 is queued ahead of the sign-in and must leave no trace: the board ends with one
    // entry, the 7.
    services->reportScore(5, "easy", [&](bool ok) { results.push_back(ok); });
    services->authenticate("Ann", [&](bool ok) { results.push_back(ok); });
    services->reportScore(7, "easy", [&](bool ok) { results.push_back(ok); });
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(services->pendingRequests(), 3u);
    services->pump();
    // The report sent before the sign-in had finished is refused, like a real client does.
    EXPECT_EQ(results, (std::vector<bool>{false, true, true}));
    ASSERT_EQ(services->bestEntries("easy", 5).size(), 1u);
    EXPECT_EQ(services->bestEntries("easy", 5)[0].score, 7);
}

TEST_F(LocalBoards, EachPlayersBestIsRankedBestFirstWithTheDayItWasReached) {
    std::string day = "2026-12-01";
    // The lambda captures day by reference, so assigning to day changes the date of later reports
    // without setting the source again.
    services->setDateSource([&] { return day; });
    signIn("Ann");
    report(40);
    day = "2026-12-02";
    report(90);
    report(90);
    // A lower score after the best must change neither the score nor its date, so Ann stays at 90
    // from the second day.
    report(10);
    signIn("Bo");
    report(60);
    signIn("Cy");
    report(90);
    const auto entries = services->bestEntries("easy", 5);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].playerName, "Ann");
    EXPECT_EQ(entries[0].score, 90);
    EXPECT_EQ(entries[0].date, "2026-12-02");
    EXPECT_EQ(entries[1].playerName, "Cy");  // a tie goes by name
    EXPECT_EQ(entries[2].playerName, "Bo");
    EXPECT_EQ(services->bestEntries("easy", 2).size(), 2u);
    EXPECT_TRUE(services->bestEntries("hard", 5).empty());
    // The rank is one more than the number of players with a higher score. Cy has nobody above 90
    // and gets 1, although listed second; Bo's 60 has two players above it and gets 3.
    EXPECT_EQ(services->localPlayerRank("easy"), 1) << "Cy ties Ann at the top";
    signIn("Bo");
    EXPECT_EQ(services->localPlayerRank("easy"), 3);
    // A board without an entry for the player gives no rank at all, rather than 0 or last place.
    EXPECT_EQ(services->localPlayerRank("hard"), std::nullopt);
}

TEST_F(LocalBoards, NamesAreKeptAsTypedButTidiedAndCut) {
    // Outer spaces are trimmed, a newline becomes a space, a blank name becomes "Player", and
    // names stop at 24 characters. Quotes and multi-byte characters pass through unchanged.
    struct Case {
        std::string typed;
        std::string kept;
    };
    const Case cases[] = {
        {"Robert'); DROP TABLE leaderboard_entries;--", "Robert'); DROP TABLE lea"},
        {"  \"Ace\"  ", "\"Ace\""},
        {"line\nbreak", "line break"},
        {"", "Player"},
        {"   ", "Player"},
        {"\xF0\x9F\x98\x80 smile", "\xF0\x9F\x98\x80 smile"},
        {std::string(200, 'x'), std::string(24, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        signIn(c.typed);
        EXPECT_EQ(services->localPlayerName(), c.kept);
        report(1, "names");
    }
    // Seven names are signed in, but the empty and the blank one both become "Player" and share an
    // entry, leaving six.
    EXPECT_EQ(services->bestEntries("names", 10).size(), 6u) << "the table survives every name";
}

TEST(LocalBoardsFile, ScoresOutliveTheRunAndAnUnusableFileIsLeftAlone) {
    // The process id in the folder name keeps test runs at the same time from touching each
    // other's files.
    const auto folder =
        std::filesystem::temp_directory_path() / ("tdgame-boards-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = LocalGameServices::besideStore(folder / "settings.db");
    EXPECT_EQ(file, folder / "leaderboards.db");
    std::ostringstream errors;
    {
        // The inner scope destroys this service before the next one opens the same file, so the
        // second can find the score only on disk.
        auto services = LocalGameServices::open(file, errors);
        services->authenticate("Ann", nullptr);
        services->reportScore(12, "easy", nullptr);
        services->pump();
    }
    {
        auto services = LocalGameServices::open(file, errors);
        ASSERT_EQ(services->bestEntries("easy", 5).size(), 1u);
        EXPECT_EQ(services->bestEntries("easy", 5)[0].playerName, "Ann");
    }
    // Both good opens must leave the stream empty, so the path found in it further down can come
    // only from the broken file.
    EXPECT_TRUE(errors.str().empty());

    const auto broken = folder / "broken.db";
    std::ofstream(broken) << "this is not a database, and it stays what it is";
    // Opening still returns a usable service when the file can't be read; the problem is told only
    // through the error stream.
    auto services = LocalGameServices::open(broken, errors);
    EXPECT_NE(errors.str().find(broken.string()), std::string::npos);
    services->authenticate("Ann", nullptr);
    services->reportScore(3, "easy", nullptr);
    services->pump();
    EXPECT_EQ(services->bestEntries("easy", 5).size(), 1u) << "kept in memory for this run";
    std::ifstream in(broken);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "this is not a database, and it stays what it is");
    std::filesystem::remove_all(folder);
}

}  // namespace
