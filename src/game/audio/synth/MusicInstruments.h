#pragma once

#include "game/audio/synth/Instrument.h"

namespace game::synth::voices {

/// The instruments the music is played on.

/// Wide, slow saw strings for chords.
Instrument softPad();
/// A dark choir of many detuned saws, for the heavy music.
Instrument darkChoir();
/// A glassy electric-piano bell for melodies.
Instrument glassLead();
/// A short, bright square pluck.
Instrument pluck();
/// Soft wooden mallets for broken chords.
Instrument marimba();
/// A round bass: triangle over a sine an octave down.
Instrument roundBass();
/// A plucked synth bass whose filter snaps shut.
Instrument pickBass();
/// A heavy, driven bass.
Instrument heavyBass();
/// Brass: saws that swell and brighten, starting a little flat.
Instrument brass();
/// A resonant saw pluck for sequenced patterns.
Instrument arpSynth();
/// A mellow square lead with vibrato.
Instrument squareLead();

}  // namespace game::synth::voices
