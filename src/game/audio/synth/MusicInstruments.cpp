/*
 * Builds the settings of the voices the music is played with. Each function starts from a default
 * Instrument, or in one case from another voice, overwrites some fields and returns the result by
 * value, so the functions share no state. A field that a function does not set keeps the default
 * of Instrument, so a change to a default there also reaches the voices that leave it alone. The
 * music loops hand the results to addInstrument().
 */
#include "game/audio/synth/MusicInstruments.h"

namespace game::synth::voices {

Instrument softPad() {
    Instrument pad;
    pad.wave = Wave::Saw;
    pad.unison = 2;
    pad.detuneCents = 14.0f;
    pad.spread = true;
    pad.amp = {0.25f, 1.0f, 0.8f, 0.3f};
    pad.cutoffHz = 700.0f;
    pad.cutoffPerHz = 1.5f;
    pad.gain = 0.5f;
    pad.rateDivisor = 4;
    return pad;
}

Instrument darkChoir() {
    // The wave, the stereo spread and the gain of 0.5 come from softPad(), so changing them there
    // changes the choir too. The fields set below are the choir's own.
    Instrument choir = softPad();
    choir.unison = 4;
    choir.detuneCents = 24.0f;
    choir.amp = {0.5f, 1.5f, 0.85f, 0.4f};
    choir.cutoffHz = 450.0f;
    choir.cutoffPerHz = 1.0f;
    choir.vibratoHz = 4.0f;
    choir.vibratoCents = 6.0f;
    choir.vibratoDelay = 0.8f;
    choir.rateDivisor = 4;
    return choir;
}

Instrument glassLead() {
    // No wave is set here or in marimba(), so both depend on the default wave of Instrument.
    Instrument lead;
    lead.fmRatio = 2.0f;
    lead.fmIndex = 1.1f;
    lead.fmDecay = 0.25f;
    lead.amp = {0.003f, 0.5f, 0.35f, 0.2f};
    return lead;
}

Instrument pluck() {
    Instrument lead;
    lead.wave = Wave::Pulse;
    lead.pulseWidth = 0.3f;
    lead.amp = {0.002f, 0.15f, 0.3f, 0.08f};
    lead.cutoffHz = 1200.0f;
    lead.cutoffPeakHz = 4500.0f;
    lead.cutoffDecay = 0.09f;
    lead.gain = 0.8f;
    return lead;
}

Instrument marimba() {
    Instrument mallet;
    mallet.fmRatio = 4.0f;
    mallet.fmIndex = 0.9f;
    mallet.fmDecay = 0.02f;
    mallet.amp = {0.001f, 0.16f, 0.0f, 0.12f};
    mallet.rateDivisor = 2;
    return mallet;
}

Instrument roundBass() {
    Instrument bass;
    bass.wave = Wave::Triangle;
    bass.sub = 0.6f;
    bass.amp = {0.004f, 0.3f, 0.6f, 0.06f};
    bass.cutoffHz = 900.0f;
    bass.rateDivisor = 4;
    return bass;
}

Instrument pickBass() {
    Instrument bass;
    bass.wave = Wave::Saw;
    bass.sub = 0.5f;
    bass.amp = {0.002f, 0.2f, 0.5f, 0.05f};
    bass.cutoffHz = 280.0f;
    bass.cutoffPeakHz = 1400.0f;
    bass.cutoffDecay = 0.06f;
    bass.resonance = 1.2f;
    bass.gain = 0.8f;
    bass.rateDivisor = 4;
    return bass;
}

Instrument heavyBass() {
    Instrument bass;
    bass.wave = Wave::Saw;
    bass.unison = 2;
    bass.detuneCents = 10.0f;
    bass.sub = 0.8f;
    bass.amp = {0.005f, 0.4f, 0.7f, 0.1f};
    bass.cutoffHz = 260.0f;
    // The peak is about 2.7 times the cutoff, against 5 times in pickBass(), and its decay is 0.15
    // against 0.06.
    bass.cutoffPeakHz = 700.0f;
    bass.cutoffDecay = 0.15f;
    bass.drive = 1.5f;
    bass.gain = 0.8f;
    bass.rateDivisor = 2;
    return bass;
}

Instrument brass() {
    // Plays both the lead horn and the chords behind it in hardMusic() and victoryFanfare(), so a
    // change here is heard in both roles.
    Instrument horn;
    horn.wave = Wave::Saw;
    horn.unison = 2;
    horn.detuneCents = 10.0f;
    horn.amp = {0.03f, 0.3f, 0.75f, 0.12f};
    horn.cutoffHz = 600.0f;
    horn.cutoffPerHz = 1.0f;
    horn.cutoffPeakHz = 2200.0f;
    horn.cutoffDecay = 0.15f;
    // 50 cents is half a semitone: that far below 440 Hz is about 427.5 Hz.
    horn.scoopCents = 50.0f;
    horn.scoopTime = 0.03f;
    horn.vibratoHz = 5.5f;
    horn.vibratoCents = 8.0f;
    horn.vibratoDelay = 0.3f;
    horn.gain = 0.7f;
    horn.rateDivisor = 2;
    return horn;
}

Instrument arpSynth() {
    Instrument arp;
    arp.wave = Wave::Saw;
    arp.amp = {0.002f, 0.12f, 0.2f, 0.06f};
    arp.cutoffHz = 700.0f;
    arp.cutoffPeakHz = 2800.0f;
    arp.cutoffDecay = 0.07f;
    arp.resonance = 2.2f;
    arp.gain = 0.7f;
    arp.rateDivisor = 2;
    return arp;
}

Instrument squareLead() {
    Instrument lead;
    lead.wave = Wave::Square;
    lead.amp = {0.01f, 0.3f, 0.6f, 0.15f};
    lead.cutoffHz = 1800.0f;
    lead.cutoffPeakHz = 1500.0f;
    lead.cutoffDecay = 0.2f;
    lead.vibratoHz = 5.0f;
    lead.vibratoCents = 12.0f;
    lead.vibratoDelay = 0.35f;
    lead.gain = 0.6f;
    lead.rateDivisor = 2;
    return lead;
}

}  // namespace game::synth::voices
