/*
 * Collects timed note and hit events for numbered parts, then mixes them into one stereo signal.
 * The grid functions parse text into steps and feed note() or hit(), which check the part number,
 * so a part must be added before anything is written for it. Swing, echo and brightness are merely
 * stored and take effect at rendering, whatever the order of the calls. Rendering leaves the
 * events alone: it synthesizes each distinct note once, places it wherever it plays, gathers the
 * echo sends on a separate bus and adds their repeats last.
 */
#include "game/audio/synth/LoopSequencer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>

#include "game/audio/synth/Filter.h"
#include "game/audio/synth/Noise.h"
#include "game/audio/synth/Oscillator.h"
#include "game/audio/synth/Pitch.h"

namespace game::synth {

namespace {

// Sets both the length of the piece and the bar length that checkBars demands.
constexpr int kStepsPerBar = 16;
constexpr float kNormalVelocity = 0.8f;

// Throws unless every bar of a grid that marks its bars holds a whole bar of steps.
void checkBars(const std::vector<std::size_t>& barLengths, std::string_view grid) {
    // A single entry means the grid had no "|", so its length is free.
    if (barLengths.size() < 2) {
        return;
    }
    for (std::size_t bar = 0; bar < barLengths.size(); ++bar) {
        const bool last = bar + 1 == barLengths.size();
        // A closing "|" opens one last empty bar, which is accepted: 16 steps and a final "|" give
        // lengths 16 and 0. A leading "|" makes bar 1 empty and throws.
        if (barLengths[bar] != static_cast<std::size_t>(kStepsPerBar) &&
            !(last && barLengths[bar] == 0)) {
            throw std::invalid_argument("music grid bar " + std::to_string(bar + 1) + " has " +
                                        std::to_string(barLengths[bar]) + " steps, not " +
                                        std::to_string(kStepsPerBar) + ": \"" + std::string(grid) +
                                        "\"");
        }
    }
}

// Splits at spaces only, so a "|" counts as a bar line just when it stands alone. Holds and rests
// count as steps too. The tokens are views into `grid` and must not outlive its text.
std::vector<std::string_view> tokensOf(std::string_view grid) {
    std::vector<std::string_view> tokens;
    std::vector<std::size_t> barLengths{0};
    std::size_t at = 0;
    while (at < grid.size()) {
        while (at < grid.size() && grid[at] == ' ') {
            ++at;
        }
        std::size_t end = at;
        while (end < grid.size() && grid[end] != ' ') {
            ++end;
        }
        if (end > at) {
            const std::string_view token = grid.substr(at, end - at);
            if (token == "|") {
                barLengths.push_back(0);
            } else {
                tokens.push_back(token);
                ++barLengths.back();
            }
        }
        at = end;
    }
    checkBars(barLengths, grid);
    return tokens;
}

// A note token without its accent mark, and the velocity the mark asks for.
std::string_view velocityOf(std::string_view token, float& velocity) {
    // Set first, so an unmarked token overwrites whatever the caller had in `velocity`. One mark
    // at most is removed: "C5^" becomes "C5" at 1.0.
    velocity = kNormalVelocity;
    if (!token.empty() && token.back() == '^') {
        velocity = 1.0f;
        token.remove_suffix(1);
    } else if (!token.empty() && token.back() == '_') {
        velocity = 0.55f;
        token.remove_suffix(1);
    }
    return token;
}

std::vector<int> chordOf(std::string_view chord) {
    std::vector<int> notes;
    std::size_t at = 0;
    // The `<=` lets a trailing "+" or an empty chord reach midiOf as an empty name instead of
    // being passed over. For "C4+E4" the pieces start at 0 and 3, and `at` = 6 ends the loop.
    while (at <= chord.size()) {
        const std::size_t plus = std::min(chord.find('+', at), chord.size());
        notes.push_back(midiOf(chord.substr(at, plus - at)));
        at = plus + 1;
    }
    // Lowest first whatever the written order, because arpeggio() picks notes by index from the
    // bottom.
    std::sort(notes.begin(), notes.end());
    return notes;
}

int integerOf(std::string_view token) {
    int value = 0;
    const char* first = token.data();
    const char* last = token.data() + token.size();
    // std::from_chars accepts a minus sign but no plus, so "+7" has its sign skipped here.
    if (first != last && *first == '+') {
        ++first;
    }
    const auto [end, error] = std::from_chars(first, last, value);
    // Requires the whole token to be used: "7x" stops early, a lone "+" leaves no digits, and a
    // number too big for int reports an error.
    if (error != std::errc() || end != last || first == last) {
        throw std::invalid_argument("not a step token: \"" + std::string(token) + "\"");
    }
    return value;
}

// Low-passes both channels of a loop so that the filter's memory at the start is what the end of
// the loop leaves in it: the filter first runs over the loop's last moments (its memory is far
// shorter). The two channels run side by side, which lets their filters overlap in time.
void lowpassRound(Signal& loop, float cutoffHz) {
    OnePole left(cutoffHz);
    OnePole right(cutoffHz);
    const std::size_t frames = loop.frames();
    const std::size_t warmUp = std::min<std::size_t>(frames, 4096);
    // The outputs are dropped on purpose, as only the filters' memory matters. This must run
    // before the loop below overwrites the samples it reads.
    for (std::size_t i = frames - warmUp; i < frames; ++i) {
        left.lowpass(loop.left[i]);
        right.lowpass(loop.right[i]);
    }
    for (std::size_t i = 0; i < frames; ++i) {
        loop.left[i] = left.lowpass(loop.left[i]);
        loop.right[i] = right.lowpass(loop.right[i]);
    }
}

// Adds the ping-pong echo of `bus` to `mix`: each repeat crosses to the other side, `feedback`
// times the one before. Only the last `delay` frames of the echo line are kept, in a ring. Round a
// loop, repeats that would fall after the end land at the start: a first pass over the loop
// fills the ring with what the end of the loop leaves in it.
void addPingPong(Signal& mix, const Signal& bus, std::size_t delay, float feedback, bool loop) {
    const std::size_t frames = bus.frames();
    // A delay as long as the signal or longer gives no echo at all, even round a loop.
    if (delay == 0 || delay >= frames || feedback <= 0.0f) {
        return;
    }
    // The echo line (send plus all its repeats) `delay` frames ago, per side.
    std::vector<float> left(delay, 0.0f);
    std::vector<float> right(delay, 0.0f);
    const int passes = loop ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const bool last = pass + 1 == passes;
        std::size_t slot = 0;
        for (std::size_t n = 0; n < frames; ++n) {
            // Both repeats are read before either slot is overwritten, since each side needs the
            // other's old value. With feedback 0.5, a left send of 1 returns as 0.5 on the right
            // after one delay and 0.25 on the left after two.
            const float repeatLeft = feedback * right[slot];
            const float repeatRight = feedback * left[slot];
            left[slot] = bus.left[n] + repeatLeft;
            right[slot] = bus.right[n] + repeatRight;
            // When looping, the first pass just fills the ring; adding its repeats as well would
            // double them.
            if (last) {
                mix.left[n] += repeatLeft;
                mix.right[n] += repeatRight;
            }
            if (++slot == delay) {
                slot = 0;
            }
        }
        if (!loop) {
            return;
        }
        // The ring must line up with frame 0 again: rotate it so that its slot 0 holds the line
        // `delay` frames before the end... which is where the next pass starts reading.
        std::rotate(left.begin(), left.begin() + static_cast<std::ptrdiff_t>(frames % delay),
                    left.end());
        // With 10 frames and a delay of 4, the pass stops at slot 2, which holds frame 6. Rotating
        // by 10 % 4 = 2 moves it to slot 0, where the next pass reads it for frame 0.
        std::rotate(right.begin(), right.begin() + static_cast<std::ptrdiff_t>(frames % delay),
                    right.end());
    }
}

}  // namespace

