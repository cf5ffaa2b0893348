// The music: the title theme, the waiting music between waves, one loop per difficulty and the
// victory fanfare. Every loop is written on the step grid of LoopSequencer (sixteenths, "|"
// between bars).

#include <initializer_list>
#include <string_view>

#include "game/audio/synth/Drums.h"
#include "game/audio/synth/Level.h"
#include "game/audio/synth/LoopSequencer.h"
#include "game/audio/synth/MusicInstruments.h"
#include "game/audio/synth/Recipe.h"

namespace game::synth {

namespace {

// Title and tutorial: F major, warm and open, a hook you can hum.
Signal titleTheme() {
    // Eight bars of 16 steps make 128 steps. The parts below are written to fill exactly that:
    // eight bars of melody, eight chords of 16 steps, and 16-step rhythms played 8 times.
    LoopSequencer song(112.0, 8);
    song.setEcho(3.0, 0.3f);
    // The numbers returned by addInstrument() go to melody(), chords(), arpeggio() and rootLine(),
    // those from addHit() to rhythm(). Both are plain ints, so the compiler does not notice when
    // one is passed in place of the other.
    const int lead = song.addInstrument(voices::glassLead(), 0.55f, 0.1f, 0.35f);
    const int pad = song.addInstrument(voices::softPad(), 0.35f, 0.0f);
    const int mallets = song.addInstrument(voices::marimba(), 0.3f, -0.35f, 0.2f);
    const int bass = song.addInstrument(voices::roundBass(), 0.55f, 0.0f);
    // The synth:: is needed: the new variable is already in scope in its own initialiser, so a
    // bare kick(...) would name the int and not compile. The same holds for clap, shaker, snare
    // and hat.
    const int kick = song.addHit(synth::kick(120.0f, 48.0f, 0.03f, 0.18f, 0.3f), 0.6f, 0.0f);
    const int clap = song.addHit(synth::clap(0.09f, 301), 0.25f, 0.1f, 0.2f);
    const int shaker = song.addHit(synth::shaker(0.07f, 302), 0.12f, 0.4f);

    song.melody(lead,
                "A4 - C5 - F5 - - - E5 - F5 - G5 - - - | E5 - - - C5 - - - D5 - E5 - C5 - - - | "
                "D5 - F5 - A5 - - - G5 - F5 - E5 - D5 - | F5 - - - D5 - - - . . Bb4 - C5 - D5 - | "
                "A4 - C5 - F5 - - - E5 - F5 - A5 - - - | G5 - - - E5 - C5 - D5 - E5 - G5 - - - | "
                "F5 - D5 - Bb4 - D5 - C5 - D5 - F5 - E5 - | E5 - - - - - - - G4 - A4 - Bb4 - - -");
    // Pad and mallets read the same list, so their harmony cannot drift apart. The array behind
    // the list lives as long as this variable, which keeps it valid for both calls.
    const std::initializer_list<std::string_view> progression = {
        "F3+A3+C4", "E3+G3+C4", "D3+F3+A3",  "D3+F3+Bb3",
        "F3+A3+C4", "E3+G3+C4", "D3+F3+Bb3", "E3+G3+C4"};
    song.chords(pad, progression, 16, 0.7f);
    song.arpeggio(mallets, progression, 16, "0 1 2 3 4 3 2 1", 2, 1.5, 0.7f);
    // The roots are listed apart because the pad chords are partly inverted: bar two is E3+G3+C4,
    // whose lowest note is E, while the bass plays C2. In the pattern 7 and 12 are the fifth and
    // the octave, so over F2 (41) they give C3 (48) and F3 (53). A changed chord needs its root
    // changed here too.
    song.rootLine(bass, {"F2", "C2", "D2", "Bb1", "F2", "C2", "Bb1", "C2"},
                  "0 - - . 0 . 7 - 12 - - . 7 . 0 .");
    song.rhythm(kick, "X.....x.X.......", 0, 8);
    song.rhythm(clap, "....x.......x...", 0, 8);
    song.rhythm(shaker, "o.x.o.x.o.x.o.x.", 0, 8);
    return song.renderLoop();
}

// Between waves: D minor, slow, a clock ticking; the last chord hangs and leans back home.
Signal waitingMusic() {
    LoopSequencer song(84.0, 4);
    song.setEcho(3.0, 0.4f);
    const int bell = song.addInstrument(voices::glassLead(), 0.45f, 0.2f, 0.5f);
    const int pad = song.addInstrument(voices::softPad(), 0.4f, 0.0f);
    const int bass = song.addInstrument(voices::roundBass(), 0.45f, 0.0f);
    const int tick = song.addHit(synth::woodTick(2600.0f, 0.02f, 311), 0.14f, -0.3f, 0.3f);
    const int heart = song.addHit(synth::kick(90.0f, 45.0f, 0.03f, 0.15f, 0.05f), 0.35f, 0.0f);

    song.melody(bell,
                ". . . . A4 - - - . . . . D5 - - - | . . . . C5 - - - . . F5 - E5 - - - | "
                "D5 - - - - - - - . . . . Bb4 - A4 - | G4 - - - - - - - E4 - - - C#5 - - -");
    song.chords(pad, {"D3+F3+A3+E4", "Bb2+D3+F3+A3", "G2+Bb2+D3+F3"}, 16, 0.6f);
    // The three chords above fill steps 0 to 47, so this call starts at 48 and its two chords of 8
    // steps end the loop at 64. The D3 of the first falls to C#3 in the second, a semitone below
    // the D minor that the loop returns to. The melody reaches its C#5 at step 60, over that
    // second chord.
    song.chords(pad, {"A2+D3+E3+A3", "A2+C#3+E3+A3"}, 8, 0.6f, 48);
    // One root per bar: A1 stays under both halves of the last bar, since it is the root of both
    // chords there.
    song.rootLine(bass, {"D2", "Bb1", "G1", "A1"}, "0 - . 0 . . . . 0 - . 0 . . . .");
    song.rhythm(tick, "x.o.x.o.x.o.x.o.", 0, 4);
    song.rhythm(heart, "x..o............", 0, 4);
    return song.renderLoop();
}

// Easy: G major, quick and bouncy, plucks and mallets.
Signal easyMusic() {
    LoopSequencer song(132.0, 8);
    song.setSwing(0.12f);
    song.setEcho(3.0, 0.25f);
    const int lead = song.addInstrument(voices::pluck(), 0.5f, 0.15f, 0.3f);
    const int mallets = song.addInstrument(voices::marimba(), 0.35f, -0.3f);
    const int pad = song.addInstrument(voices::softPad(), 0.2f, 0.0f);
    const int bass = song.addInstrument(voices::roundBass(), 0.5f, 0.0f);
    const int kick = song.addHit(synth::kick(130.0f, 50.0f, 0.025f, 0.15f, 0.3f), 0.6f, 0.0f);
    const int clap = song.addHit(synth::clap(0.08f, 321), 0.3f, 0.0f, 0.15f);
    const int hat = song.addHit(synth::hat(0.03f, 322), 0.2f, 0.3f);

    song.melody(
        lead,
        "D5 . B4 . D5 . G5 - . . F#5 . G5 . A5 . | B5 - . . G5 . E5 . . . G5 . F#5 . E5 . | "
        "E5 . C5 . E5 . G5 - . . F#5 . E5 . D5 . | F#5 - . . A5 - . . F#5 . E5 . D5 - - . | "
        "D5 . B4 . D5 . G5 - . . F#5 . G5 . B5 . | D6 - . . B5 . F#5 . . . A5 . G5 . F#5 . | "
        "E5 . G5 . C6 - . . B5 . A5 . G5 . E5 . | F#5 - . . D5 . E5 . F#5 . A5 . D5 - . .");
    const std::initializer_list<std::string_view> progression = {
        "G3+B3+D4", "E3+G3+B3",  "C4+E4+G4", "D3+F#3+A3",
        "G3+B3+D4", "D3+F#3+B3", "C4+E4+G4", "D3+F#3+A3"};
    // Eight entries of two steps each fill the 16 steps of a chord.
    song.arpeggio(mallets, progression, 16, "0 1 2 1 3 2 1 2", 2, 1.0, 0.7f);
    song.chords(pad, progression, 16, 0.5f);
    // Bar six is D3+F#3+B3, a B minor chord with D at the bottom, so its root is B1 and not D2.
    // The lists have to be kept in step by hand.
    song.rootLine(bass, {"G2", "E2", "C2", "D2", "G2", "B1", "C2", "D2"},
                  "0 . 12 . 0 . 12 . 0 . 12 . 7 . 12 .");
    song.rhythm(kick, "X.......X.......", 0, 8);
    song.rhythm(clap, "....X.......X...", 0, 8);
    song.rhythm(hat, "..x...x...x...x.", 0, 8);
    return song.renderLoop();
}

// Hard: E minor, a march: galloping bass, brass, snare and toms.
Signal hardMusic() {
    LoopSequencer song(144.0, 8);
    song.setEcho(2.0, 0.2f);
    const int horn = song.addInstrument(voices::brass(), 0.5f, 0.1f, 0.2f);
    // The same voice is added a second time so that the stabs get their own level and place:
    // quieter than the horn and on the other side of the centre.
    const int stabs = song.addInstrument(voices::brass(), 0.22f, -0.25f);
    const int bass = song.addInstrument(voices::pickBass(), 0.55f, 0.0f);
    const int kick = song.addHit(synth::kick(110.0f, 45.0f, 0.03f, 0.14f, 0.5f), 0.6f, 0.0f);
    const int snare = song.addHit(synth::snare(190.0f, 2200.0f, 0.07f, 0.7f, 331), 0.4f, 0.05f);
    const int field = song.addHit(synth::snare(240.0f, 3500.0f, 0.035f, 0.85f, 332), 0.2f, -0.2f);
    const int toms = song.addHit(synth::tom(95.0f, 0.2f, 333), 0.5f, 0.2f);
    const int crash = song.addHit(synth::cymbal(0.6f, 334), 0.18f, 0.3f);
    const int hat = song.addHit(synth::hat(0.025f, 335), 0.12f, 0.35f);

    song.melody(horn,
                "B4 - - - - - E5 - G5 - - - F#5 - E5 - | E5 - - - - - - - . . G5 - E5 - C5 - | "
                "D5 - - - - - F#5 - A5 - - - G5 - F#5 - | E5 - - - - - - - B4 - - - . . . . | "
                "G5 - - - - - F#5 - E5 - - - B5 - - - | C6 - - - B5 - A5 - G5 - - - E5 - - - | "
                "A5 - - - G5 - E5 - C5 - - - E5 - A5 - | F#5 - - - - - - - D#5 - - - B4 - - -");
    // The roots here are whole chords. The pattern uses no offset but 0, so they sound as written,
    // at steps 0, 6 and 12 of each bar.
    song.rootLine(stabs,
                  {"E4+G4+B4", "E4+G4+C5", "D4+F#4+A4", "E4+G4+B4", "E4+G4+B4", "E4+G4+C5",
                   "E4+A4+C5", "D#4+F#4+B4"},
                  "0^ - . . . . 0 - . . . . 0 . . .");
    // The last two steps of a bar climb to the fifth and the octave: over B1 (35) that is F#2 (42)
    // and B2 (47), just before the loop starts again on E2.
    song.rootLine(bass, {"E2", "C2", "D2", "E2", "E2", "C2", "A1", "B1"},
                  "0^ . 0 0 0 . 0 0 0^ . 0 0 0 . 7 12");
    song.rhythm(kick, "X...X...X...X...", 0, 8);
    song.rhythm(snare, "....X..o....X.oo", 0, 8);
    song.rhythm(field, "o.oo....o.oo....", 0, 8);
    song.rhythm(hat, "x.x.x.x.x.x.x.x.", 0, 8);
    // Step 48 is the start of bar four and 112 that of bar eight. The strokes begin 8 steps into
    // the bar and run up to steps 63 and 127, so each fill leads straight into a crash, at 64 or,
    // after the loop joins, at 0.
    song.rhythm(toms, "........x.x.xxXX", 48);
    song.rhythm(toms, "........x.x.xxXX", 112);
    song.rhythm(crash, "X", 0);
    song.rhythm(crash, "X", 64);
    return song.renderLoop();
}

// Hell: C minor with a flat second, slow and heavy: driven bass, choir, half-time drums.
Signal hellMusic() {
    LoopSequencer song(76.0, 4);
    song.setEcho(3.0, 0.35f);
    const int choir = song.addInstrument(voices::darkChoir(), 0.45f, 0.0f);
    const int lead = song.addInstrument(voices::glassLead(), 0.35f, 0.2f, 0.45f);
    const int bass = song.addInstrument(voices::heavyBass(), 0.6f, 0.0f);
    const int toll = song.addInstrument(voices::marimba(), 0.3f, -0.2f, 0.4f);
    const int kick = song.addHit(synth::kick(80.0f, 35.0f, 0.04f, 0.3f, 0.6f), 0.75f, 0.0f);
    const int snare =
        song.addHit(synth::snare(150.0f, 1500.0f, 0.15f, 0.6f, 341), 0.45f, 0.0f, 0.25f);
    const int toms = song.addHit(synth::tom(70.0f, 0.3f, 342), 0.55f, -0.2f);
    const int hat = song.addHit(synth::hat(0.06f, 343), 0.08f, 0.3f);

    song.melody(lead,
                "G4 - - - Ab4 - - - G4 - - - - - - - | F4 - - - Ab4 - - - Db5 - - - C5 - - - | "
                "Eb5 - - - - - D5 - C5 - - - Ab4 - - - | G4 - - - - - - - B4 - - - D5 - F5 -");
    // The loop ends on G major, whose B2 lies a semitone below the C it returns to. The melody
    // adds D5 and F5 in that bar, which makes it a G seventh chord.
    song.chords(choir, {"C3+Eb3+G3", "Db3+F3+Ab3", "Ab2+C3+Eb3", "G2+B2+D3"}, 16, 0.7f);
    // The closing 1 is a semitone above the root. In bar one it turns C2 (36) into Db2 (37), which
    // is already the root of bar two.
    song.rootLine(bass, {"C2", "Db2", "Ab1", "G1"}, "0^ - - - - - 0 - 0 - - - 0 - 1 -");
    // Bar three tolls C3, the third of the A flat chord, and not its root, so this list is not a
    // copy of the bass roots.
    song.rootLine(toll, {"C3", "Db3", "C3", "G2"}, "0 - - - - - - - . . . . . . . .");
    song.rhythm(kick, "X.....X...x.....", 0, 4);
    // One stroke in the middle of the bar, at step 8, instead of steps 4 and 12, makes the beat
    // feel half as fast.
    song.rhythm(snare, "........X.......", 0, 4);
    song.rhythm(hat, "x...x...x...x...", 0, 4);
    // Only the last of the four bars has toms, from step 56 to the end of the loop.
    song.rhythm(toms, "........x.x.XxXX", 48);
    return song.renderLoop();
}

// Endless: A minor, a sequenced pattern whose filter breathes over the whole loop, four on
// the floor, off-beat bass.
Signal endlessMusic() {
    LoopSequencer song(124.0, 8);
    song.setEcho(3.0, 0.35f);
    const int arp = song.addInstrument(voices::arpSynth(), 0.45f, -0.15f, 0.35f);
    // Takes the number of an added instrument, so it has to come after addInstrument().
    song.setBrightnessCycle(arp, 0.6f);
    const int lead = song.addInstrument(voices::squareLead(), 0.3f, 0.2f, 0.4f);
    const int pad = song.addInstrument(voices::softPad(), 0.25f, 0.0f);
    const int bass = song.addInstrument(voices::pickBass(), 0.5f, 0.0f);
    const int kick = song.addHit(synth::kick(120.0f, 45.0f, 0.03f, 0.16f, 0.4f), 0.6f, 0.0f);
    const int clap = song.addHit(synth::clap(0.1f, 351), 0.22f, 0.0f, 0.2f);
    const int openHat = song.addHit(synth::hat(0.09f, 352), 0.14f, 0.3f);
    const int closedHat = song.addHit(synth::hat(0.02f, 353), 0.08f, -0.3f);

    // Eight entries of 16 steps, with each chord written twice, cover the same 128 steps as the
    // four 32-step chords of the pad. To change one harmony, change two entries here, one in the
    // pad and two in the bass roots.
    song.arpeggio(arp,
                  {"A3+C4+E4", "A3+C4+E4", "F3+A3+C4", "F3+A3+C4", "C4+E4+G4", "C4+E4+G4",
                   "G3+B3+D4", "G3+B3+D4"},
                  16, "0 1 2 3 4 2 1 3", 1, 0.8, 0.8f);
    song.melody(lead,
                "E5 - - - - - - - D5 - - - C5 - - - | B4 - - - - - - - - - - - . . . . | "
                "C5 - - - - - - - D5 - - - E5 - - - | A4 - - - - - - - - - - - . . . . | "
                "E5 - - - - - - - G5 - - - E5 - - - | D5 - - - - - - - - - - - . . C5 - | "
                "B4 - - - - - - - D5 - - - G5 - - - | D5 - - - - - - - - - - - E5 - - -");
    song.chords(pad, {"A2+E3+A3", "F2+C3+A3", "C3+G3+E4", "G2+D3+B3"}, 32, 0.5f);
    // The bass plays at steps 2, 6, 10 and 14 of a bar, between the kicks at 0, 4, 8 and 12 and
    // together with the open hat.
    song.rootLine(bass, {"A1", "A1", "F1", "F1", "C2", "C2", "G1", "G1"},
                  ". . 0 . . . 0 . . . 0 . . . 0 .");
    song.rhythm(kick, "X...X...X...X...", 0, 8);
    song.rhythm(clap, "....x.......x...", 0, 8);
    song.rhythm(openHat, "..x...x...x...x.", 0, 8);
    song.rhythm(closedHat, "x.o.x.o.x.o.x.o.", 0, 8);
    return song.renderLoop();
}

// Victory: a C major brass fanfare over timpani, ending on a held chord and a cymbal.
Signal victoryFanfare() {
    // Three bars, 48 steps. Horn, section, bass and timpani strike together at steps 6, 24 and 32,
    // so moving one of these accents means moving it in all four parts.
    LoopSequencer song(140.0, 3);
    const int horn = song.addInstrument(voices::brass(), 0.55f, 0.1f);
    const int section = song.addInstrument(voices::brass(), 0.25f, -0.2f);
    const int bass = song.addInstrument(voices::roundBass(), 0.5f, 0.0f);
    const int timpani = song.addHit(synth::tom(65.0f, 0.35f, 361), 0.6f, -0.1f);
    const int crash = song.addHit(synth::cymbal(1.0f, 362), 0.25f, 0.2f);

    song.melody(horn,
                "G4^ . G4 . G4 . C5^ - - - - - E5 - - - | G5^ - - - - - E5 - G5 - - - - - - - | "
                "C6^ - - - - - - - - - - - - - - -");
    song.melody(section,
                ". . . . . . C4+E4+G4 - - - - - C4+E4+G4 - - - | "
                "E4+G4+C5 - - - - - F4+A4+C5 - G4+B4+D5 - - - - - - - | "
                "C4+E4+G4+C5 - - - - - - - - - - - - - - -");
    // Written out as a melody because its rhythm differs from bar to bar, while rootLine() plays
    // one pattern over all its roots.
    song.melody(bass,
                ". . . . . . C2 - - - - - - - - - | . . . . . . . . G1 - - - - - - - | "
                "C2 - - - - - - - - - - - - - - -");
    song.rhythm(timpani, "x.x.x.X.........|X.......X.......|X.......xxxxXXXX");
    // Step 32 is the start of the third bar, where the held C major chord begins.
    song.rhythm(crash, "X", 32);
    // Rendered once and not as a loop, since the ending does not lead back to the start. Its
    // recipe below is marked Fanfare to match, while the others pair renderLoop() with Loop.
    Signal fanfare = song.renderOnce();
    fit(fanfare, 6.5, 1.5);
    return fanfare;
}

}  // namespace

std::vector<Recipe> musicRecipes() {
    // The table stores the functions without calling them, so building it renders nothing. The
    // names are views of string literals, which live for the whole program; a view of a temporary
    // string would dangle. A name that no longer matches its recipe gets the neutral click instead
    // of music.
    return {
        {"BGM", Loudness::Loop, titleTheme},
        {"waitingBGM", Loudness::Loop, waitingMusic},
        {"EasyBGM", Loudness::Loop, easyMusic},
        {"HardBGM", Loudness::Loop, hardMusic},
        {"HellBGM", Loudness::Loop, hellMusic},
        {"InfBGM", Loudness::Loop, endlessMusic},
        {"GameWin", Loudness::Fanfare, victoryFanfare},
    };
}

}  // namespace game::synth
