#pragma once

#include "game/audio/synth/Signal.h"

namespace game::synth {

/// Largest absolute sample of either channel.
float peakOf(const Signal& signal);

/// Root mean square over the whole signal, both channels together.
float rmsOf(const Signal& signal);

/// The loudest RMS over any window of `windowSeconds` (the whole signal when it is shorter):
/// how loud a sound feels at its strongest moment, whatever its length.
float loudestWindowRms(const Signal& signal, double windowSeconds);

void scale(Signal& signal, float gain);

/// Leaves samples below `knee` alone and bends larger ones smoothly so that none reaches
/// `ceiling`. Acts sample by sample, so a seamless loop stays seamless.
void softLimit(Signal& signal, float knee, float ceiling);

/// Subtracts each channel's mean (a constant, so loops stay seamless).
void removeMean(Signal& signal);

/// Takes slow drift and DC off a one-shot sound (a 20 Hz high pass).
void blockDc(Signal& signal);

/// Linear fade in over `inSeconds` and out over `outSeconds`, so a one-shot starts and ends
/// at silence without a click.
void fadeEdges(Signal& signal, double inSeconds, double outSeconds);

/// Cuts a one-shot to at most `seconds`, fading its last `fadeSeconds` out so that a long ring
/// ends smoothly.
void fit(Signal& signal, double seconds, double fadeSeconds);

/// Drops the trailing frames quieter than `threshold` on every channel (a release tail's
/// inaudible end).
void trimSilentTail(Signal& signal, float threshold);

}  // namespace game::synth
