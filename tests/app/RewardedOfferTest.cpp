// The rewarded-video offer on the local advertising stand-in: the window at its stages, the
// seven events in order on later frames, the sponsored clip, the reward and its rounding, and
// loads that fail.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "BattleSession.h"
#include "game/ads/Admob_Controller.h"
#include "game/ads/SponsoredClip.h"
#include "game/state/PlayerStats.h"
#include "game/waves/WaveSpawner.h"
#include "platform/RewardedVideo.h"

namespace battle_test {
namespace {

using platform::RewardedVideoEvent;

// Battle session that also keeps a log of the rewarded-video events. begin() starts a battle and
// subscribes through record(); a test then notes events.size() before an action and asks
// eventsSince() for what that action caused.
class RewardedOffer : public BattleSession {
protected:
    // The handlers capture this fixture and the service is reached through a shared instance(), so
    // a subscription left behind would write into a destroyed events list.
    ~RewardedOffer() override {
        for (const int token : tokens_) {
            platform::RewardedVideo::instance().unsubscribe(token);
        }
    }

    // Subscribes once the battle has started, then runs 150 frames, enough for the first ad to
    // load. Each call adds another set of subscriptions, so a test that calls it more than once
    // should not count events.
    void begin() {
        run("set Language string enEN");
        startBattle("Easy");
        record();
        frames(150);
        dump();
    }

    // Records every event of the service with the frame it arrived in.
    void record() {
        // Relies on the enumerators running without gaps from 0 to LeftApplication; one added
        // after it would not be recorded.
        for (int e = 0; e <= static_cast<int>(RewardedVideoEvent::LeftApplication); ++e) {
            const auto event = static_cast<RewardedVideoEvent>(e);
            // The handler copies event because the loop variable is gone by the time the service
            // calls it.
            tokens_.push_back(platform::RewardedVideo::instance().subscribe(
                event, [this, event](const platform::AdReward&) {
                    events.emplace_back(session.engine().time().frame, event);
                }));
        }
    }
    // Takes an index into events, not a frame number. An index at or past the end gives an empty
    // list.
    std::vector<RewardedVideoEvent> eventsSince(size_t from) const {
        std::vector<RewardedVideoEvent> list;
        for (size_t i = from; i < events.size(); ++i) {
            list.push_back(events[i].second);
        }
        return list;
    }
    bool offerOpen() { return dump()["active"]["Admob_Controller.adWindow"] == true; }

