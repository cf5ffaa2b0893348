// The battle's alert banner: one alert at a time, its fades, and how game speed changes them.
#include <gtest/gtest.h>

#include <string>

#include "BattleSession.h"
#include "engine/ui/CanvasGroup.h"
#include "game/effects/AlertText.h"

namespace battle_test {
namespace {

class Alerts : public BattleSession {
protected:
    void SetUp() override {
        startBattle("Easy");
        dump();
    }
    void alert(const std::string& message) {
        run("call AlertText.DisplayAlert \"" + message + "\"");
    }
    engine::Object& panel() { return *component<game::AlertText>().panel; }
    float alpha() { return panel().getComponent<engine::CanvasGroup>()->alpha(); }
};

// Single-precision sums, as the fades accumulate them.
float sumOf(float start, float step, int count) {
    float value = start;
    for (int i = 0; i < count; ++i) {
        value += step;
    }
    return value;
}

TEST_F(Alerts, AnAlertArrivingWhileOneShowsIsDropped) {
    alert("first");
    frames(60);
    alert("second");
    const json state = dump();
    EXPECT_EQ(state["alerts"], json::array({"first"}));
    EXPECT_EQ(state["texts"]["AlertText.textUI"], "first");
}

TEST_F(Alerts, AlertsMoreThanThreeSecondsApartAreBothShown) {
    alert("first");
    frames(186);  // 3.1 s
    alert("second");
    const json state = dump();
    EXPECT_EQ(state["alerts"], json::array({"first", "second"}));
    EXPECT_EQ(state["texts"]["AlertText.textUI"], "second");
    EXPECT_EQ(state["active"]["AlertText.panel"], true);
}

TEST_F(Alerts, PanelHidesAtThreeSecondsAndTheNextAlertIsAcceptedAtThreePointZeroTwoFive) {
    alert("first");
    EXPECT_TRUE(panel().activeSelf());
    EXPECT_TRUE(game::AlertText::AlertTextBool);
    EXPECT_EQ(framesUntil([&] { return !panel().activeSelf(); }, 400), 180);
    // 3.025 s falls between the 181st and the 182nd frame.
    EXPECT_EQ(framesUntil([&] { return !game::AlertText::AlertTextBool; }, 400), 2);
}

TEST_F(Alerts, FadesInToNinetyFiveHundredthsThenOutFromFull) {
    alert("fading");
    struct Sample {
        int frame;  // frames after the alert
        float alpha;
    };
    // Fade-in: 0.05 more every 0.025 s; fade-out from 2 s: 1, then 0.025 less every 0.025 s.
    const Sample samples[] = {
        {0, 0.0f},
        {1, 0.0f},                        // 0.017 s
        {2, sumOf(0.0f, 0.05f, 1)},       // 0.033 s
        {3, sumOf(0.0f, 0.05f, 2)},       // 0.05 s
        {18, sumOf(0.0f, 0.05f, 12)},     // 0.3 s
        {30, sumOf(0.0f, 0.05f, 19)},     // 0.5 s: the twentieth step would pass 1
        {119, sumOf(0.0f, 0.05f, 19)},    // held until 2 s
        {120, 1.0f},                      // 2 s
        {150, sumOf(1.0f, -0.025f, 20)},  // 2.5 s
        {179, sumOf(1.0f, -0.025f, 39)},  // 2.983 s
    };
    int at = 0;
    for (const Sample& sample : samples) {
        frames(sample.frame - at);
        at = sample.frame;
        EXPECT_FLOAT_EQ(alpha(), sample.alpha) << "frame " << sample.frame;
    }
    EXPECT_GT(sumOf(0.0f, 0.05f, 20), 1.0f) << "single precision ends the fade-in at 0.95";
    EXPECT_LT(sumOf(0.0f, 0.05f, 19), 1.0f);
}

TEST_F(Alerts, DoubleSpeedHalvesEveryTime) {
    run("call GameManager.Speed2");
    alert("fast");
    EXPECT_EQ(framesUntil([&] { return alpha() == 1.0f; }, 400), 60);
    EXPECT_EQ(framesUntil([&] { return !panel().activeSelf(); }, 400), 30);
    EXPECT_EQ(framesUntil([&] { return !game::AlertText::AlertTextBool; }, 400), 1);
    alert("again");
    EXPECT_EQ(dump()["alerts"], json::array({"fast", "again"}));
}

TEST_F(Alerts, StoppedTimeFreezesTheAlert) {
    run("call GameManager.Pause");
    alert("frozen");
    frames(600);
    EXPECT_TRUE(panel().activeSelf());
    EXPECT_EQ(alpha(), 0.0f);
    EXPECT_TRUE(game::AlertText::AlertTextBool);
    alert("dropped");
    EXPECT_EQ(dump()["alerts"], json::array({"frozen"}));
    // Resumed, it runs its course from where it stood.
    run("call GameManager.Pause");
    EXPECT_EQ(framesUntil([&] { return !panel().activeSelf(); }, 400), 180);
}

TEST_F(Alerts, EveryBattleStartsAbleToShowAnAlert) {
    alert("cut short");
    frames(30);
    run("call GameManager.Retry");  // the alert's routines go with the scene, its flag stays
    ASSERT_TRUE(game::AlertText::AlertTextBool);
    frames(1);
    EXPECT_FALSE(game::AlertText::AlertTextBool);
    alert("new battle");
    EXPECT_EQ(dump()["alerts"], json::array({"cut short", "new battle"}));
}

}  // namespace
}  // namespace battle_test