// A step is a quarter of a beat: 120 bpm gives 0.125 s. Fewer than one bar counts as one.
LoopSequencer::LoopSequencer(double bpm, int bars)
    : stepSeconds_(60.0 / bpm / 4.0), steps_(std::max(1, bars) * kStepsPerBar) {}

std::size_t LoopSequencer::loopFrames() const {
    // Converts the total in one go, so rounding to frames does not build up from step to step.
    return framesFor(steps_ * stepSeconds_);
}

// The returned number is the index in `parts_`. Parts are only ever appended, so it stays valid.
int LoopSequencer::addInstrument(const Instrument& instrument, float gain, float pan, float echo) {
    Part part;
    part.instrument = instrument;
    part.gain = gain;
    part.pan = pan;
    part.echo = echo;
    parts_.push_back(std::move(part));
    return static_cast<int>(parts_.size()) - 1;
}

int LoopSequencer::addHit(Signal hit, float gain, float pan, float echo) {
    Part part;
    part.isHit = true;
    part.sample = std::move(hit);
    part.gain = gain;
    part.pan = pan;
    part.echo = echo;
    parts_.push_back(std::move(part));
    return static_cast<int>(parts_.size()) - 1;
}

const LoopSequencer::Part& LoopSequencer::partAt(int part) const {
    if (part < 0 || static_cast<std::size_t>(part) >= parts_.size()) {
        throw std::invalid_argument("no music part number " + std::to_string(part));
    }
    return parts_[static_cast<std::size_t>(part)];
}

