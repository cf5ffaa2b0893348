#include "app/SoundsAhead.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/audio/SoundBank.h"
#include "game/audio/SoundCatalogueData.h"

namespace {

// Each sound takes `each` milliseconds of a clock that moves only when a sound is made.
struct Timed {
    double now = 0.0;
    double each = 0.0;
    std::vector<std::string> made;

    app::SoundsAhead over(const std::vector<std::string>& order) {
        return app::SoundsAhead(
            order,
            [this](const std::string& name) {
                made.push_back(name);
                now += each;
            },
            [this] { return now; });
    }
};

TEST(SoundsAhead, MakesEachNameOnceInItsOrderWithinTheFramesBudget) {
    struct Case {
        double each;
        double budget;
        std::vector<size_t> perFrame;  // sounds made by each call until none is left
    };
    const std::vector<Case> cases = {
        {1.0, 4.0, {4, 1}},            // as many as the budget holds
        {3.0, 4.0, {2, 2, 1}},         // the one that crosses the budget is the frame's last
        {10.0, 4.0, {1, 1, 1, 1, 1}},  // a sound longer than the budget: still one a frame
        {0.0, 4.0, {5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("each " + std::to_string(c.each));
        Timed timed{0.0, c.each, {}};
        app::SoundsAhead ahead = timed.over({"a", "b", "a", "c", "d", "b", "e"});
        EXPECT_EQ(ahead.left(), 5u);
        std::vector<size_t> perFrame;
        while (ahead.left() > 0) {
            const size_t before = timed.made.size();
            ahead.makeSome(c.budget);
            perFrame.push_back(timed.made.size() - before);
            ASSERT_LE(perFrame.size(), 10u);
        }
        EXPECT_EQ(perFrame, c.perFrame);
        EXPECT_EQ(timed.made, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
        ahead.makeSome(c.budget);  // nothing left: nothing more is made
        EXPECT_EQ(timed.made.size(), 5u);
    }
}

TEST(SoundsAhead, TheGamesOrderHasEverySoundOnceTheTitlesFirst) {
    const std::vector<std::string> order = app::SoundsAhead::gameOrder();
    const std::vector<std::string> title = game::soundNamesOf("title");
    ASSERT_FALSE(title.empty());
    std::vector<std::string> start(
        order.begin(),
        order.begin() +
            static_cast<long>(std::set<std::string>(title.begin(), title.end()).size()));
    EXPECT_EQ(std::set<std::string>(start.begin(), start.end()),
              std::set<std::string>(title.begin(), title.end()));
    const std::set<std::string> unique(order.begin(), order.end());
    EXPECT_EQ(unique.size(), order.size());
    for (const std::string& name : game::SoundBank::names()) {
        EXPECT_TRUE(unique.contains(name)) << name;
    }
    for (const char* scene : {"battle", "tutorial"}) {
        for (const std::string& name : game::soundNamesOf(scene)) {
            EXPECT_TRUE(unique.contains(name)) << scene << ": " << name;
        }
    }
}

}  // namespace
