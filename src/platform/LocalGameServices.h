#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>

#include "engine/store/SqliteConnection.h"
#include "platform/GameServices.h"

namespace platform {

/// Game services kept on this device: every report adds a dated entry to its board in an SQLite
/// file beside the settings store. Requests are queued and written after the frame (a few per
/// frame), so a button that reports never waits for the disk.
class LocalGameServices final : public GameServices {
public:
    /// Today's date as YYYY-MM-DD.
    using DateSource = std::function<std::string()>;

    /// Opens (or creates) the leaderboards at `file`. A file that cannot be used is left as it
    /// is, named on `errors`, and the boards are kept in memory for this run instead.
    static std::unique_ptr<LocalGameServices> open(const std::filesystem::path& file,
                                                   std::ostream& errors);
    /// Boards in memory, thrown away at exit.
    static std::unique_ptr<LocalGameServices> openInMemory();

    /// The leaderboards file beside a settings store file.
    static std::filesystem::path besideStore(const std::filesystem::path& storeFile);

    void setDateSource(DateSource source) { date_ = std::move(source); }

    void activate() override { active_ = true; }
    bool isActive() const { return active_; }
    void authenticate(const std::string& playerName, Completion done) override;
    void reportScore(std::int64_t score, const std::string& board, Completion done) override;
    void showLeaderboardUI() override;
    void pump() override;

    std::vector<LeaderboardEntry> bestEntries(const std::string& board, int count) override;
    std::optional<int> localPlayerRank(const std::string& board) override;
    const std::string& localPlayerName() const override { return player_; }

    /// Requests still waiting for `pump`.
    size_t pendingRequests() const { return pending_.size(); }

    /// Longest name kept on a board, in characters; longer names are cut there.
    static constexpr int kMaxNameLength = 24;

private:
    explicit LocalGameServices(std::unique_ptr<engine::SqliteConnection> db);

    struct Request {
        enum class Kind { SignIn, Report } kind;
        std::string playerName;
        std::int64_t score = 0;
        std::string board;
        Completion done;
    };
    bool finish(const Request& request);

    std::unique_ptr<engine::SqliteConnection> db_;
    std::deque<Request> pending_;
    std::string player_;
    bool active_ = false;
    DateSource date_;
};

/// `name` as it is kept on a board: line breaks and other control characters become spaces,
/// outer spaces go, at most `kMaxNameLength` characters; "Player" when nothing is left.
std::string boardName(const std::string& name);

}  // namespace platform