void LoopSequencer::setBrightnessCycle(int part, float depth) {
    // Called for its range check alone, as it returns a const reference. A depth set on a hit part
    // has no effect, because rendering returns the hit's sample before looking at brightness.
    partAt(part);
    parts_[static_cast<std::size_t>(part)].brightnessDepth = depth;
}

void LoopSequencer::setEcho(double delaySteps, float feedback) {
    echoSteps_ = delaySteps;
    // The default of 0 mutes the echo, so a part's echo share is heard only once a positive
    // feedback is set.
    echoFeedback_ = feedback;
}

void LoopSequencer::note(int part, double step, double lengthSteps, float midi, float velocity) {
    // Checked as the event is queued, so that rendering can index `parts_` directly. Events may
    // come in any order and at fractional steps.
    if (partAt(part).isHit) {
        throw std::invalid_argument("music part " + std::to_string(part) + " plays no notes");
    }
    events_.push_back({part, step, lengthSteps, midi, velocity});
}

void LoopSequencer::hit(int part, double step, float velocity) {
    if (!partAt(part).isHit) {
        throw std::invalid_argument("music part " + std::to_string(part) + " is not a hit");
    }
    events_.push_back({part, step, 0.0, 0.0f, velocity});
}

void LoopSequencer::melody(int part, std::string_view grid, int firstStep, int transpose) {
    const std::vector<std::string_view> tokens = tokensOf(grid);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i] == "-" || tokens[i] == ".") {
            // A hold needs a note or another hold just before it, so ". -" throws. Valid holds are
            // skipped here because the note they extend has already counted them.
            if (tokens[i] == "-" && (i == 0 || tokens[i - 1] == ".")) {
                throw std::invalid_argument("music grid holds nothing at step " +
                                            std::to_string(i));
            }
            continue;
        }
        std::size_t length = 1;
        // "C4 - - ." gives one note of 3 steps. Bar lines are gone from the tokens, so a hold can
        // run across them.
        while (i + length < tokens.size() && tokens[i + length] == "-") {
            ++length;
        }
        float velocity = kNormalVelocity;
        const std::string_view chord = velocityOf(tokens[i], velocity);
        for (int midi : chordOf(chord)) {
            note(part, firstStep + static_cast<double>(i), static_cast<double>(length),
                 static_cast<float>(midi + transpose), velocity);
        }
    }
}

void LoopSequencer::rootLine(int part, std::initializer_list<std::string_view> roots,
                             std::string_view barGrid, int firstStep) {
    const std::vector<std::string_view> tokens = tokensOf(barGrid);
    int bar = 0;
    for (std::string_view rootName : roots) {
        const std::vector<int> root = chordOf(rootName);
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            if (tokens[i] == "-" || tokens[i] == ".") {
                continue;
            }
            std::size_t length = 1;
            // Holds stop at the end of the grid and do not run on into the next root's bar.
            while (i + length < tokens.size() && tokens[i + length] == "-") {
                ++length;
            }
            float velocity = kNormalVelocity;
            const int offset = integerOf(velocityOf(tokens[i], velocity));
            // Bars are spaced by the number of tokens, not by a fixed 16: with an 8-token grid,
            // the third root (`bar` = 2) starts 16 steps after `firstStep`.
            const double step = firstStep + bar * static_cast<double>(tokens.size()) + i;
            for (int midi : root) {
                note(part, step, static_cast<double>(length), static_cast<float>(midi + offset),
                     velocity);
            }
        }
        ++bar;
    }
}

