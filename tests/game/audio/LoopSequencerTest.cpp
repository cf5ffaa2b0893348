// Writing music on the step grid and rendering it as a seamless loop.

#include "game/audio/synth/LoopSequencer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "game/audio/synth/Drums.h"

namespace game::synth {
namespace {

Instrument longPad() {
    Instrument pad;
    pad.wave = Wave::Saw;
    pad.unison = 2;
    pad.spread = true;
    pad.detuneCents = 12.0f;
    pad.cutoffHz = 1200.0f;
    pad.amp = {0.1f, 0.5f, 0.7f, 0.4f};
    return pad;
}

// What a loop should sound like once it has gone round for a while: every repeat of a single
// play-through laid over the others.
Signal folded(const Signal& once, std::size_t period) {
    Signal loop = Signal::stereo(period);
    for (std::size_t i = 0; i < once.frames(); ++i) {
        loop.left[i % period] += once.left[i];
        loop.right[i % period] += once.right[i];
    }
    return loop;
}

float largestDifference(const Signal& a, const Signal& b) {
    float largest = 0.0f;
    for (std::size_t i = 0; i < a.frames(); ++i) {
        largest = std::max(largest, std::fabs(a.left[i] - b.left[i]));
        largest = std::max(largest, std::fabs(a.right[i] - b.right[i]));
    }
    return largest;
}

// Two bars in which a pad, a hit and a melody all ring past the end.
LoopSequencer ringingPastTheEnd() {
    LoopSequencer song(120.0, 2);
    const int pad = song.addInstrument(longPad(), 0.5f, -0.3f);
    const int kick = song.addHit(synth::kick(100.0f, 40.0f, 0.03f, 0.2f, 0.3f), 0.7f, 0.2f);
    song.chords(pad, {"C3+E3+G3", "A2+C3+E3"}, 16, 0.8f);
    song.rhythm(kick, "X.......x.....xX", 0, 2);
    song.melody(pad, ". . . . . . . . . . . . . . G4 - | . . . . . . . . . . . . C5 - - -", 0, 0);
    return song;
}

TEST(LoopSequencerTest, TheLoopIsWhatRepeatingTheMusicSoundsLike) {
    const LoopSequencer song = ringingPastTheEnd();
    const Signal loop = song.renderLoop();
    ASSERT_EQ(loop.frames(), song.loopFrames());
    const Signal once = song.renderOnce();
    ASSERT_GT(once.frames(), loop.frames());  // tails really ring past the end
    EXPECT_LT(largestDifference(loop, folded(once, loop.frames())), 1e-5f);
}

TEST(LoopSequencerTest, EchoesWrapRoundTheLoopToo) {
    LoopSequencer song = ringingPastTheEnd();
    song.setEcho(3.0, 0.3f);
    const Signal loop = song.renderLoop();
    const Signal once = song.renderOnce();
    // The single play-through keeps six repeats of the echo; the loop keeps them all.
    EXPECT_LT(largestDifference(loop, folded(once, loop.frames())), 0.005f);
}

TEST(LoopSequencerTest, LengthFollowsTempoAndBars) {
    const LoopSequencer song(120.0, 4);  // 16 beats at 2 a second
    EXPECT_EQ(song.steps(), 64);
    EXPECT_DOUBLE_EQ(song.stepSeconds(), 0.125);
    EXPECT_EQ(song.loopFrames(), framesFor(8.0));
}

TEST(LoopSequencerTest, NotesStartOnTheirStep) {
    LoopSequencer song(120.0, 1);
    Instrument sine;
    sine.wave = Wave::Sine;
    const int part = song.addInstrument(sine, 1.0f, 0.0f);
    song.melody(part, ". . . . . E4 - . . . . . . . . .");
    const Signal out = song.renderOnce();
    std::size_t first = 0;
    while (first < out.frames() && out.left[first] == 0.0f) {
        ++first;
    }
    // Step 5 at an eighth of a second a step, give or take the first sample of the attack.
    EXPECT_NEAR(static_cast<double>(first), static_cast<double>(framesFor(5 * 0.125)), 2.0);
}

TEST(LoopSequencerTest, SwingDelaysOnlyTheOffSteps) {
    const auto firstSound = [](int step, float swing) {
        LoopSequencer song(120.0, 1);
        song.setSwing(swing);
        const int tick = song.addHit(woodTick(2000.0f, 0.01f, 1), 1.0f, 0.0f);
        song.hit(tick, step, 1.0f);
        const Signal out = song.renderOnce();
        std::size_t first = 0;
        while (first < out.frames() && out.left[first] == 0.0f) {
            ++first;
        }
        return first;
    };
    EXPECT_EQ(firstSound(4, 0.5f), firstSound(4, 0.0f));
    EXPECT_NEAR(static_cast<double>(firstSound(5, 0.5f)) - firstSound(5, 0.0f),
                static_cast<double>(framesFor(0.0625)), 2.0);
}

struct BadGridCase {
    const char* grid;
    const char* mentions;
};

TEST(LoopSequencerTest, MalformedMelodiesAreRefusedNamingTheFault) {
    const BadGridCase cases[] = {
        {"C4 - - - | D4 - -", "bar 1 has 4 steps"},
        {"H4 . . .", "\"H4\""},
        {"- C4 . .", "holds nothing"},
        {"C4 . - .", "holds nothing"},
        {"C4+Q2 . . .", "\"Q2\""},
    };
    for (const BadGridCase& c : cases) {
        LoopSequencer song(100.0, 1);
        const int part = song.addInstrument(longPad(), 1.0f, 0.0f);
        try {
            song.melody(part, c.grid);
            ADD_FAILURE() << "accepted " << c.grid;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.mentions), std::string::npos)
                << c.grid << ": " << error.what();
        }
    }
}

