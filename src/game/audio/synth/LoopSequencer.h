#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "game/audio/synth/Instrument.h"
#include "game/audio/synth/Signal.h"

namespace game::synth {

/// Writes a piece of music in bars of four beats, four steps (sixteenths) a beat, and renders
/// it to stereo. A part is either an instrument that plays notes or a percussion hit.
///
/// Rendered as a loop, every sound that rings past the last step (release tails, echoes) wraps
/// round into the first bars, exactly as it would when the loop repeats, so the loop joins up
/// without a seam.
///
/// The grid functions take one token per step, separated by spaces, with "|" between bars for
/// the reader (ignored): a note name ("C5", "F#3", "Bb2"), several joined by "+" for a chord,
/// "-" to hold the note before one more step, "." for a rest. A note may end with "^" (accent)
/// or "_" (soft). Where a grid marks bars with "|", every bar must hold exactly 16 steps.
/// Malformed grids throw std::invalid_argument naming the token or the bar.
class LoopSequencer {
public:
    LoopSequencer(double bpm, int bars);

    int steps() const { return steps_; }
    double stepSeconds() const { return stepSeconds_; }
    std::size_t loopFrames() const;

    /// A part that plays notes of `instrument`; returns its number. `pan` -1 left to +1 right;
    /// `echo` is the share sent to the ping-pong echo.
    int addInstrument(const Instrument& instrument, float gain, float pan, float echo = 0.0f);
    /// A part that plays the one-shot `hit` (mono or stereo).
    int addHit(Signal hit, float gain, float pan, float echo = 0.0f);
    /// Moves the filter of an instrument part slowly through the loop: brightness
    /// 1 + depth × cos(2π × step / steps), a sweep that itself loops.
    void setBrightnessCycle(int part, float depth);

    void note(int part, double step, double lengthSteps, float midi, float velocity);
    void hit(int part, double step, float velocity);

    /// Notes and chords from a grid starting at `firstStep`, moved by `transpose` semitones.
    void melody(int part, std::string_view grid, int firstStep = 0, int transpose = 0);
    /// A line relative to each bar's root: tokens are semitones above (or below) the root,
    /// "-" and "." as in melody. `roots` names one root per bar (a chord, notes joined by "+",
    /// moves as a whole); the grid is one bar, repeated for every root.
    void rootLine(int part, std::initializer_list<std::string_view> roots, std::string_view barGrid,
                  int firstStep = 0);
    /// Each chord (notes joined by "+") held for `stepsPerChord`, one after the other.
    void chords(int part, std::initializer_list<std::string_view> chords, int stepsPerChord,
                float velocity, int firstStep = 0);
    /// Broken chords: for each chord (notes joined by "+", one chord per `stepsPerChord`), plays
    /// the chord's notes in `order` (indices into the chord, lowest first; an index past the top
    /// goes an octave up), one every `stepsPerNote`, each held `gateSteps`.
    void arpeggio(int part, std::initializer_list<std::string_view> chords, int stepsPerChord,
                  std::string_view order, int stepsPerNote, double gateSteps, float velocity,
                  int firstStep = 0);
    /// Hits from a grid, one character per step: 'X' accent, 'x' normal, 'o' soft, '.' nothing
    /// (spaces and "|" ignored), played `times` times back to back from `firstStep`.
    void rhythm(int part, std::string_view grid, int firstStep = 0, int times = 1);

    /// Delays every odd step by `amount` of a step (0 straight, 0.33 a light shuffle).
    void setSwing(float amount) { swing_ = amount; }
    /// The ping-pong echo: `delaySteps` between repeats, each `feedback` times the one before.
    void setEcho(double delaySteps, float feedback);

    /// The whole loop, exactly `loopFrames()` long, tails wrapped round.
    Signal renderLoop() const;
    /// Played once, with the tails ringing out after the end.
    Signal renderOnce() const;

private:
    struct Part {
        bool isHit = false;
        Instrument instrument;
        Signal sample;
        float gain = 1.0f;
        float pan = 0.0f;
        float echo = 0.0f;
        float brightnessDepth = 0.0f;
    };
    struct Event {
        int part = 0;
        double step = 0.0;
        double lengthSteps = 0.0;
        float midi = 0.0f;
        float velocity = 1.0f;
    };

    Signal render(bool loop) const;
    std::size_t frameOf(double step) const;
    const Part& partAt(int part) const;

    double stepSeconds_;
    int steps_;
    float swing_ = 0.0f;
    double echoSteps_ = 3.0;
    float echoFeedback_ = 0.0f;
    std::vector<Part> parts_;
    std::vector<Event> events_;
};

}  // namespace game::synth