void LoopSequencer::chords(int part, std::initializer_list<std::string_view> chords,
                           int stepsPerChord, float velocity, int firstStep) {
    int step = firstStep;
    for (std::string_view chord : chords) {
        for (int midi : chordOf(chord)) {
            note(part, step, stepsPerChord, static_cast<float>(midi), velocity);
        }
        step += stepsPerChord;
    }
}

void LoopSequencer::arpeggio(int part, std::initializer_list<std::string_view> chords,
                             int stepsPerChord, std::string_view order, int stepsPerNote,
                             double gateSteps, float velocity, int firstStep) {
    const std::vector<std::string_view> indices = tokensOf(order);
    // An empty order would make the modulo below divide by zero, and a step of 0 would never end
    // the loop.
    if (indices.empty() || stepsPerNote <= 0) {
        throw std::invalid_argument("an arpeggio needs an order and a step");
    }
    int chordStart = firstStep;
    for (std::string_view chordName : chords) {
        const std::vector<int> notes = chordOf(chordName);
        // Restarts the order for every chord; within a chord it wraps round when it runs out.
        std::size_t position = 0;
        for (int step = 0; step < stepsPerChord; step += stepsPerNote) {
            const int index = integerOf(indices[position % indices.size()]);
            const int count = static_cast<int>(notes.size());
            // With three notes, index 4 gives octave 1 and remainder 1: the second note, 12
            // semitones up.
            const int octave = index / count;
            const int midi = notes[static_cast<std::size_t>(index % count)] + 12 * octave;
            // The first note of each beat leans a little.
            const float accent = (step % 4 == 0) ? 1.0f : 0.85f;
            // `gateSteps` is independent of `stepsPerNote`, so notes overlap when it is the longer
            // of the two.
            note(part, chordStart + step, gateSteps, static_cast<float>(midi), velocity * accent);
            ++position;
        }
        chordStart += stepsPerChord;
    }
}

void LoopSequencer::rhythm(int part, std::string_view grid, int firstStep, int times) {
    std::vector<float> velocities;
    std::vector<std::size_t> barLengths{0};
    for (char c : grid) {
        if (c == '|') {
            barLengths.push_back(0);
            continue;
        }
        if (c != ' ') {
            ++barLengths.back();
        }
        switch (c) {
            case 'X':
                velocities.push_back(1.0f);
                break;
            case 'x':
                velocities.push_back(0.75f);
                break;
            case 'o':
                velocities.push_back(0.45f);
                break;
            case '.':
                velocities.push_back(0.0f);
                // A rest keeps its place as velocity 0, so that the index in `velocities` remains
                // the step number.
                break;
            case ' ':
                break;
            default:
                throw std::invalid_argument(std::string("not a rhythm mark: '") + c + "'");
        }
    }
    checkBars(barLengths, grid);
    // A touch of unevenness, the same every time, so repeated hits do not sound stamped.
    Noise variation(static_cast<std::uint32_t>(part * 7919 + firstStep + 1));
    for (int time = 0; time < times; ++time) {
        for (std::size_t i = 0; i < velocities.size(); ++i) {
            // Drawn for rests as well, so turning a rest into a hit leaves the variation of the
            // other steps unchanged. The generator runs on through the repeats instead of
            // restarting with each.
            const float velocity = velocities[i] * (0.93f + 0.07f * variation.unit());
            if (velocities[i] > 0.0f) {
                hit(part, firstStep + static_cast<double>(time * velocities.size() + i), velocity);
            }
        }
    }
}

std::size_t LoopSequencer::frameOf(double step) const {
    double shifted = step;
    const double whole = std::floor(step);
    // Only whole odd steps swing: at 0.33, step 3 moves to 3.33, while 2.5 and 4 stay put.
    if (step == whole && static_cast<long long>(whole) % 2 != 0) {
        shifted += swing_;
    }
    // Steps before the start are pulled up to frame 0.
    return framesFor(std::max(0.0, shifted) * stepSeconds_);
}

Signal LoopSequencer::renderLoop() const {
    return render(true);
}

Signal LoopSequencer::renderOnce() const {
    return render(false);
}