TEST(LoopSequencerTest, MalformedRhythmsAndLinesAreRefused) {
    LoopSequencer song(100.0, 1);
    const int drum = song.addHit(woodTick(1000.0f, 0.01f, 2), 1.0f, 0.0f);
    const int pad = song.addInstrument(longPad(), 1.0f, 0.0f);
    EXPECT_THROW(song.rhythm(drum, "x..z"), std::invalid_argument);
    EXPECT_THROW(song.rhythm(drum, "x...|x..."), std::invalid_argument);
    EXPECT_THROW(song.rootLine(pad, {"C2"}, "0 . seven ."), std::invalid_argument);
    EXPECT_THROW(song.arpeggio(pad, {"C3+E3"}, 16, "", 1, 1.0, 1.0f), std::invalid_argument);
    // Parts are what they were made as.
    EXPECT_THROW(song.hit(pad, 0, 1.0f), std::invalid_argument);
    EXPECT_THROW(song.note(drum, 0, 1, 60.0f, 1.0f), std::invalid_argument);
    EXPECT_THROW(song.note(7, 0, 1, 60.0f, 1.0f), std::invalid_argument);
}

TEST(LoopSequencerTest, RootLinesAndArpeggiosFollowTheChords) {
    // A root line of one sine note per bar: the loudest pitch follows the roots.
    LoopSequencer song(120.0, 2);
    Instrument sine;
    sine.wave = Wave::Sine;
    sine.amp = {0.005f, 0.1f, 1.0f, 0.01f};
    const int part = song.addInstrument(sine, 1.0f, 0.0f);
    song.rootLine(part, {"A2", "A3"}, "12 - - - - - - - - - - - - - - .");
    const Signal out = song.renderLoop();
    const auto crossings = [&](double from, double to) {
        int count = 0;
        for (std::size_t i = framesFor(from) + 1; i < framesFor(to); ++i) {
            count += out.left[i - 1] < 0.0f && out.left[i] >= 0.0f ? 1 : 0;
        }
        return count;
    };
    EXPECT_NEAR(crossings(0.5, 1.5), 220, 2);  // A3: A2 an octave up
    EXPECT_NEAR(crossings(2.5, 3.5), 440, 2);
}

TEST(LoopSequencerTest, TheBrightnessCycleOpensAndClosesTheFilter) {
    LoopSequencer song(120.0, 2);
    Instrument arp;
    arp.wave = Wave::Saw;
    arp.cutoffHz = 800.0f;
    arp.amp = {0.002f, 0.1f, 0.5f, 0.02f};
    const int part = song.addInstrument(arp, 1.0f, 0.0f);
    song.setBrightnessCycle(part, 0.8f);
    song.melody(part, "C4 - - - . . . . . . . . . . . . | C4 - - - . . . . . . . . . . . .");
    const Signal out = song.renderLoop();
    // The same note at the start of the loop (bright) and half-way (dark): the bright one
    // jumps more from sample to sample.
    const auto roughness = [&](double from) {
        double sum = 0.0;
        for (std::size_t i = framesFor(from) + 1; i < framesFor(from + 0.4); ++i) {
            sum += std::fabs(out.left[i] - out.left[i - 1]);
        }
        return sum;
    };
    EXPECT_GT(roughness(0.0), 1.5 * roughness(2.0));
}

}  // namespace
}  // namespace game::synth