    std::vector<std::pair<long, RewardedVideoEvent>> events;

private:
    std::vector<int> tokens_;
};

TEST_F(RewardedOffer, WatchedToTheEndPaysAndRaisesTheEventsInOrderOnLaterFrames) {
    begin();
    // Exactly one event so far, which is why other tests pass 1 to skip this first Loaded.
    ASSERT_EQ(eventsSince(0), std::vector{RewardedVideoEvent::Loaded});
    run("call Admob_Controller.openWindow");
    ASSERT_TRUE(offerOpen());
    const int diamonds = game::PlayerStats::Diamond;
    const size_t before = events.size();
    const long acceptedAt = session.engine().time().frame;
    run("call Admob_Controller.ShowRewardBasedAd");
    EXPECT_TRUE(eventsSince(before).empty()) << "nothing is raised inside the accepting call";
    frames(1);
    json state = dump();
    EXPECT_EQ(eventsSince(before),
              (std::vector{RewardedVideoEvent::Opening, RewardedVideoEvent::Started}));
    // Opening must carry a later frame number than the accepting call, not merely come after it in
    // the list.
    EXPECT_GT(events[before].first, acceptedAt);
    EXPECT_EQ(state["timeScale"], 0.0) << "the battle stands still behind the clip";
    EXPECT_EQ(state["active"]["SponsoredClip.screen"], true);
    EXPECT_EQ(state["texts"]["SponsoredClip.countdownText"], "REWARD IN 5 SEC");

    // The 5 s clip is 300 frames at 60 a second, and one more lets the reward arrive. The clip
    // counts on although timeScale is 0, so its countdown must not depend on scaled time.
    frames(5 * 60 + 1);
    state = dump();
    EXPECT_EQ(state["PlayerStats"]["Diamond"], diamonds + 2);
    EXPECT_FALSE(offerOpen()) << "the reward closes the offer";
    EXPECT_EQ(eventsSince(before).back(), RewardedVideoEvent::Rewarded);

    // The reward does not end the clip: Closed comes only after this tap, and with it the battle's
    // time runs again.
    tapOn("SponsoredCloseButton");
    frames(1);
    state = dump();
    EXPECT_EQ(eventsSince(before),
              (std::vector{RewardedVideoEvent::Opening, RewardedVideoEvent::Started,
                           RewardedVideoEvent::Rewarded, RewardedVideoEvent::Closed}));
    EXPECT_EQ(state["timeScale"], 1.0);
    EXPECT_EQ(state["active"]["SponsoredClip.screen"], false);
    // The next load starts after the close and is given a second to finish.
    frames(60);
    EXPECT_EQ(eventsSince(before).back(), RewardedVideoEvent::Loaded) << "the next ad is loaded";
    EXPECT_EQ(game::PlayerStats::Diamond, diamonds + 2);
}

TEST_F(RewardedOffer, RewardIsRoundedHalfToEven) {
    struct Case {
        double amount;
        int diamonds;
    };
    // Halves go to the even neighbour: 2.5 lies between 2 and 3 and gives 2, 3.5 gives 4, 0.5
    // gives 0. A negative amount pays 0 and takes no diamonds away.
    for (const Case c :
         {Case{2.5, 2}, Case{3.5, 4}, Case{2.0, 2}, Case{2.4, 2}, Case{0.5, 0}, Case{-3.0, 0}}) {
        EXPECT_EQ(game::Admob_Controller::rewardDiamonds(c.amount), c.diamonds) << c.amount;
    }
    // The same two halves again, now through the setting, the window and the clip, to show that
    // the payment uses the same rounding.
    for (const Case c : {Case{2.5, 2}, Case{3.5, 4}}) {
        run("set AdRewardAmount float " + std::to_string(c.amount));
        begin();
        const int diamonds = game::PlayerStats::Diamond;
        run("call Admob_Controller.openWindow");
        tapOn("admobWindowAcceptButton");
        // 360 frames cover the 300 of the clip with a second to spare.
        frames(6 * 60);
        EXPECT_EQ(game::PlayerStats::Diamond, diamonds + c.diamonds) << c.amount;
    }
}

// Does without begin(), whose 150 frames would let the ad load. No frames are run between the
// battle's start and the accepting call.
TEST_F(RewardedOffer, AcceptBeforeTheAdHasLoadedOnlyLogs) {
    run("set Language string enEN");
    startBattle("Easy");
    run("call Admob_Controller.openWindow");
    run("call Admob_Controller.ShowRewardBasedAd");
    const json state = dump();
    EXPECT_EQ(state["log"], json::array({"ad's not loaded yet"}));
    EXPECT_EQ(state["active"]["Admob_Controller.adWindow"], true) << "the window stays open";
    EXPECT_EQ(state["active"]["SponsoredClip.screen"], false);
}

TEST_F(RewardedOffer, ClosingTheClipEarlyPaysNothing) {
    begin();
    const int diamonds = game::PlayerStats::Diamond;
    run("call Admob_Controller.openWindow");
    tapOn("admobWindowAcceptButton");
    // Two seconds into a clip of five, so the reward is not yet due.
    frames(120);
    run("key back");  // the back key closes the clip as its close button does
    // Runs well past the moment the reward would have come, so a clip that went on counting unseen
    // would show up in the diamonds.
    frames(6 * 60);
    EXPECT_EQ(game::PlayerStats::Diamond, diamonds);
    EXPECT_FALSE(offerOpen()) << "the ad's closing closes the offer";
    // Index 1 leaves out the Loaded from begin(), so this one belongs to the ad loaded after the
    // close.
    EXPECT_EQ(eventsSince(1).back(), RewardedVideoEvent::Loaded);
    EXPECT_EQ(dump()["GameManager"]["paused"], false);
}

TEST_F(RewardedOffer, FailedLoadsRetryOnLaterFramesWithoutEnd) {
    // Set before the battle starts so that the very first load fails too.
    run("set AdLoadFailureRate float 1");
    begin();
    frames(600);
    size_t failures = 0;
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].second, RewardedVideoEvent::FailedToLoad);
        failures += 1;
        if (i > 0) {
            // Strictly rising frame numbers rule out a retry that fails again within the same
            // frame, which could loop without end.
            EXPECT_GT(events[i].first, events[i - 1].first) << "one result per later frame";
        }
    }
    // begin() and the wait make 750 frames, so ten failures allow up to 75 frames for each try.
    EXPECT_GE(failures, 10u) << "loading goes on failing and retrying";
    run("call Admob_Controller.openWindow");
    run("call Admob_Controller.ShowRewardBasedAd");
    EXPECT_EQ(dump()["log"], json::array({"ad's not loaded yet"}));
}

