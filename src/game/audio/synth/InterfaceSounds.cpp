// Interface and game-flow sounds: buttons, coins, the summon slot machine, quests, the end of a
// wave and of a battle.

#include <cmath>

#include "game/audio/synth/Drums.h"
#include "game/audio/synth/Envelope.h"
#include "game/audio/synth/Filter.h"
#include "game/audio/synth/Instrument.h"
#include "game/audio/synth/Level.h"
#include "game/audio/synth/Noise.h"
#include "game/audio/synth/Pitch.h"
#include "game/audio/synth/Recipe.h"
#include "game/audio/synth/Tones.h"

namespace game::synth {

namespace {

float hzOf(const char* name) {
    return noteHz(static_cast<float>(midiOf(name)));
}

// A bright plucked lead for jingles: a square through a closing filter.
Instrument pluck() {
    // Spread stays off here, as in the other instruments below, so their notes are mono like the
    // signals they are mixed into.
    Instrument lead;
    lead.wave = Wave::Pulse;
    lead.pulseWidth = 0.3f;
    lead.amp = {0.002f, 0.12f, 0.25f, 0.08f};
    // The cutoff opens at 1500 + 5000 = 6500 Hz and closes towards 1500; after one time constant
    // of 80 ms it is near 3340 Hz, before velocity scales it.
    lead.cutoffHz = 1500.0f;
    lead.cutoffPeakHz = 5000.0f;
    lead.cutoffDecay = 0.08f;
    lead.octaveUp = 0.2f;
    return lead;
}

// A glassy electric bell (phase modulation).
Instrument glassBell() {
    Instrument bellVoice;
    // A ratio that is not a whole number puts the sidebands off the harmonic series, which is what
    // makes the tone ring like a bell.
    bellVoice.fmRatio = 3.5f;
    bellVoice.fmIndex = 1.4f;
    bellVoice.fmDecay = 0.15f;
    // With sustain at 0 the note dies away even while held. Releasing it early moves it from the
    // 0.35 s fall to the quicker 0.25 s one.
    bellVoice.amp = {0.001f, 0.35f, 0.0f, 0.25f};
    return bellVoice;
}

// A sine body with a much shorter burst of high-passed noise on its front. The oscillator, noise
// and filter keep state between samples, so the lambda has to be run once per sample in time
// order. There is no closing fit here, so callers choose a length of several body decays: 45 ms
// against 7 ms leaves about 0.2 percent at the cut.
Signal buttonTick(float hz, float bodyDecay, double seconds, float snap, std::uint32_t seed) {
    Oscillator tone(Wave::Sine);
    Noise noise(seed);
    OnePole air(hz * 2.0f);
    return renderMono(seconds, [&](float t) {
        // The pitch starts 30 percent high and settles within a few milliseconds: 2300 Hz begins
        // at 2990 Hz and is near 2554 Hz after 4 ms.
        const float pitch = hz * (1.0f + 0.3f * fall(t, 0.004f));
        const float body = tone.next(pitch) * fall(t, bodyDecay);
        const float tick = snap * air.highpass(noise.next()) * fall(t, 0.0012f);
        // Starting from zero over 0.4 ms keeps the first sample from being a step.
        return (body + tick) * rise(t, 0.0f, 0.0004f);
    });
}

Signal buttonClick() {
    return buttonTick(2300.0f, 0.007f, 0.045, 0.5f, 11);
}

Signal buttonClickLow() {
    return buttonTick(900.0f, 0.012f, 0.07, 0.3f, 12);
}

// Two quick notes over a breath of noise that follows their direction.
Signal twoNoteWhoosh(float firstHz, float secondHz, float noiseFrom, float noiseTo,
                     std::uint32_t seed) {
    const double length = 0.26;
    Signal out = Signal::mono(framesFor(length));
    Instrument voice;
    voice.wave = Wave::Triangle;
    voice.amp = {0.004f, 0.05f, 0.3f, 0.05f};
    voice.octaveUp = 0.25f;
    mixAtSeconds(out, renderNote(voice, firstHz, 0.06, 0.9f), 0.0, 0.6f);
    // The first note is released at 60 ms, so it is already fading when this one enters at 75 ms.
    // This one's release would run on to about 0.4 s, past the 0.26 s length, so fit comes last,
    // once all layers are in.
    mixAtSeconds(out, renderNote(voice, secondHz, 0.07, 0.9f), 0.075, 0.6f);
    mixAtSeconds(out, whoosh(noiseFrom, noiseTo, 1.3f, 0.07f, 0.05f, length, seed), 0.0, 0.8f);
    fit(out, length, 0.08);
    return out;
}

Signal buttonOpen() {
    return twoNoteWhoosh(hzOf("E5"), hzOf("B5"), 700.0f, 4500.0f, 21);
}

Signal buttonClose() {
    // Mirrors buttonOpen: the same two notes and noise band in reverse, with another seed so that
    // the noise differs.
    return twoNoteWhoosh(hzOf("B5"), hzOf("E5"), 4500.0f, 700.0f, 22);
}

Signal diamondToGold() {
    const double length = 0.75;
    Signal out = Signal::mono(framesFor(length));
    mixAtSeconds(out, bell(hzOf("B5"), 0.05f, 0.8f, 0.12), 0.0, 0.7f);
    mixAtSeconds(out, bell(hzOf("E6"), 0.22f, 0.8f, 0.7), 0.075, 0.8f);
    // The jingle: little coins settling after the main ring.
    Noise scatter(31);
    // The noise generator serves as a source of random numbers. Its seed is fixed and each coin
    // draws its pitch first and its delay second, so the scatter repeats exactly on every run;
    // adding or reordering draws changes all later coins. The gain falls from 0.25 for the first
    // coin to 0.25 × 0.4 = 0.10 for the sixth.
    for (int i = 0; i < 6; ++i) {
        const float hz = scatter.between(3200.0f, 6200.0f);
        mixAtSeconds(out, bell(hz, 0.03f, 0.4f, 0.2), 0.12 + 0.06 * i + 0.02 * scatter.unit(),
                     0.25f * (1.0f - 0.12f * static_cast<float>(i)));
    }
    fit(out, length, 0.2);
    return out;
}

Signal spawnSound() {
    const double length = 0.9;
    Signal out = Signal::mono(framesFor(length));
    // A glissando rising under a run of high sparkles.
    Oscillator sweep(Wave::Sine);
    mixAtSeconds(out,
                 renderMono(length,
                            [&](float t) {
                                // Climbs 1.6 octaves in 0.6 s, from 500 to about 1516 Hz, and
                                // keeps climbing at that rate to the end.
                                const float hz = 500.0f * std::exp2(1.6f * t / 0.6f);
                                // A linear rise over 0.25 s times a fall with the same time
                                // constant peaks at 0.25 s, at about 0.37 of full level.
                                return sweep.next(hz) * rise(t, 0.0f, 0.25f) * fall(t, 0.25f);
                            }),
                 0.0, 0.25f);
    const char* run[] = {"C6", "D6", "E6", "G6", "A6", "C7", "D7", "E7", "G7", "A7"};
    // The bells start 40 ms apart, the last at 0.36 s. The count is written out by hand and has to
    // match the run above.
    for (int i = 0; i < 10; ++i) {
        mixAtSeconds(out, bell(hzOf(run[i]), 0.08f, 0.3f, 0.4), 0.04 * i, 0.35f);
    }
    mixAtSeconds(out, whoosh(3000.0f, 9000.0f, 0.9f, 0.3f, 0.15f, length, 41), 0.0, 0.35f);
    return out;
}

Signal slotSound() {
    Signal click = woodTick(2000.0f, 0.008f, 51);
    Noise noise(52);
    StateVariableFilter ratchet(3400.0f, 5.0f);
    // Noise through a narrow, ringing band. Its 4 ms fall is practically silent by 30 ms, and it
    // is mixed in 1.5 ms after the wooden click, so the whole ends within the 50 ms signal without
    // a fit.
    Signal pawl = renderMono(
        0.03, [&](float t) { return 2.0f * ratchet.bandpass(noise.next()) * fall(t, 0.004f); });
    Signal out = Signal::mono(framesFor(0.05));
    mixAtSeconds(out, click, 0.0, 0.8f);
    mixAtSeconds(out, pawl, 0.0015, 0.6f);
    return out;
}

Signal slotLegendary() {
    const double length = 2.0;
    Signal out = Signal::mono(framesFor(length));
    const Instrument lead = pluck();
    const char* run[] = {"C5", "E5", "G5", "C6", "E6", "G6", "C7"};
    // Each note is held for 80 ms but the next comes after 55 ms, so the run is slurred. The last
    // starts at 0.33 s, just ahead of the first chord at 0.42 s.
    for (int i = 0; i < 7; ++i) {
        mixAtSeconds(out, renderNote(lead, hzOf(run[i]), 0.08, 0.9f), 0.055 * i, 0.45f);
        mixAtSeconds(out, bell(hzOf(run[i]), 0.12f, 0.5f, 0.5), 0.055 * i, 0.2f);
    }
    // A rising cadence to the home chord: the sting everyone learns to hope for.
    Instrument brass;
    brass.wave = Wave::Saw;
    brass.unison = 3;
    brass.detuneCents = 14.0f;
    brass.amp = {0.01f, 0.2f, 0.7f, 0.25f};
    brass.cutoffHz = 1200.0f;
    brass.cutoffPeakHz = 3500.0f;
    brass.cutoffDecay = 0.15f;
    const char* stabs[3][3] = {{"Ab4", "C5", "Eb5"}, {"Bb4", "D5", "F5"}, {"C5", "E5", "G5"}};
    const double times[3] = {0.42, 0.56, 0.70};
    const double gates[3] = {0.1, 0.1, 0.75};
    // The tables are read by the same index. The first two chords are short, 0.1 s held in a 0.14
    // s step; the third is held to 1.45 s and its release would last about 1.4 s more, so the
    // closing fit has to bring it back to 2 s.
    for (int chord = 0; chord < 3; ++chord) {
        for (const char* note : stabs[chord]) {
            mixAtSeconds(out, renderNote(brass, hzOf(note), gates[chord], 0.9f), times[chord],
                         0.22f);
        }
    }
    // The bell and cymbal share the start time of the last chord, so these three have to move
    // together.
    mixAtSeconds(out, bell(hzOf("C7"), 0.4f, 0.6f, 1.2), 0.70, 0.3f);
    mixAtSeconds(out, cymbal(0.5f, 61), 0.70, 0.25f);
    fit(out, length, 0.6);
    return out;
}

Signal upgradeClass() {
    const double length = 1.0;
    Signal out = Signal::mono(framesFor(length));
    // Two tones meet in the middle: the heroes merge.
    Oscillator low(Wave::Triangle);
    Oscillator high(Wave::Triangle);
    mixAtSeconds(out,
                 renderMono(0.3,
                            [&](float t) {
                                // Both tones approach 784 Hz exponentially: after 70 ms they are
                                // near 643 and 1084 Hz, and by 0.3 s about 779 and 795 Hz. 784 Hz
                                // is G5, the first note of the chime.
                                const float meet = 1.0f - fall(t, 0.07f);
                                const float a = 400.0f + (784.0f - 400.0f) * meet;
                                const float b = 1600.0f + (784.0f - 1600.0f) * meet;
                                // The fade from 0.22 to 0.3 s overlaps the chime's entry at 0.25
                                // s, so the merged tone hands over to the bell without a gap.
                                const float shape =
                                    rise(t, 0.0f, 0.05f) * (1.0f - rise(t, 0.22f, 0.3f));
                                return 0.5f * (low.next(a) + high.next(b)) * shape;
                            }),
                 0.0, 0.5f);
    const char* chime[] = {"G5", "C6", "E6", "G6"};
    for (int i = 0; i < 4; ++i) {
        mixAtSeconds(out, bell(hzOf(chime[i]), 0.18f, 0.6f, 0.7), 0.25 + 0.075 * i, 0.45f);
    }
    fit(out, length, 0.3);
    return out;
}

Signal upgrade() {
    const double length = 0.75;
    Oscillator wave(Wave::Pulse, 0.0f, 0.35f);
    Oscillator octave(Wave::Sine);
    StateVariableFilter filter(800.0f, 1.5f);
    int counter = 0;
    Signal out = renderMono(length, [&](float t) {
        // The climb is capped, so the pitch rises two octaves from 220 to 880 Hz in half a second
        // and then holds while the sound fades.
        const float climb = std::min(t / 0.5f, 1.0f);
        const float hz =
            220.0f * std::exp2(2.0f * climb) * (1.0f + 0.025f * sineOfPhase(16.0f * t));
        // The cutoff follows the climb in steps of 16 samples, which saves working out the
        // coefficients for each one. The counter is tested before it is increased, so the first
        // sample already gets the moving cutoff.
        if (counter++ % 16 == 0) {
            filter.set(700.0f + 6000.0f * climb, 2.0f);
        }
        const float body = filter.lowpass(wave.next(hz) + 0.4f * octave.next(2.0f * hz));
        // The fade reaches zero at 0.75 s, exactly the length, so this body needs no fit. Changing
        // the length means changing these times too.
        return body * rise(t, 0.0f, 0.01f) * (1.0f - rise(t, 0.45f, 0.75f));
    });
    mixAtSeconds(out, bell(880.0f * 2.0f, 0.12f, 0.5f, 0.3), 0.45, 0.35f);
    return out;
}

Signal questSpawnBoss() {
    const double length = 2.3;
    Signal out = Signal::mono(framesFor(length));
    Instrument horn;
    horn.wave = Wave::Saw;
    horn.unison = 3;
    horn.detuneCents = 16.0f;
    // The slow 0.25 s attack leaves the drum at time 0 to mark the start.
    horn.amp = {0.25f, 0.5f, 0.8f, 0.35f};
    horn.cutoffHz = 450.0f;
    horn.cutoffPeakHz = 1600.0f;
    horn.cutoffDecay = 0.7f;
    // Each blast starts 1.2 semitones flat and slides up to pitch in 0.12 s.
    horn.scoopCents = 120.0f;
    horn.scoopTime = 0.12f;
    horn.vibratoHz = 4.5f;
    horn.vibratoCents = 10.0f;
    horn.vibratoDelay = 0.6f;
    horn.sub = 0.5f;
    horn.drive = 0.6f;
    mixAtSeconds(out, renderNote(horn, hzOf("A2"), 1.2, 1.0f), 0.05, 0.6f);
    mixAtSeconds(out, renderNote(horn, hzOf("E3"), 1.1, 0.7f), 0.1, 0.35f);
    // Enters at 1.25 s, the moment the A2 is released (0.05 + 1.2), a semitone above it, so the
    // two grind against each other while the A2 dies away.
    mixAtSeconds(out, renderNote(horn, hzOf("Bb2"), 0.35, 0.8f), 1.25, 0.3f);
    mixAtSeconds(out, tom(55.0f, 0.4f, 71), 0.0, 0.8f);
    fit(out, length, 0.5);
    return out;
}

Signal questReady() {
    Signal out = Signal::mono(framesFor(0.6));
    const Instrument ping = glassBell();
    // The bell voice has no sustain, so the short hold only decides when the faster release takes
    // over. Either ping would ring for over a second, hence the fit to 0.6 s.
    mixAtSeconds(out, renderNote(ping, hzOf("C6"), 0.05, 0.9f), 0.0, 0.5f);
    mixAtSeconds(out, renderNote(ping, hzOf("G6"), 0.1, 1.0f), 0.08, 0.6f);
    fit(out, 0.6, 0.25);
    return out;
}

Signal winWave() {
    Signal out = Signal::mono(framesFor(1.05));
    const Instrument lead = pluck();
    Instrument harmony;
    harmony.wave = Wave::Triangle;
    harmony.amp = {0.003f, 0.15f, 0.3f, 0.1f};
    const char* phrase[] = {"G5", "A5", "B5", "D6", "G6"};
    const char* under[] = {"D5", "E5", "G5", "B5", "D6"};
    const double times[] = {0.0, 0.08, 0.16, 0.24, 0.36};
    // Melody, harmony and times share one index. The first four notes are held for 60 ms in 80 ms
    // steps, so they stay separate; the fifth comes after a longer gap of 120 ms and is held for
    // 0.35 s.
    for (int i = 0; i < 5; ++i) {
        const double gate = i == 4 ? 0.35 : 0.06;
        mixAtSeconds(out, renderNote(lead, hzOf(phrase[i]), gate, 0.9f), times[i], 0.45f);
        mixAtSeconds(out, renderNote(harmony, hzOf(under[i]), gate, 0.8f), times[i], 0.3f);
    }
    mixAtSeconds(out, bell(hzOf("G6"), 0.25f, 0.5f, 0.6), 0.36, 0.2f);
    fit(out, 1.05, 0.3);
    return out;
}

Signal enemyDeath() {
    Oscillator tone(Wave::Sine);
    Noise noise(81);
    OnePole puff(1800.0f);
    return renderMono(0.11, [&](float t) {
        // A drop from 920 Hz towards 170 Hz, near 446 Hz after 12 ms. The noise fades three times
        // as fast as the tone, so it colours only the start.
        const float hz = 170.0f + 750.0f * fall(t, 0.012f);
        const float body = tone.next(hz) * fall(t, 0.03f);
        const float air = 0.35f * puff.lowpass(noise.next()) * fall(t, 0.01f);
        return (body + air) * rise(t, 0.0f, 0.0008f);
    });
}

Signal lostLife() {
    Oscillator a(Wave::Square);
    Oscillator b(Wave::Saw);
    StateVariableFilter filter(1400.0f, 1.2f);
    return renderMono(0.55, [&](float t) {
        const bool second = t >= 0.26f;
        // Time restarts for the second buzz, so both use one gate: open from 0 to 0.22 s, then
        // silent. That leaves a gap of 40 ms before 0.26 s, which hides the jump in pitch.
        const float local = second ? t - 0.26f : t;
        const float gate = rise(local, 0.0f, 0.01f) * (1.0f - rise(local, 0.19f, 0.22f));
        // Each buzz sags by 4 percent over its 0.22 s: 155 to 148.8 Hz, then 140 to 134.4 Hz.
        const float hz = (second ? 140.0f : 155.0f) * (1.0f - 0.04f * local / 0.22f);
        // The saw runs 1.2 percent sharp of the square, which gives a rough beat of about 2 Hz.
        // The gate comes after the filter, so the filter's ringing is silenced too.
        return filter.lowpass(0.6f * a.next(hz) + 0.5f * b.next(hz * 1.012f)) * gate;
    });
}

Signal gameOver() {
    const double length = 2.9;
    Signal out = Signal::mono(framesFor(length));
    Instrument trombone;
    trombone.wave = Wave::Saw;
    trombone.unison = 2;
    trombone.detuneCents = 8.0f;
    trombone.amp = {0.04f, 0.3f, 0.75f, 0.3f};
    trombone.cutoffHz = 500.0f;
    trombone.cutoffPeakHz = 1400.0f;
    trombone.cutoffDecay = 0.2f;
    trombone.scoopCents = 60.0f;
    trombone.scoopTime = 0.03f;
    const char* line[] = {"Bb4", "A4", "Ab4"};
    for (int i = 0; i < 3; ++i) {
        mixAtSeconds(out, renderNote(trombone, hzOf(line[i]), 0.36, 0.85f), 0.45 * i, 0.5f);
    }
    // The last note sags and wavers.
    Instrument last = trombone;
    last.vibratoHz = 5.0f;
    last.vibratoCents = 30.0f;
    last.vibratoDelay = 0.5f;
    last.amp.release = 0.4f;
    // Starts at 3 × 0.45 = 1.35 s, keeping the beat of the line above. The factor 0.99 makes it
    // about 17 cents flat.
    mixAtSeconds(out, renderNote(last, hzOf("G4") * 0.99f, 1.0, 0.9f), 1.35, 0.5f);
    Instrument pad;
    pad.wave = Wave::Triangle;
    pad.amp = {0.3f, 0.5f, 0.7f, 0.4f};
    // C, Eb and G put a C minor chord under the last note and start with it.
    for (const char* note : {"C3", "Eb3", "G3"}) {
        mixAtSeconds(out, renderNote(pad, hzOf(note), 0.9, 0.7f), 1.35, 0.25f);
    }
    fit(out, length, 0.6);
    return out;
}

Signal ding() {
    Signal out = Signal::mono(framesFor(1.3));
    Instrument strike = glassBell();
    strike.fmIndex = 2.0f;
    strike.fmDecay = 0.2f;
    // Decay and release are equal and sustain is 0, so letting go after 50 ms does not change the
    // rate of the fall: the note rings as if still held.
    strike.amp = {0.001f, 0.5f, 0.0f, 0.5f};
    mixAtSeconds(out, renderNote(strike, hzOf("E6"), 0.05, 1.0f), 0.0, 0.6f);
    mixAtSeconds(out, bell(hzOf("E6"), 0.45f, 0.3f, 1.3), 0.0, 0.4f);
    fit(out, 1.3, 0.5);
    return out;
}

Signal suspense() {
    const double length = 2.5;
    Signal out = Signal::mono(framesFor(length));
    // Rendered once and mixed in for each stroke, so the strokes differ only in level and spacing.
    const Signal hit = snare(210.0f, 2500.0f, 0.05f, 0.75f, 91);
    // An accelerating, swelling roll.
    double time = 0.0;
    // Stopping 80 ms before the end leaves the last stroke room to sound.
    while (time < length - 0.08) {
        const float progress = static_cast<float>(time / length);
        mixAtSeconds(out, hit, time, 0.15f + 0.55f * progress * progress);
        // The rate grows from 12 strokes a second towards 34, so the gap shrinks from 83 ms to
        // about 30 ms. The divisor is never below 12, so time moves forward by a bounded step and
        // the loop ends.
        time += 1.0 / (12.0 + 22.0 * progress);
    }
    mixAtSeconds(out, whoosh(400.0f, 5000.0f, 1.0f, static_cast<float>(length), 0.1f, length, 92),
                 0.0, 0.5f);
    Oscillator low(Wave::Triangle);
    mixAtSeconds(out,
                 renderMono(length,
                            [&](float t) {
                                // Rises one octave, from 70 to 140 Hz, while its level grows over
                                // the same span, so it peaks together with the roll.
                                return low.next(70.0f * std::exp2(t / static_cast<float>(length))) *
                                       rise(t, 0.0f, static_cast<float>(length));
                            }),
                 0.0, 0.3f);
    return out;
}

// A legendary hero's fanfare: a brass-like rising call over a timpani roll, ending on a held
// major chord with a bell on top.
Signal summonFanfare() {
    const double length = 1.6;
    Signal out = Signal::mono(framesFor(length));
    Instrument brass;
    brass.wave = Wave::Saw;
    brass.unison = 2;
    brass.detuneCents = 7.0f;
    brass.amp = {0.02f, 0.2f, 0.7f, 0.25f};
    brass.cutoffHz = 900.0f;
    brass.cutoffPeakHz = 3200.0f;
    brass.cutoffDecay = 0.12f;
    const char* call[] = {"C5", "E5", "G5", "C6"};
    const double times[] = {0.0, 0.12, 0.24, 0.40};
    for (int i = 0; i < 4; ++i) {
        // The first three notes are short pickups; the C6 at 0.40 s is held for 0.8 s.
        const double gate = i == 3 ? 0.8 : 0.1;
        mixAtSeconds(out, renderNote(brass, hzOf(call[i]), gate, 0.9f), times[i], 0.35f);
    }
    // These join at the same time and for the same hold as the C6, but softer, filling in the C
    // major chord beneath it.
    for (const char* note : {"E5", "G5"}) {
        mixAtSeconds(out, renderNote(brass, hzOf(note), 0.8, 0.7f), 0.40, 0.2f);
    }
    const Signal roll = kick(110.0f, 70.0f, 0.04f, 0.18f, 0.1f);
    // Six strokes 45 ms apart, growing from 0.15 to 0.40. The last falls at 0.225 s, so the roll
    // leads into the held chord and does not cover it.
    for (int i = 0; i < 6; ++i) {
        mixAtSeconds(out, roll, 0.045 * i, 0.15f + 0.05f * static_cast<float>(i));
    }
    mixAtSeconds(out, bell(hzOf("C7"), 0.5f, 0.6f, 1.1), 0.40, 0.25f);
    fit(out, length, 0.4);
    return out;
}

// A super or legendary hero landing on its tile: a bright sweep up into a ringing chord.
Signal summonBurst() {
    const double length = 0.7;
    Signal out = Signal::mono(framesFor(length));
    mixAtSeconds(out, whoosh(600.0f, 7000.0f, 1.2f, 0.12f, 0.1f, 0.3, 57), 0.0, 0.5f);
    const Instrument ping = glassBell();
    for (const char* note : {"G5", "B5", "D6"}) {
        // The chord enters at 0.14 s, while the 0.3 s sweep is still sounding, so the sweep seems
        // to open into it.
        mixAtSeconds(out, renderNote(ping, hzOf(note), 0.1, 0.9f), 0.14, 0.3f);
    }
    fit(out, length, 0.25);
    return out;
}

// A boss wave's call: two low horn blasts over a drum hit and a dark swell.
Signal bossWave() {
    const double length = 1.5;
    Signal out = Signal::mono(framesFor(length));
    Instrument horn;
    horn.wave = Wave::Saw;
    horn.unison = 3;
    horn.detuneCents = 12.0f;
    horn.amp = {0.05f, 0.3f, 0.75f, 0.3f};
    horn.cutoffHz = 380.0f;
    horn.cutoffPeakHz = 1200.0f;
    horn.cutoffDecay = 0.25f;
    mixAtSeconds(out, renderNote(horn, hzOf("D3"), 0.25, 0.9f), 0.0, 0.45f);
    // The D3 is let go at 0.25 s but still has about 70 percent of its level when this lower blast
    // starts at 0.35 s, so the two blasts join up.
    mixAtSeconds(out, renderNote(horn, hzOf("A2"), 0.7, 0.9f), 0.35, 0.5f);
    const Signal drum = kick(90.0f, 45.0f, 0.05f, 0.35f, 0.2f);
    mixAtSeconds(out, drum, 0.0, 0.6f);
    // The drum is rendered once and placed at the start of each blast; the second stroke is a
    // little stronger, like its horn note.
    mixAtSeconds(out, drum, 0.35, 0.7f);
    mixAtSeconds(out, whoosh(150.0f, 900.0f, 0.8f, 0.8f, 0.4f, 1.2, 77), 0.2, 0.25f);
    fit(out, length, 0.4);
    return out;
}

}  // namespace

// Kept out of the recipe list below, since it stands in for names that have no sound of their own.
Signal neutralClick() {
    return buttonTick(1500.0f, 0.006f, 0.03, 0.3f, 1);
}

// Pairs each public name with its loudness class and the function that renders it; building the
// list renders nothing. A name here has to match the one used in the scene catalogues exactly, or
// that sound falls back to the neutral click. Cached clips are keyed by name, class, sample rate
// and synth version, so a change to the samples of any function above, even to a seed, needs a new
// SoundBank::kSynthVersion.
std::vector<Recipe> interfaceRecipes() {
    return {
        {"ButtonClick", Loudness::Click, buttonClick},
        {"ButtonClickLow", Loudness::Click, buttonClickLow},
        {"ButtonOpen", Loudness::Effect, buttonOpen},
        {"ButtonClose", Loudness::Effect, buttonClose},
        {"DiamondToGold", Loudness::Effect, diamondToGold},
        {"SpawnSound", Loudness::Effect, spawnSound},
        {"SlotSound", Loudness::Click, slotSound},
        {"SlotLegendary", Loudness::Strong, slotLegendary},
        {"UpgradeClass", Loudness::Effect, upgradeClass},
        {"Upgrade", Loudness::Effect, upgrade},
        {"QuestSpawnBoss", Loudness::Strong, questSpawnBoss},
        {"QuestReady", Loudness::Effect, questReady},
        {"WinWave", Loudness::Effect, winWave},
        {"EnemyDeath2", Loudness::Click, enemyDeath},
        {"LostLife", Loudness::Effect, lostLife},
        {"GameOver", Loudness::Effect, gameOver},
        {"Ding", Loudness::Effect, ding},
        {"Suspense", Loudness::Effect, suspense},
        {"SummonFanfare", Loudness::Strong, summonFanfare},
        {"SummonBurst", Loudness::Effect, summonBurst},
        {"BossWave", Loudness::Strong, bossWave},
    };
}

}  // namespace game::synth
