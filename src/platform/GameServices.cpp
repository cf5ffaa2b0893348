#include "platform/GameServices.h"

#include <algorithm>

namespace platform {

void LocalGameServices::signIn(Completion done) {
    signedIn_ = true;
    if (done) {
        done(true);
    }
}

void LocalGameServices::reportScore(std::int64_t score, const std::string& leaderboard,
                                    Completion done) {
    const auto [entry, added] = bestScores_.try_emplace(leaderboard, score);
    if (!added) {
        entry->second = std::max(entry->second, score);
    }
    if (done) {
        done(true);
    }
}

}  // namespace platform