TEST_F(RewardedOffer, BadSettingsAreNamedAndTheDefaultsUsed) {
    run("set AdClipSeconds float -4");
    run("set Language string enEN");
    startBattle("Easy");
    EXPECT_EQ(game::PlayerStats::Diamond, 3);
    frames(150);
    run("call Admob_Controller.openWindow");
    tapOn("admobWindowAcceptButton");
    // 240 frames are short of the 300 that the default clip takes. Had the -4 been used as a
    // length, the reward could already have come.
    frames(4 * 60);
    EXPECT_EQ(game::PlayerStats::Diamond, 3) << "the clip runs its default 5 s";
    // Brings the total to 302 frames, just past the clip's end, and the default reward of 2 raises
    // 3 diamonds to 5.
    frames(62);
    EXPECT_EQ(game::PlayerStats::Diamond, 5);
}

TEST_F(RewardedOffer, OfferComesAtStagesNineFourteenSeventeenAndEveryTwentyAfter) {
    begin();
    game::WaveSpawner& spawner = component<game::WaveSpawner>();
    // 29, 34 and 37 are 9, 14 and 17 plus 20. The other four are near misses that must bring no
    // offer.
    for (const int stage : {9, 14, 17, 29, 34, 37, 10, 15, 20, 30}) {
        SCOPED_TRACE(stage);
        // Closes what the stage before may have opened, so the check sees only this stage's offer.
        run("call Admob_Controller.closeWindow");
        // The countdown after wave `stage` opens.
        game::PlayerStats::Stage = stage;
        // Clearing the flag lets the spawner do its countdown step again in the next frame, so no
        // wave has to be fought.
        spawner.adminTextCalled = false;
        frames(1);
        const bool offered =
            stage == 9 || stage == 14 || stage == 17 || stage == 29 || stage == 34 || stage == 37;
        EXPECT_EQ(offerOpen(), offered);
    }
}

// A player who leaves the offer alone: it goes when the next wave starts, so it never hides a
// fight, and it comes again after the next wave that offers one.
class UnansweredOffer : public BattleSession, public ::testing::WithParamInterface<const char*> {
protected:
    // The window may not exist in the scene, and it counts as shown only when its parents are
    // active as well.
    bool offerShown() {
        const engine::Object* window = scene().find("AdmobWindow");
        return window != nullptr && window->activeInHierarchy();
    }
    int stage() { return game::PlayerStats::Stage; }
    bool waveRunning() { return !component<game::WaveSpawner>().nextWaveReady; }
};

TEST_P(UnansweredOffer, ClosesWhenTheNextWaveStartsAndComesAgainAtItsNextTime) {
    run(std::string("set Language string ") + GetParam());
    run("set DeveloperMode int 1");
    startBattle("Easy");
    run("seconds 2.5");  // the black cover lifts
    tapOn("DeveloperButton");
    for (const char* hero : {"DeveloperHero1", "DeveloperHero2", "DeveloperHero3", "DeveloperHero4",
                             "DeveloperFast"}) {
        tapOn(hero);
    }
    // The second tap on the same button puts the developer panel away before the battle is
    // watched.
    tapOn("DeveloperButton");
    game::PlayerStats::Lives = 1000;  // the test heroes need not hold every wave
    // 108000 frames, the limit for each single wait; framesUntil gives -1 when it runs out.
    const int waves = 60 * 60 * 30;   // frames; at five times speed
    struct Offer {
        int after;  // the wave after which it comes
        int next;   // the wave after which it comes again
    };
    // The second pair starts at stage 14, where the first ended, so the battle simply plays on
    // between them.
    for (const Offer offer : {Offer{9, 14}, Offer{14, 17}}) {
        SCOPED_TRACE(offer.after);
        ASSERT_NE(framesUntil([&] { return stage() == offer.after && !waveRunning(); }, waves), -1);
        frames(1);  // the countdown's first frame
        EXPECT_TRUE(offerShown()) << "the countdown after the wave brings the offer";
        ASSERT_NE(framesUntil([&] { return waveRunning(); }, waves), -1);
        EXPECT_FALSE(offerShown()) << "the wave's start takes it away";
        // Waits for the window at whatever stage it shows, so an offer that came early, say after
        // wave 10, fails the stage check below.
        ASSERT_NE(framesUntil([&] { return offerShown(); }, waves), -1);
        EXPECT_EQ(stage(), offer.next) << "and it comes again at its next time, not before";
        EXPECT_FALSE(dump()["GameManager"]["GameIsOver"]);
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, UnansweredOffer, ::testing::Values("enEN", "krKR"));

}  // namespace
}  // namespace battle_test
