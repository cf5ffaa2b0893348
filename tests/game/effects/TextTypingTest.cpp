// The typewriter effects: what each variant shows frame by frame, at normal, double and stopped
// game speed, and how they start, stop and finish.
#include "game/effects/TextTyping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EffectScene.h"
#include "engine/core/Utf8.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

// Characters a typing effect shows `elapsed` seconds of game time after it began: the first at
// once, then one more after every `delay`.
size_t charactersShown(double elapsed, float delay, size_t length) {
    if (length == 0) {
        return 0;
    }
    // With a delay of 0.03 and 0.05 s elapsed, the second character is due at 0.03 and the third
    // at 0.06, so two are shown. The small tolerance matters where a step falls exactly on a
    // frame: 0.4f is slightly more than 0.4 as a double, and without it the character due at frame
    // 24 would be expected one frame late.
    size_t shown = 1;
    while (shown < length &&
           static_cast<double>(delay) * static_cast<double>(shown) <= elapsed + 1e-6) {
        ++shown;
    }
    return shown;
}

// Counts whole UTF-8 characters, not bytes, and gives the full text when asked for more characters
// than it has.
std::string prefix(const std::string& text, size_t characters) {
    std::string result;
    const std::vector<std::string_view> split = engine::splitUtf8(text);
    for (size_t i = 0; i < characters && i < split.size(); ++i) {
        result += split[i];
    }
    return result;
}

// Frames of 1/60 s until `seconds` of game time have passed at `timeScale`, rounded up.
int framesFor(double seconds, float timeScale) {
    // For example, 0.3 s at double speed is 9 frames. The small subtraction keeps a result such as
    // 9.0000000001 from being rounded up to 10. A time scale of zero would divide by zero, so
    // callers choose a fixed frame count for the stopped game.
    return static_cast<int>(std::ceil(seconds * 60.0 / timeScale - 1e-6));
}

// Base of the tutorial and fading fixtures as well. The text pointer is set while a scene is being
// built, so it refers to the scene loaded last.
class TextTypingTest : public test::EffectScene {
protected:
    engine::Text* text = nullptr;

    // One object with a text and the typing component `Effect`, built active.
    template <class Effect>
    Effect& typingObject(const std::string& initialText) {
        Effect* effect = nullptr;
        // The builder has run by the time load returns, so the captured pointers are set before
        // they are used.
        load([&](engine::Scene& s) {
            engine::Object& object = s.createObject("Typing");
            text = &object.addComponent<engine::Text>(initialText);
            effect = &object.addComponent<Effect>();
        });
        return *effect;
    }

    // Runs frame after frame, checking the text against the typing model each time.
    void expectTypingTimeline(const std::string& full, float delay, float timeScale,
                              int frameCount) {
        const size_t length = engine::splitUtf8(full).size();
        for (int n = 1; n <= frameCount; ++n) {
            frames(1);
            // Counts from the frame that showed the first character, so callers must have reached
            // that point before calling. At scale zero the elapsed time stays 0 and the model
            // expects one character throughout.
            const double elapsed = n * static_cast<double>(timeScale) / 60.0;
            ASSERT_EQ(text->text(), prefix(full, charactersShown(elapsed, delay, length)))
                << "frame " << n << " after the start, scale " << timeScale;
        }
    }
};

// Normal, double and stopped game speed.
constexpr float kSpeeds[] = {1.0f, 2.0f, 0.0f};

TEST_F(TextTypingTest, PlainVariantTypesThreeHundredthsApartFromTheFirstFrame) {
    for (const float scale : kSpeeds) {
        SCOPED_TRACE(scale);
        engine.setTimeScale(scale);
        typingObject<TextTypingEffect>("abcdefghij");
        EXPECT_EQ(text->text(), "abcdefghij") << "nothing happens before the first frame";
        frames(1);
        EXPECT_EQ(text->text(), "a");
        // Ten delays of 0.03 s are 18 frames at normal speed and 9 at double; five more show that
        // the full text stays put. The stopped game is watched for 300 frames, five seconds of
        // real time.
        const int frameCount = scale > 0.0f ? framesFor(10 * 0.03, scale) + 5 : 300;
        expectTypingTimeline("abcdefghij", 0.03f, scale, frameCount);
        if (scale > 0.0f) {
            EXPECT_EQ(text->text(), "abcdefghij");
        } else {
            EXPECT_EQ(text->text(), "a") << "a stopped game freezes the typing";
        }
    }
}

