// The game-services stand-in: sign-in and reports succeed, each board keeps its best score.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/GameServices.h"

namespace platform {
namespace {

// Four calls carry the counter, one sign-in and three reports, so 4 means each reported success.
// The report to "hard" passes nullptr as its callback, yet must still store its 0.
TEST(LocalGameServicesTest, EachBoardKeepsItsBestScoreAndEveryCallSucceeds) {
    LocalGameServices services;
    int succeeded = 0;
    const auto count = [&succeeded](bool ok) { succeeded += ok ? 1 : 0; };
    services.signIn(count);
    EXPECT_TRUE(services.signedIn());
    services.reportScore(12, "easy", count);
    services.reportScore(7, "easy", count);
    // Five billion needs more than 32 bits, so this catches a score narrowed on its way in or out.
    services.reportScore(INT64_C(5000000000), "endless", count);
    services.reportScore(0, "hard", nullptr);
    services.showLeaderboards();
    EXPECT_EQ(succeeded, 4);
    EXPECT_EQ(services.bestScores().at("easy"), 12);
    EXPECT_EQ(services.bestScores().at("endless"), INT64_C(5000000000));
    EXPECT_EQ(services.bestScores().at("hard"), 0);
    EXPECT_EQ(services.screensAskedFor(), 1);
}

}  // namespace
}  // namespace platform
