/*
 * Keeps leaderboards in one SQLite table and answers sign-in and score requests through a queue.
 * Requests are only appended when made; `pump` takes them from the front, lets `finish` do the
 * work and hands the result to the completion. Sign-in sets the player name that later reports and
 * the rank lookup use, so a report must be queued behind the sign-in to be accepted. The two read
 * methods bypass the queue and therefore do not see reports that are still waiting.
 */
#include "platform/LocalGameServices.h"

#include <chrono>
#include <ctime>

#include "engine/ui/InputField.h"

namespace platform {

namespace {

// Requests finished per frame: enough for a whole press of the leaderboard button.
constexpr int kRequestsPerFrame = 8;

// Uses the device's local time zone, so the day changes at local midnight. Year-month-day text
// sorts in calendar order, which lets `bestEntries` find the earliest day with a plain MIN over
// text.
std::string today() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// Can run again on the same database, and does: `open` calls it and then the constructor does too.
// IF NOT EXISTS turns the second run into a no-op and keeps the entries of earlier runs.
void createTables(engine::SqliteConnection& db) {
    db.execute(
        "CREATE TABLE IF NOT EXISTS leaderboard_entries ("
        " id INTEGER PRIMARY KEY,"
        " board TEXT NOT NULL,"
        " player TEXT NOT NULL,"
        " score INTEGER NOT NULL,"
        " date TEXT NOT NULL)");
    db.execute(
        "CREATE INDEX IF NOT EXISTS leaderboard_by_board ON leaderboard_entries (board, score)");
}

}  // namespace

std::string boardName(const std::string& name) {
    std::string clean;
    clean.reserve(name.size());
    for (const char c : name) {
        // Plain char may be signed; without the cast the bytes of a UTF-8 character would be
        // negative, fall below 0x20 and be replaced by spaces.
        const auto byte = static_cast<unsigned char>(c);
        clean.push_back(byte < 0x20 || byte == 0x7F ? ' ' : c);
    }
    // Looking for spaces alone is enough here, because control characters have already become
    // spaces. A name with nothing else gets the fallback, which also matters to `finish`: it takes
    // an empty player name to mean nobody has signed in.
    const size_t first = clean.find_first_not_of(' ');
    if (first == std::string::npos) {
        return "Player";
    }
    // For a tab, "Ann" and a line break, the first kept index is 1 and the last is 3, so 3 - 1 + 1
    // = 3 characters remain.
    clean = clean.substr(first, clean.find_last_not_of(' ') - first + 1);
    clean = engine::firstCharacters(clean, LocalGameServices::kMaxNameLength);
    return clean;
}

LocalGameServices::LocalGameServices(std::unique_ptr<engine::SqliteConnection> db)
    : db_(std::move(db)), date_(today) {
    createTables(*db_);
}

std::unique_ptr<LocalGameServices> LocalGameServices::open(const std::filesystem::path& file,
                                                           std::ostream& errors) {
    try {
        auto db = std::make_unique<engine::SqliteConnection>(file.string());
        // SQLite may open a file without reading it, so an unusable one can show up only at the
        // first statement. Running the schema inside the try turns that into the fallback to
        // memory.
        createTables(*db);
        return std::unique_ptr<LocalGameServices>(new LocalGameServices(std::move(db)));
    } catch (const engine::SqliteError& error) {
        errors << "leaderboards file " << file.string() << " cannot be used (" << error.what()
               << "); this run keeps its scores in memory and leaves the file as it is\n";
        return openInMemory();
    }
}

// The connection owns the ":memory:" database, so the boards last exactly as long as this object's
// `db_`.
std::unique_ptr<LocalGameServices> LocalGameServices::openInMemory() {
    return std::unique_ptr<LocalGameServices>(
        new LocalGameServices(std::make_unique<engine::SqliteConnection>(":memory:")));
}

// Only the folder is taken from the store path: "saves/settings.db" gives "saves/leaderboards.db",
// and a bare file name gives a path relative to the working directory.
std::filesystem::path LocalGameServices::besideStore(const std::filesystem::path& storeFile) {
    return storeFile.parent_path() / "leaderboards.db";
}

void LocalGameServices::authenticate(const std::string& playerName, Completion done) {
    pending_.push_back({Request::Kind::SignIn, playerName, 0, "", std::move(done)});
}

void LocalGameServices::reportScore(std::int64_t score, const std::string& board, Completion done) {
    pending_.push_back({Request::Kind::Report, "", score, board, std::move(done)});
}

void LocalGameServices::showLeaderboardUI() {
    presentScreen();
}

void LocalGameServices::pump() {
    for (int i = 0; i < kRequestsPerFrame && !pending_.empty(); ++i) {
        // The request is moved out and removed before its completion runs, so a completion can
        // queue further requests. Those go to the back and may still be handled in this call if
        // fewer than eight are done. With ten waiting, eight finish now and two in the next call.
        Request request = std::move(pending_.front());
        pending_.pop_front();
        const bool success = finish(request);
        if (request.done) {
            request.done(success);
        }
    }
}

bool LocalGameServices::finish(const Request& request) {
    if (request.kind == Request::Kind::SignIn) {
        player_ = boardName(request.playerName);
        return true;
    }
    // Like a real client: a report before sign-in has finished is refused.
    if (player_.empty() || request.board.empty()) {
        return false;
    }
    try {
        engine::Statement insert(
            db_->get(),
            "INSERT INTO leaderboard_entries (board, player, score, date) VALUES (?, ?, ?, ?)");
        engine::StatementRun run(insert);
        run.bindText(1, request.board);
        run.bindText(2, player_);
        run.bindInt64(3, request.score);
        // The entry is dated when it is written, not when the score was reported.
        run.bindText(4, date_());
        run.run();
        return true;
    } catch (const engine::SqliteError&) {
        return false;
    }
}

// The inner query reduces each player to one best score, and the subquery then dates it. A player
// with 50 on day one and 80 on days two and three gets one entry: 80, day two. Equal scores are
// ordered by name.
std::vector<LeaderboardEntry> LocalGameServices::bestEntries(const std::string& board, int count) {
    // Each player's best score, the earliest day it was reached, best first.
    engine::Statement query(db_->get(),
                            "WITH best AS (SELECT player, MAX(score) AS score"
                            " FROM leaderboard_entries WHERE board = ?1 GROUP BY player)"
                            " SELECT b.player, b.score, (SELECT MIN(e.date)"
                            " FROM leaderboard_entries AS e WHERE e.board = ?1"
                            " AND e.player = b.player AND e.score = b.score)"
                            " FROM best AS b ORDER BY b.score DESC, b.player ASC LIMIT ?2");
    engine::StatementRun run(query);
    run.bindText(1, board);
    run.bindInt64(2, count);
    std::vector<LeaderboardEntry> entries;
    while (run.step()) {
        entries.push_back({run.columnText(0), run.columnInt64(1), run.columnText(2)});
    }
    return entries;
}

std::optional<int> LocalGameServices::localPlayerRank(const std::string& board) {
    if (player_.empty()) {
        return std::nullopt;
    }
    engine::Statement best(db_->get(),
                           "SELECT MAX(score) FROM leaderboard_entries WHERE board = ? AND "
                           "player = ?");
    engine::StatementRun bestRun(best);
    bestRun.bindText(1, board);
    bestRun.bindText(2, player_);
    // MAX over no rows still returns one row, holding NULL, so the column type is what tells a
    // player without entries from one whose best is 0.
    if (!bestRun.step() || bestRun.columnType(0) == SQLITE_NULL) {
        return std::nullopt;
    }
    const std::int64_t mine = bestRun.columnInt64(0);
    engine::Statement above(db_->get(),
                            "SELECT COUNT(DISTINCT player) FROM leaderboard_entries"
                            " WHERE board = ? AND score > ?");
    engine::StatementRun aboveRun(above);
    aboveRun.bindText(1, board);
    aboveRun.bindInt64(2, mine);
    aboveRun.step();
    // The rank is one more than the number of players with a higher best, so ties share a rank:
    // bests of 90, 80, 80 and 70 rank 1, 2, 2 and 4.
    return static_cast<int>(aboveRun.columnInt64(0)) + 1;
}

}  // namespace platform