TEST_F(TextTypingTest, SlowVariantTypesFourTenthsApart) {
    for (const float scale : kSpeeds) {
        SCOPED_TRACE(scale);
        engine.setTimeScale(scale);
        typingObject<TextTypingEffectSlow>("abcd");
        frames(1);
        EXPECT_EQ(text->text(), "a");
        // 1.6 s gives 96 + 5 frames at normal speed and 48 + 5 at double.
        const int frameCount = scale > 0.0f ? framesFor(4 * 0.4, scale) + 5 : 300;
        expectTypingTimeline("abcd", 0.4f, scale, frameCount);
        EXPECT_EQ(text->text(), scale > 0.0f ? "abcd" : "a");
    }
}

TEST_F(TextTypingTest, TakesTheTextAsItIsAtTheFirstFrame) {
    typingObject<TextTypingEffect>("built");
    // Replaced after loading but before the first frame, which is when this variant reads the text
    // it will type.
    text->setText("changed");
    frames(1);
    EXPECT_EQ(text->text(), "c");
    frames(30);
    EXPECT_EQ(text->text(), "changed");
}

TEST_F(TextTypingTest, MultiByteCharactersTypeWholeOneAtATime) {
    struct Case {
        const char* text;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {"안녕하세요", {"안", "안녕", "안녕하", "안녕하세", "안녕하세요"}},
        {"a😀é", {"a", "a😀", "a😀é"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        typingObject<TextTypingEffect>(c.text);
        std::vector<std::string> seen;
        for (int n = 0; n < 30; ++n) {
            frames(1);
            // Records a step when the text changes, so the list holds each distinct text in order.
            // Characters of several bytes cut in the middle would appear here as extra, broken
            // steps.
            if (seen.empty() || seen.back() != text->text()) {
                seen.push_back(text->text());
            }
        }
        EXPECT_EQ(seen, c.steps);
    }
}

TEST_F(TextTypingTest, DeactivatingStopsTypingAndTheFirstFrameVariantsDoNotRestart) {
    typingObject<TextTypingEffect>("abcdef");
    frames(3);  // 0.033 s after the start: two characters
    ASSERT_EQ(text->text(), "ab");
    text->object().setActive(false);
    frames(60);
    EXPECT_EQ(text->text(), "ab");
    text->object().setActive(true);
    // One second would be ample for the four missing characters at 0.03 s each, so an unchanged
    // text shows that typing neither resumed nor began again.
    frames(60);
    EXPECT_EQ(text->text(), "ab");
}

// --- tutorial variant --------------------------------------------------------------------------

class TutorialTypingTest : public TextTypingTest {
protected:
    TextTypingEffectTutorial* typing = nullptr;
    engine::Object* next = nullptr;

    // The tutorial line starts hidden; the "next" marker is shown.
    void build(const std::string& line) {
        load([&](engine::Scene& s) {
            engine::Object& object = s.createObject("TutorialLine");
            text = &object.addComponent<engine::Text>(line);
            typing = &object.addComponent<TextTypingEffectTutorial>();
            next = &s.createObject("Next");
            typing->nextText = next;
            object.setActive(false);
        });
        frames(1);
        // The flag is static and carries over from scene to scene. Starting from true means that a
        // false after show() can only come from the typing having begun.
        TextTypingEffectTutorial::done = true;
    }
    // Activation runs the enable step at once, so the first character can be checked without
    // running a frame.
    void show() { text->object().setActive(true); }
};

TEST_F(TutorialTypingTest, TypesOnEnableHidesNextWhileTypingThenSetsDone) {
    for (const float scale : kSpeeds) {
        SCOPED_TRACE(scale);
        engine.setTimeScale(scale);
        build("abc");
        show();
        EXPECT_EQ(text->text(), "a");
        EXPECT_FALSE(TextTypingEffectTutorial::done);
        EXPECT_FALSE(next->activeSelf()) << "hidden while typing";

        // Typing takes three delays: one after each character.
        const int doneFrame = scale > 0.0f ? framesFor(3 * 0.03, scale) : 300;
        // Three delays make 0.09 s: 5.4 frames at normal speed, so done is due in frame 6 and the
        // loop checks frames 1 to 5. At double speed it is 2.7, so frame 3. In the stopped game
        // the loop covers 299 frames and no finish is expected.
        for (int n = 1; n < doneFrame; ++n) {
            frames(1);
            ASSERT_FALSE(TextTypingEffectTutorial::done) << "frame " << n;
            ASSERT_FALSE(next->activeSelf()) << "frame " << n;
            ASSERT_EQ(text->text(), prefix("abc", charactersShown(n * scale / 60.0, 0.03f, 3)));
        }
        if (scale > 0.0f) {
            frames(1);
            EXPECT_TRUE(TextTypingEffectTutorial::done);
            EXPECT_TRUE(next->activeSelf());
            EXPECT_EQ(text->text(), "abc");
        }
    }
}

TEST_F(TutorialTypingTest, EmptyTextIsDoneAtOnce) {
    build("");
    show();
    // No frame has run since show(), so an empty text has to finish within the enable step itself.
    EXPECT_TRUE(TextTypingEffectTutorial::done);
    EXPECT_TRUE(next->activeSelf());
    EXPECT_EQ(text->text(), "");
}

TEST_F(TutorialTypingTest, ReenablingMidwayRestartsWithWhateverTheTextHoldsThen) {
    struct Case {
        const char* replacement;  // null: leave the half-typed text
        const char* restartedWith;
    };
    // This variant takes its text anew on enabling. With a replacement it types "xyz"; without one
    // the half-typed "ab" has become the whole text and the rest of "abcdef" is lost.
    const Case cases[] = {{"xyz", "xyz"}, {nullptr, "ab"}};
    for (const Case& c : cases) {
        build("abcdef");
        show();
        frames(2);
        ASSERT_EQ(text->text(), "ab");
        text->object().setActive(false);
        if (c.replacement != nullptr) {
            text->setText(c.replacement);
        }
        show();
        EXPECT_EQ(text->text(), prefix(c.restartedWith, 1));
        EXPECT_FALSE(TextTypingEffectTutorial::done);
        EXPECT_FALSE(next->activeSelf());
        // Three characters need 0.09 s, 6 frames; two need 0.06 s, which is 3.6 and so 4 frames.
        frames(
            framesFor(0.03 * static_cast<double>(engine::splitUtf8(c.restartedWith).size()), 1.0f));
        EXPECT_EQ(text->text(), c.restartedWith);
        EXPECT_TRUE(TextTypingEffectTutorial::done);
        EXPECT_TRUE(next->activeSelf());
    }
}

// --- fading variant ----------------------------------------------------------------------------

class FadingTypingTest : public TextTypingTest {
protected:
    TextTypingEffectFading* typing = nullptr;
    engine::Object* banner = nullptr;

    // A hidden banner with the typing line under it, as the wave announcement is built.
    void build() {
        load([&](engine::Scene& s) {
            banner = &s.createObject("Banner");
            engine::Object& line = s.createObject("Line", banner);
            text = &line.addComponent<engine::Text>("placeholder");
            typing = &line.addComponent<TextTypingEffectFading>();
            // Hiding the parent keeps the line inactive too, so typing waits until the banner is
            // shown.
            banner->setActive(false);
        });
        frames(1);
    }
    void announce(const std::string& story, float timer) {
        // Story and timer must be set before the banner is activated, because activation starts
        // the typing and shows the first character at once.
        typing->story = story;
        typing->timer = timer;
        banner->setActive(true);
    }
};

TEST_F(FadingTypingTest, TypesTheStoryThenHidesItsParentAfterTheTimer) {
    for (const float scale : kSpeeds) {
        SCOPED_TRACE(scale);
        engine.setTimeScale(scale);
        build();
        announce("abc", 1.0f);
        EXPECT_EQ(text->text(), "a");
        // 0.06 s after each of three characters, then one second of holding.
        const int hideFrame = scale > 0.0f ? framesFor(3 * 0.06 + 1.0, scale) : 300;
        // The whole showing lasts 1.18 s: 70.8 frames at normal speed, so the banner goes in frame
        // 71, and 35.4 at double speed, so frame 36. Until then the finished text must stay
        // visible.
        for (int n = 1; n < hideFrame; ++n) {
            frames(1);
            ASSERT_TRUE(banner->activeSelf()) << "frame " << n;
            ASSERT_EQ(text->text(), prefix("abc", charactersShown(n * scale / 60.0, 0.06f, 3)));
        }
        if (scale > 0.0f) {
            frames(1);
            EXPECT_FALSE(banner->activeSelf());
            EXPECT_EQ(text->text(), "abc");
        }
    }
}

TEST_F(FadingTypingTest, EmptyStoryClearsTheTextAndHidesTheParentAfterTheTimer) {
    build();
    announce("", 0.5f);
    EXPECT_EQ(text->text(), "");
    // With nothing to type, the timer runs from the moment of showing: 0.5 s is 30 frames, so the
    // banner is still there after 29.
    frames(29);
    EXPECT_TRUE(banner->activeSelf());
    frames(1);
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_EQ(text->text(), "");
}

TEST_F(FadingTypingTest, EveryShowingTypesTheNewStoryFromTheStart) {
    build();
    announce("first", 0.2f);
    frames(2);
    banner->setActive(false);  // hidden midway: the old typing must not come back
    announce("xy", 0.2f);
    EXPECT_EQ(text->text(), "x");
    // Typing takes 0.12 s, 7.2 frames and so 8; holding takes 12 more. Together they make the 20
    // frames that the full 0.32 s rounds up to.
    frames(framesFor(2 * 0.06, 1.0f));
    EXPECT_EQ(text->text(), "xy");
    frames(framesFor(0.2, 1.0f));
    EXPECT_FALSE(banner->activeSelf());
}

}  // namespace
}  // namespace game