Signal LoopSequencer::render(bool loop) const {
    // Music repeats itself: each distinct note is rendered once and placed as often as it plays.
    // Notes stay at their instrument's own rate and are stretched as they are placed.
    using Key = std::tuple<int, long, long, long, long>;
    // Sounds keep pointers to the samples in here, and inserting into a std::map does not move its
    // existing elements; a container that relocates them would leave those pointers dangling.
    std::map<Key, ReducedNote> notes;
    struct Sound {
        const Signal* samples;
        int divisor;
        // Length at the full rate, once each stored sample is stretched over `divisor` frames.
        std::size_t frames() const { return samples->frames() * static_cast<std::size_t>(divisor); }
    };
    const auto soundOf = [&](const Event& event) -> Sound {
        const Part& part = parts_[static_cast<std::size_t>(event.part)];
        if (part.isHit) {
            return {&part.sample, 1};
        }
        float brightness = 1.0f;
        if (part.brightnessDepth != 0.0f) {
            // The place in the loop as a fraction from 0 to 1: brightness is 1 + depth at the
            // start and 1 - depth halfway.
            const double turn = std::fmod(event.step / steps_, 1.0);
            brightness = 1.0f + part.brightnessDepth *
                                    static_cast<float>(std::cos(2.0 * 3.14159265358979 * turn));
            // Rounds to steps of 1/32 so that notes at nearby points of the sweep can share one
            // rendering: 1.3 becomes 42/32 = 1.3125.
            brightness = std::round(brightness * 32.0f) / 32.0f;
        }
        // Whole numbers make the key compare exactly: pitch in hundredths of a semitone, the rest
        // in thousandths. Every value that shapes the rendered note has to be in it, or different
        // notes would share one sound.
        const Key key{event.part, std::lround(event.midi * 100.0f),
                      std::lround(event.lengthSteps * 1000.0),
                      std::lround(event.velocity * 1000.0f), std::lround(brightness * 1000.0f)};
        auto it = notes.find(key);
        if (it == notes.end()) {
            const double gate = event.lengthSteps * stepSeconds_;
            it = notes
                     .emplace(key, renderReducedNote(part.instrument, noteHz(event.midi), gate,
                                                     event.velocity, brightness))
                     .first;
        }
        return {&it->second.samples, it->second.divisor};
    };

    std::size_t frames = loopFrames();
    if (!loop) {
        for (const Event& event : events_) {
            // Finding where the last tail ends needs each sound's length, so the notes are
            // rendered here already and the mixing loop finds them in the map.
            frames = std::max(frames, frameOf(event.step) + soundOf(event).frames());
        }
        // Leaves room for six echo delays: 3 steps at 120 bpm add 2.25 s.
        frames += framesFor(echoSteps_ * stepSeconds_ * 6.0);
    }
    Signal mix = Signal::stereo(frames);
    Signal echoBus = Signal::stereo(frames);
    bool anyEcho = false;
    for (const Event& event : events_) {
        const Part& part = parts_[static_cast<std::size_t>(event.part)];
        const Sound sound = soundOf(event);
        // An event written past the end of the loop starts at the matching place inside it.
        const std::size_t at = loop ? frameOf(event.step) % frames : frameOf(event.step);
        // A note's velocity already went into its rendering, so applying it here too would count
        // it twice; a hit's sample knows nothing of it.
        const float gain = part.gain * (part.isHit ? event.velocity : 1.0f);
        placeStretched(mix, *sound.samples, sound.divisor, at, gain, part.pan, loop);
        if (part.echo > 0.0f) {
            placeStretched(echoBus, *sound.samples, sound.divisor, at, gain * part.echo, part.pan,
                           loop);
            anyEcho = true;
        }
    }
    // The bus is low-passed once, before the repeats are made, so the dry mix keeps its brightness
    // and later repeats get no duller than the first.
    if (anyEcho && echoFeedback_ > 0.0f) {
        if (loop) {
            lowpassRound(echoBus, 3500.0f);
        } else {
            // Played once, nothing sounds before frame 0, so these filters start without the run
            // over the end that a loop gets.
            OnePole left(3500.0f);
            OnePole right(3500.0f);
            for (std::size_t i = 0; i < frames; ++i) {
                echoBus.left[i] = left.lowpass(echoBus.left[i]);
                echoBus.right[i] = right.lowpass(echoBus.right[i]);
            }
        }
        addPingPong(mix, echoBus, framesFor(echoSteps_ * stepSeconds_), echoFeedback_, loop);
    }
    return mix;
}

}  // namespace game::synth
