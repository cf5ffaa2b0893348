/*
 * Feeds raw finger and back key events to an Input and checks what each frame then shows. Events
 * wait until beginFrame takes them in, and the touches, mouse position and back key are read after
 * that call. A finger shows one phase per frame, so a press and release fed together are spread
 * over successive frames. A table of scripts checks the phases of finger 0, and direct calls check
 * positions, index bounds, two fingers at once and the back key. Each test has its own Input, so
 * no state carries over.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

// --- One finger: event scripts and the phases they show, frame by frame -----------------

// One raw event of finger 0, as a front end would feed it.
struct Event {
    enum Kind { Press, Move, Release, Cancel, CancelAll } kind;
    // Stays zero for Cancel and CancelAll, whose branches in feed pass no position on.
    Vec2 position{0.0f};

    void feed(Input& input) const {
        switch (kind) {
            case Press:
                input.pressFinger(0, position);
                break;
            case Move:
                input.moveFinger(0, position);
                break;
            case Release:
                input.releaseFinger(0, position);
                break;
            case Cancel:
                input.cancelFinger(0);
                break;
            case CancelAll:
                input.cancelAllFingers();
                break;
        }
    }
};

Event press(float x = 10, float y = 10) {
    return {Event::Press, {x, y}};
}
Event move(float x, float y) {
    return {Event::Move, {x, y}};
}
Event release(float x = 10, float y = 10) {
    return {Event::Release, {x, y}};
}
Event cancel() {
    return {Event::Cancel};
}
Event cancelAll() {
    return {Event::CancelAll};
}

// The length of phases sets how many frames run, so events listed beyond it would not be fed.
// heldThenReleased has four event lists but six phases: the last two frames run without events to
// show that the finger is gone after Ended.
struct ScriptCase {
    // Becomes part of the test's name, so it must be unique in the table and hold just letters,
    // digits or underscores.
    std::string name;
    std::vector<std::vector<Event>> eventsBeforeFrame;  // frames past the end get no events
    std::vector<std::string> phases;                    // finger 0 in each frame; "" when absent
};

class TouchScriptTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(TouchScriptTest, ShowsThePhasesFrameByFrame) {
    const ScriptCase& c = GetParam();
    Input input;
    std::vector<std::string> seen;
    for (size_t frame = 0; frame < c.phases.size(); ++frame) {
        if (frame < c.eventsBeforeFrame.size()) {
            for (const Event& event : c.eventsBeforeFrame[frame]) {
                event.feed(input);
            }
        }
        input.beginFrame();
        // A release and a new press of the same finger must not show side by side as two touches;
        // the new press waits for the next frame.
        ASSERT_LE(input.touchCount(), 1) << "frame " << frame;
        // touch(0) throws when there are no touches, so the count is checked first.
        seen.push_back(input.touchCount() == 0 ? "" : phaseName(input.touch(0).phase));
    }
    EXPECT_EQ(seen, c.phases);
}

// Moved or Stationary is judged against the position of the previous frame: going from 0 to 5 and
// back to 0 between two frames is Stationary. A press while already down acts as a move. A move
// fed together with a press shows as Moved one frame after Began, but if the release is waiting
// too, Ended follows Began directly. Two taps fed at once take four frames: Began, Ended, Began,
// Ended.
INSTANTIATE_TEST_SUITE_P(
    Table, TouchScriptTest,
    ::testing::Values(
        ScriptCase{"heldStill", {{press()}}, {"Began", "Stationary", "Stationary"}},
        ScriptCase{"heldThenReleased",
                   {{press()}, {}, {}, {release()}},
                   {"Began", "Stationary", "Stationary", "Ended", "", ""}},
        ScriptCase{"drag",
                   {{press(0, 0)}, {move(5, 0)}, {}, {move(5, 0)}, {move(6, 1)}},
                   {"Began", "Moved", "Stationary", "Stationary", "Moved"}},
        ScriptCase{"tapOverTwoFrames", {{press()}, {release()}}, {"Began", "Ended", ""}},
        ScriptCase{"tapWithinOneFrame", {{press(), release()}}, {"Began", "Ended", "", ""}},
        ScriptCase{"pressMoveReleaseWithinOneFrame",
                   {{press(0, 0), move(4, 4), release(8, 8)}},
                   {"Began", "Ended", ""}},
        ScriptCase{"pressAndMoveWithinOneFrame",
                   {{press(0, 0), move(4, 4)}},
                   {"Began", "Moved", "Stationary"}},
        ScriptCase{"twoTapsWithinOneFrame",
                   {{press(), release(), press(), release()}},
                   {"Began", "Ended", "Began", "Ended", ""}},
        ScriptCase{"releaseAndPressAgainWithinOneFrame",
                   {{press()}, {release(), press()}},
                   {"Began", "Ended", "Began", "Stationary"}},
        ScriptCase{
            "movedAwayAndBack", {{press(0, 0)}, {move(5, 0), move(0, 0)}}, {"Began", "Stationary"}},
        ScriptCase{"pressedAgainWhileDown",
                   {{press(0, 0)}, {press(3, 0)}},
                   {"Began", "Moved", "Stationary"}},
        ScriptCase{"hoverOnly", {{move(5, 5)}, {move(6, 6)}}, {"", ""}},
        ScriptCase{"releaseWithoutPress", {{release()}}, {""}},
        ScriptCase{"canceled", {{press()}, {cancel()}}, {"Began", "Canceled", ""}},
        ScriptCase{"allCanceled", {{press()}, {cancelAll()}}, {"Began", "Canceled", ""}},
        ScriptCase{
            "canceledWithinItsFirstFrame", {{press(), cancelAll()}}, {"Began", "Canceled", ""}},
        ScriptCase{"pressedAgainAfterCancelAllWithinOneFrame",
                   {{press()}, {release(), press(), cancelAll()}},
                   {"Began", "Ended", "Began", "Canceled", ""}}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return info.param.name; });

// --- Positions ---------------------------------------------------------------------------

void expectVec(Vec2 actual, Vec2 expected, const char* what) {
    // Exact comparison works because the coordinates used are small whole numbers, which a float
    // holds exactly. The label matters because a failure is reported here and not at the caller.
    EXPECT_EQ(actual.x, expected.x) << what;
    EXPECT_EQ(actual.y, expected.y) << what;
}

TEST(InputTest, TouchPositionAndDeltaFollowTheFinger) {
    Input input;
    input.pressFinger(0, {100, 200});
    input.beginFrame();
    expectVec(input.touch(0).position, {100, 200}, "began");
    expectVec(input.touch(0).deltaPosition, {0, 0}, "began");

    input.moveFinger(0, {110, 190});
    // The later move wins, and the delta spans the whole frame: (130 - 100, 180 - 200) is (30,
    // -20), not the (20, -10) between the two moves.
    input.moveFinger(0, {130, 180});
    input.beginFrame();
    expectVec(input.touch(0).position, {130, 180}, "moved to the last reported spot");
    expectVec(input.touch(0).deltaPosition, {30, -20}, "moved since the last frame");

    input.beginFrame();
    expectVec(input.touch(0).deltaPosition, {0, 0}, "stationary");

    // The release brings its own position, so the Ended frame has a delta of 140 - 130 = 10
    // without a move before it.
    input.releaseFinger(0, {140, 180});
    input.beginFrame();
    ASSERT_EQ(input.touch(0).phase, TouchPhase::Ended);
    expectVec(input.touch(0).position, {140, 180}, "ended where it was lifted");
    expectVec(input.touch(0).deltaPosition, {10, 0}, "ended");
}

// The mouse follows the events a frame has shown, not those still waiting. The release is held
// back for the second frame, so the mouse stays at (50, 60) during the first.
TEST(InputTest, QuickTapBeginsWhereItWasPressedAndEndsWhereItWasLifted) {
    Input input;
    input.pressFinger(0, {50, 60});
    input.releaseFinger(0, {70, 80});
    input.beginFrame();
    expectVec(input.touch(0).position, {50, 60}, "began");
    expectVec(input.mousePosition(), {50, 60}, "the lift has not been seen yet");

    input.beginFrame();
    expectVec(input.touch(0).position, {70, 80}, "ended");
    expectVec(input.mousePosition(), {70, 80}, "after the lift");
}

TEST(InputTest, NothingShowsBeforeTheNextFrameBegins) {
    Input input;
    input.pressFinger(0, {1, 2});
    input.pressBackKey();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.backKeyDown());
    expectVec(input.mousePosition(), {0, 0}, "before any frame");

    input.beginFrame();
    input.releaseFinger(0, {1, 2});
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Began) << "the running frame keeps what it saw";
}

TEST(InputTest, MousePositionIsTheLastPointerPositionEvenWhileUp) {
    Input input;
    // A move without a press updates the mouse position but starts no touch.
    input.moveFinger(0, {5, 6});
    input.beginFrame();
    expectVec(input.mousePosition(), {5, 6}, "hover");
    EXPECT_EQ(input.touchCount(), 0);

    input.pressFinger(0, {7, 8});
    input.beginFrame();
    input.releaseFinger(0, {9, 10});
    input.beginFrame();
    // This extra frame drops the Ended touch, and the mouse position must outlast it.
    input.beginFrame();
    expectVec(input.mousePosition(), {9, 10}, "kept after the lift");

    // No finger is down any more, so the cancel must leave the mouse where it was instead of
    // resetting it to zero.
    input.cancelAllFingers();
    input.beginFrame();
    expectVec(input.mousePosition(), {9, 10}, "a cancel carries no position");
}

TEST(InputTest, TouchIndexOutOfRangeThrows) {
    Input input;
    EXPECT_THROW(input.touch(0), std::out_of_range);
    input.pressFinger(0, {1, 1});
    input.beginFrame();
    EXPECT_NO_THROW(input.touch(0));
    EXPECT_THROW(input.touch(1), std::out_of_range);
    // The index is signed, so a negative one has to be refused as well as one equal to touchCount.
    EXPECT_THROW(input.touch(-1), std::out_of_range);
}

// --- Two fingers -------------------------------------------------------------------------

struct Seen {
    int fingerId;
    TouchPhase phase;
    bool operator==(const Seen&) const = default;
};

// GoogleTest finds this through the namespace of Seen, so the two must stay in the same namespace
// for failures to print readable touches.
void PrintTo(const Seen& seen, std::ostream* out) {
    *out << "finger " << seen.fingerId << " " << phaseName(seen.phase);
}

// Keeps index order, so comparing the result checks the order of the touches as well as their
// phases.
std::vector<Seen> touchesOf(const Input& input) {
    std::vector<Seen> seen;
    for (int i = 0; i < input.touchCount(); ++i) {
        seen.push_back({input.touch(i).fingerId, input.touch(i).phase});
    }
    return seen;
}

using P = TouchPhase;

TEST(InputTest, TwoFingersKeepTheirOwnPhasesInTheOrderTheyWentDown) {
    Input input;
    input.pressFinger(0, {100, 100});
    input.beginFrame();
    EXPECT_EQ(touchesOf(input), (std::vector<Seen>{{0, P::Began}}));

    input.pressFinger(1, {500, 900});
    // Fed after finger 1's press, yet finger 0 is still listed first because it went down first.
    input.moveFinger(0, {120, 100});
    input.beginFrame();
    EXPECT_EQ(touchesOf(input), (std::vector<Seen>{{0, P::Moved}, {1, P::Began}}));
    EXPECT_EQ(input.touch(1).position, Vec2(500, 900));

    input.releaseFinger(0, {120, 100});
    input.moveFinger(1, {510, 900});
    input.beginFrame();
    EXPECT_EQ(touchesOf(input), (std::vector<Seen>{{0, P::Ended}, {1, P::Moved}}));

    input.beginFrame();
    EXPECT_EQ(touchesOf(input), (std::vector<Seen>{{1, P::Stationary}}));
    // Once finger 0 has left, finger 1 moves from index 1 to index 0. An index is good for one
    // frame; fingerId is what identifies a finger across frames.
    EXPECT_EQ(input.touch(0).position, Vec2(510, 900));
}

TEST(InputTest, OneFingersQuickTapDoesNotHoldTheOtherBack) {
    Input input;
    input.pressFinger(0, {0, 0});
    input.beginFrame();

    // Finger 1 taps within one frame while finger 0 keeps moving.
    input.pressFinger(1, {300, 300});
    input.releaseFinger(1, {300, 300});
    // This move is fed behind finger 1's waiting release. If all fingers shared one queue that
    // stopped there, finger 0 would reach (10, 0) a frame late.
    input.moveFinger(0, {10, 0});
    input.beginFrame();
    EXPECT_EQ(touchesOf(input), (std::vector<Seen>{{0, P::Moved}, {1, P::Began}}));
    EXPECT_EQ(input.touch(0).position, Vec2(10, 0));

    input.moveFinger(0, {20, 0});
    input.beginFrame();
    EXPECT_EQ(touchesOf(input), (std::vector<Seen>{{0, P::Moved}, {1, P::Ended}}));

    input.beginFrame();
    EXPECT_EQ(touchesOf(input), (std::vector<Seen>{{0, P::Stationary}}));
}

TEST(InputTest, CancelAllTakesEveryFingerAway) {
    Input input;
    // Ids need not start at 0 or be consecutive; 3 and 7 simply take indices 0 and 1.
    input.pressFinger(3, {0, 0});
    input.pressFinger(7, {0, 0});
    input.beginFrame();
    input.cancelAllFingers();
    input.beginFrame();
    EXPECT_EQ(touchesOf(input), (std::vector<Seen>{{3, P::Canceled}, {7, P::Canceled}}));
    input.beginFrame();
    EXPECT_EQ(input.touchCount(), 0);
}

// --- Back key ----------------------------------------------------------------------------

TEST(InputTest, BackKeyIsDownForExactlyOneFramePerPress) {
    Input input;
    // There is no release call for the back key: a press lasts one frame and then clears by
    // itself.
    input.pressBackKey();
    std::vector<bool> seen;
    for (int frame = 0; frame < 3; ++frame) {
        input.beginFrame();
        seen.push_back(input.backKeyDown());
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, false, false}));

    // Two presses between frames are two presses: one frame each.
    input.pressBackKey();
    input.pressBackKey();
    seen.clear();
    // Two presses fill two frames, and the third shows that nothing is left waiting.
    for (int frame = 0; frame < 3; ++frame) {
        input.beginFrame();
        seen.push_back(input.backKeyDown());
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, true, false}));
}

// Back key presses wait apart from finger events. The second press needs a second frame, while the
// finger press fed after both already shows Began in the first.
TEST(InputTest, AWaitingBackKeyDoesNotDelayTouches) {
    Input input;
    input.pressBackKey();
    input.pressBackKey();
    input.pressFinger(0, {1, 1});
    input.beginFrame();
    EXPECT_TRUE(input.backKeyDown());
    EXPECT_EQ(touchesOf(input), (std::vector<Seen>{{0, P::Began}}));
    input.beginFrame();
    EXPECT_TRUE(input.backKeyDown());
    EXPECT_EQ(touchesOf(input), (std::vector<Seen>{{0, P::Stationary}}));
}

}  // namespace
}  // namespace engine
