// Hero attacks and their impacts: shots, blades, beams, sparks, ice and explosions.

#include <cmath>
#include <vector>

#include "game/audio/synth/Drums.h"
#include "game/audio/synth/Envelope.h"
#include "game/audio/synth/Filter.h"
#include "game/audio/synth/Level.h"
#include "game/audio/synth/Noise.h"
#include "game/audio/synth/Recipe.h"
#include "game/audio/synth/Tones.h"

namespace game::synth {

namespace {

Signal commonShoot() {
    Oscillator body(Wave::Triangle);
    Oscillator edge(Wave::Square);
    OnePole soften(5000.0f);
    return renderMono(0.12, [&](float t) {
        // Starts at 1880 Hz and drops towards 380; after 25 ms it is near 932. Both oscillators
        // take the same hz, so the square only adds edge to the triangle and no beating.
        const float hz = 380.0f + 1500.0f * fall(t, 0.025f);
        const float tone = 0.8f * body.next(hz) + 0.2f * edge.next(hz);
        return soften.lowpass(tone) * fall(t, 0.04f) * rise(t, 0.0f, 0.001f);
    });
}

Signal commonLaser() {
    Oscillator saw(Wave::Saw);
    Oscillator ring(Wave::Sine);
    StateVariableFilter filter(3000.0f, 3.0f);
    int counter = 0;
    return renderMono(0.16, [&](float t) {
        const float hz = 260.0f + 2400.0f * fall(t, 0.03f);
        // The filter is retuned every 16 samples, about 2756 times a second, which saves work at a
        // rate too fine to hear as steps. The counter starts at 0, so the first sample already
        // uses the right cutoff: 2660 * 2 + 400 = 5720 Hz.
        if (counter++ % 16 == 0) {
            filter.set(hz * 2.0f + 400.0f, 3.0f);
        }
        // The slow sine moves the saw's level between 0.2 and 1.0, 95 times a second, which gives
        // the buzz.
        const float zap = saw.next(hz) * (0.6f + 0.4f * ring.next(95.0f));
        return filter.lowpass(zap) * fall(t, 0.05f) * rise(t, 0.0f, 0.001f);
    });
}

// A blade through the air: band-passed noise sweeping up then down, swelling then falling.
Signal swish(float lowHz, float highHz, float peakTime, double seconds, float q,
             std::uint32_t seed) {
    Noise noise(seed);
    StateVariableFilter filter(lowHz, q);
    int counter = 0;
    const float length = static_cast<float>(seconds);
    return renderMono(seconds, [&](float t) {
        if (counter++ % 16 == 0) {
            // up stops at 1 once the peak is reached and down stays 0 until then, so the two
            // sweeps never overlap. For sword the centre climbs from 600 to 3600 Hz at 0.08 s,
            // then sinks to 1800 at 0.28 s. peakTime must lie strictly between 0 and seconds, or
            // the divisions break down.
            const float up = std::min(t / peakTime, 1.0f);
            const float down = std::max(0.0f, (t - peakTime) / (length - peakTime));
            const float hz = lowHz * std::pow(highHz / lowHz, up) * std::pow(0.5f, down);
            filter.set(hz, q);
        }
        // Squaring the rise keeps the start quiet and puts the swell close to the peak. The fall's
        // time constant is a quarter of what remains (0.05 s for sword), so four of them pass
        // before the end and the cut-off there is small.
        const float shape = t < peakTime ? std::pow(rise(t, 0.0f, peakTime), 2.0f)
                                         : fall(t - peakTime, (length - peakTime) * 0.25f);
        return filter.bandpass(noise.next()) * shape;
    });
}

Signal sword() {
    return swish(600.0f, 3600.0f, 0.08f, 0.28, 1.8f, 101);
}

// Ringing partials of a blade, each at its own inharmonic frequency.
Signal metalRing(float base, float decay, double seconds, float rising) {
    constexpr float kRatios[4] = {1.0f, 1.536f, 2.2f, 2.944f};
    float phases[4] = {0.0f, 0.2f, 0.4f, 0.6f};
    const float rate = static_cast<float>(kSampleRate);
    return renderMono(seconds, [&](float t) {
        float sum = 0.0f;
        // Bends the pitch upwards as the blade rings: rising 0.03 takes a 2350 Hz base towards
        // 2420.5 Hz, while 0 keeps it steady.
        const float lift = 1.0f + rising * (1.0f - fall(t, 0.05f));
        for (int i = 0; i < 4; ++i) {
            // Higher partials are both weaker and shorter: the fourth starts at 1/1.9 of the
            // first's level and dies 2.2 times as fast.
            sum += sineOfPhase(phases[i]) * fall(t, decay / (1.0f + 0.4f * i)) / (1.0f + 0.3f * i);
            // The phase is summed step by step because lift changes with time; multiplying the
            // current frequency by t would give the wrong pitch during the bend.
            phases[i] += base * kRatios[i] * lift / rate;
        }
        return 0.5f * sum * rise(t, 0.0f, 0.002f);
    });
}

Signal swordSharpNoise() {
    Signal out = swish(2000.0f, 7500.0f, 0.12f, 0.3, 2.0f, 111);
    // The ring begins at 0.04 s and lasts 0.55 s, so mixing it in lengthens the 0.3 s swish to
    // about 0.59 s.
    mixAtSeconds(out, metalRing(2350.0f, 0.22f, 0.55, 0.03f), 0.04, 0.55f);
    return out;
}

Signal fireBullet() {
    const double length = 0.6;
    Noise noise(121);
    Noise sparks(122);
    StateVariableFilter roar(400.0f, 0.8f);
    OnePole crackleTone(2500.0f);
    Oscillator low(Wave::Sine);
    int counter = 0;
    float crackle = 0.0f;
    return renderMono(length, [&](float t) {
        if (counter++ % 16 == 0) {
            // The roar's cutoff opens from 350 to 2850 Hz over the first 0.12 s, then closes
            // again. The max holds the fall at its starting value until the rise is over, so the
            // product has a single peak.
            const float opening = rise(t, 0.0f, 0.12f) * fall(std::max(0.0f, t - 0.12f), 0.25f);
            roar.set(350.0f + 2500.0f * opening, 0.8f);
        }
        const float shape = rise(t, 0.0f, 0.06f) * fall(std::max(0.0f, t - 0.06f), 0.16f);
        const float flame = roar.lowpass(noise.next());
        // Burning: sparse pops whose number falls with the flame.
        if (sparks.unit() < 0.004f * shape) {
            crackle = sparks.between(-1.0f, 1.0f);
        }
        // Each pop dies within a couple of milliseconds: after 64 samples about 1% is left. A new
        // pop replaces the value instead of adding to it, so pops cannot pile up.
        crackle *= 0.93f;
        // Taking the low-passed signal away from the signal itself leaves its high part, the click
        // of the pop without its thump.
        const float pops = crackle - crackleTone.lowpass(crackle);
        // This draws from the same generator as the flame, so each sample uses it twice. Adding,
        // dropping or reordering a draw changes the whole sound, not just the rumble.
        const float rumble = low.next(70.0f + 30.0f * noise.unit()) * 0.3f;
        return (1.4f * flame + 1.2f * pops + rumble) * shape;
    });
}

Signal firearmBulletThrow() {
    Signal out = kick(140.0f, 45.0f, 0.03f, 0.07f, 0.4f);
    mixAtSeconds(out, whoosh(1200.0f, 300.0f, 0.8f, 0.002f, 0.02f, 0.12, 131), 0.0, 0.7f);
    fit(out, 0.25, 0.08);
    return out;
}

Signal bombTimer() {
    const double length = 1.6;
    Noise noise(141);
    Noise flicker(142);
    StateVariableFilter hiss(4500.0f, 0.9f);
    OnePole flickerSmooth(18.0f);
    Signal out = renderMono(length, [&](float t) {
        const float wobble = 0.6f + 0.8f * flickerSmooth.lowpass(flicker.unit());
        // About one sample in 500 gets a spike, some 88 a second. It is added before the high
        // pass, so it is heard as a spit in the hiss.
        const float spit = noise.unit() > 0.998f ? 3.0f : 0.0f;
        const float fuse = hiss.highpass(noise.next() + spit) * wobble;
        return fuse * rise(t, 0.0f, 0.03f);
    });
    // Scaled before the ticks are mixed in, so only the fuse is turned down and the ticks keep
    // their own gain.
    scale(out, 0.18f);
    const Signal tick = woodTick(2300.0f, 0.015f, 143);
    // Ticks closing in as the fuse burns down.
    double time = 0.02;
    double gap = 0.3;
    // Ticks fall at 0.02, 0.32, 0.566, 0.768 s and so on, 11 in all, the last near 1.54. The 0.09
    // floor on the gap keeps late ticks apart and makes sure the loop ends; the 0.05 margin leaves
    // the last tick room to sound.
    while (time < length - 0.05) {
        mixAtSeconds(out, tick, time, 0.9f);
        time += gap;
        gap = std::max(0.09, gap * 0.82);
    }
    return out;
}

// A beam: detuned saws with a fast wobble through a resonant filter.
Signal beam(float hz, double hold, float wobbleHz, float cutoff, int voices, float sub,
            std::uint32_t seed) {
    Noise phases(seed);
    std::vector<Oscillator> saws;
    for (int i = 0; i < voices; ++i) {
        // Scattered starting phases keep the saws from beginning in step, which would put all
        // their jumps on the same sample.
        saws.emplace_back(Wave::Saw, phases.unit());
    }
    Oscillator octave(Wave::Square);
    Oscillator subTone(Wave::Sine);
    StateVariableFilter filter(cutoff, 2.5f);
    int counter = 0;
    const float holdTime = static_cast<float>(hold);
    // The extra 0.4 s is room for the release: at a time constant of 0.05 s it covers eight of
    // them, so the beam is silent before the buffer ends.
    return renderMono(hold + 0.4, [&](float t) {
        const float wobble = sineOfPhase(wobbleHz * t);
        // Pitch climbs 15% over the hold and stays there, while the wobble moves it 1% either way.
        // The saws, the octave and the sub all follow this one value.
        const float pitch = hz * (1.0f + 0.15f * rise(t, 0.0f, holdTime)) * (1.0f + 0.01f * wobble);
        if (counter++ % 16 == 0) {
            filter.set(cutoff * (1.0f + 0.5f * wobble) * (1.0f + 2.0f * fall(t, 0.03f)), 2.5f);
        }
        float sum = 0.0f;
        for (int i = 0; i < voices; ++i) {
            // Each voice sits 0.6% above the first per step, so at 520 Hz the second plays 523.12
            // and the two beat about three times a second.
            sum += saws[static_cast<std::size_t>(i)].next(pitch * (1.0f + 0.006f * i));
        }
        // Dividing by the voice count keeps the level steady however many saws are used; voices
        // must be at least 1.
        sum = sum / static_cast<float>(voices) + 0.3f * octave.next(pitch * 2.0f);
        const float shape =
            rise(t, 0.0f, 0.01f) * (t < holdTime ? 1.0f : fall(t - holdTime, 0.05f));
        // The sub is added after the filter, so the moving cutoff does not touch it. A sub of 0
        // leaves it out.
        return (filter.lowpass(sum) + sub * subTone.next(pitch * 0.5f)) * shape;
    });
}

Signal rareLaserShort() {
    Signal out = beam(520.0f, 0.22, 30.0f, 1800.0f, 2, 0.0f, 151);
    mixAtSeconds(out, glide(Wave::Saw, 3000.0f, 500.0f, 0.02f, 0.03f, 0.1), 0.0, 0.3f);
    return out;
}

Signal rareElec() {
    const double length = 0.45;
    Noise noise(161);
    Noise gate(162);
    Oscillator buzz(Wave::Square);
    Oscillator buzzHigh(Wave::Saw);
    StateVariableFilter sparkFilter(3000.0f, 3.0f);
    OnePole buzzTone(2500.0f);
    float open = 0.0f;
    int counter = 0;
    return renderMono(length, [&](float t) {
        // Every few milliseconds the arc catches or drops, less often as it dies.
        if (counter++ % 300 == 0) {
            // Decided every 300 samples, about 6.8 ms. The chance of being open is 0.85 at first
            // and about 0.22 by the end; the 0.1 keeps a few late sparks. An open arc also gets a
            // random level, so the bursts are uneven.
            open = gate.unit() < 0.75f * fall(t, 0.25f) + 0.1f ? gate.between(0.5f, 1.0f) : 0.0f;
            sparkFilter.set(gate.between(1500.0f, 6000.0f), 4.0f);
        }
        const float sparks = sparkFilter.bandpass(noise.next()) * 1.8f;
        const float hum = buzzTone.lowpass(0.5f * buzz.next(120.0f) + 0.4f * buzzHigh.next(181.0f));
        return (sparks + hum) * open * fall(t, 0.2f) * rise(t, 0.0f, 0.002f);
    });
}

Signal superSword() {
    Signal out = swish(300.0f, 2200.0f, 0.12f, 0.45, 1.4f, 171);
    mixAtSeconds(out, kick(95.0f, 40.0f, 0.04f, 0.09f, 0.2f), 0.1, 0.7f);
    mixAtSeconds(out, metalRing(1200.0f, 0.2f, 0.5, 0.0f), 0.11, 0.3f);
    fit(out, 0.5, 0.15);
    return out;
}

Signal superLaserShort() {
    const double length = 0.7;
    Signal out = Signal::mono(framesFor(length));
    Oscillator charge(Wave::Sine);
    mixAtSeconds(out,
                 renderMono(0.1,
                            [&](float t) {
                                return charge.next(300.0f + 6000.0f * t) * rise(t, 0.0f, 0.08f) *
                                       (1.0f - rise(t, 0.08f, 0.1f));
                            }),
                 0.0, 0.4f);
    // The beam enters at 0.08 s, just as the charge tone starts its 20 ms fade, so one hands over
    // to the other. It lasts 0.78 s, so the mix grows from 0.7 to about 0.86 s.
    mixAtSeconds(out, beam(220.0f, 0.38, 12.0f, 1000.0f, 3, 0.5f, 181), 0.08, 1.0f);
    return out;
}

Signal legendaryIce() {
    const double length = 1.4;
    Signal out = Signal::stereo(framesFor(length));
    Noise scatter(191);
    // A crystalline scale: high notes of a pentatonic, struck at random moments.
    constexpr float kNotes[] = {2093.0f, 2349.0f, 2637.0f, 3136.0f, 3520.0f,
                                4186.0f, 4699.0f, 5274.0f, 6272.0f};
    for (int i = 0; i < 26; ++i) {
        // The remainder keeps the index inside the nine notes even if the product reaches 9.
        const float hz = kNotes[static_cast<int>(scatter.unit() * 9.0f) % 9];
        // The power crowds the pings towards the start: a draw of 0.5 lands at about 0.325 s, not
        // 0.4. The latest start, 0.8 s, plus the longest ping, 0.6 s, just fits the 1.4 s buffer,
        // which place does not grow.
        const double at = 0.8 * std::pow(scatter.unit(), 1.3);
        const Signal ping = bell(hz, scatter.between(0.06f, 0.25f), 0.2f, 0.6);
        place(out, ping, framesFor(at), 0.18f, scatter.between(-0.8f, 0.8f), false);
    }
    Noise air(192);
    StateVariableFilter high(8000.0f, 0.7f);
    const Signal frost = renderMono(length, [&](float t) {
        return high.highpass(air.next()) * rise(t, 0.0f, 0.3f) *
               fall(std::max(0.0f, t - 0.3f), 0.25f);
    });
    place(out, frost, 0, 0.25f, 0.0f, false);
    return out;
}

Signal iceCracking() {
    const double length = 0.9;
    Signal out = Signal::mono(framesFor(length));
    Noise scatter(201);
    double time = 0.0;
    for (int i = 0; i < 9; ++i) {
        // One draw per statement: the order of a call's arguments is the compiler's choice.
        const float gain = scatter.between(0.5f, 1.0f);
        const float decay = scatter.between(0.015f, 0.05f);
        const float hz = scatter.between(1500.0f, 5000.0f);
        // Each crack gets its own seed, so the nine bursts differ in their noise as well as in
        // pitch and length.
        mixAtSeconds(out, crack(hz, decay, 202 + i), time, gain);
        // Gaps of 30 to 120 ms can put the ninth crack as late as 0.96 s, past the 0.9 s buffer.
        // That works because mixAtSeconds grows its target, where place would drop the overrun.
        time += scatter.between(0.03f, 0.12f);
    }
    mixAtSeconds(out, whoosh(900.0f, 400.0f, 0.7f, 0.003f, 0.05f, 0.25, 211), 0.0, 0.7f);
    return out;
}

Signal earthRumbling() {
    const double length = 3.2;
    Noise noise(221);
    Noise wobble(222);
    StateVariableFilter body(110.0f, 0.9f);
    OnePole gravel(600.0f);
    OnePole sway(4.0f);
    Oscillator deep(Wave::Sine);
    Oscillator deeper(Wave::Sine);
    const float end = static_cast<float>(length);
    Signal out = renderMono(length, [&](float t) {
        const float swell = 0.6f + 1.4f * sway.lowpass(wobble.unit());
        const float rumble = 3.0f * body.lowpass(noise.next());
        const float stones = 0.35f * (gravel.lowpass(noise.next()) - 0.0f);
        const float tone = 0.35f * deep.next(38.0f) + 0.25f * deeper.next(55.0f);
        // Fades in over 0.35 s and out over the last 0.9 s, from 2.3 s on, so the long rumble
        // neither starts nor stops abruptly.
        const float shape = rise(t, 0.0f, 0.35f) * (1.0f - rise(t, end - 0.9f, end));
        return (rumble * swell + stones + tone * swell) * shape;
    });
    Noise hits(223);
    for (int i = 0; i < 4; ++i) {
        // One thud in each 0.6 s slot, shifted by up to 0.2 s, so starts are uneven but at least
        // 0.4 s apart. They are mixed in after the fades were applied and so are not shaped by
        // them; the last starts by 2.3 s.
        mixAtSeconds(out, kick(70.0f, 32.0f, 0.05f, 0.2f, 0.1f), 0.3 + 0.6 * i + 0.2 * hits.unit(),
                     0.45f);
    }
    return out;
}

// A boom: a falling low sine, a burst of noise whose filter closes, and a crack on top.
Signal boom(float startHz, float endHz, float bodyDecay, float noiseDecay, double seconds,
            std::uint32_t seed) {
    Signal out = kick(startHz, endHz, 0.05f, bodyDecay, 0.6f);
    Noise noise(seed);
    StateVariableFilter filter(3000.0f, 0.8f);
    int counter = 0;
    mixAtSeconds(out,
                 renderMono(seconds,
                            [&](float t) {
                                if (counter++ % 16 == 0) {
                                    // Cutoff falls from 3180 Hz towards 180, so the blast opens
                                    // bright and turns into a dull rumble.
                                    filter.set(180.0f + 3000.0f * fall(t, 0.12f), 0.8f);
                                }
                                return 1.6f * filter.lowpass(noise.next()) * fall(t, noiseDecay) *
                                       rise(t, 0.0f, 0.002f);
                            }),
                 0.0, 1.0f);
    for (float& sample : out.left) {
        // Runs after the mix, so the kick and the noise are driven through saturate together and
        // press on each other as one blast. Only left is processed, which relies on the kick being
        // mono.
        sample = saturate(1.3f * sample);
    }
    fit(out, seconds, seconds * 0.3);
    return out;
}

Signal firearmExplosion() {
    return boom(110.0f, 38.0f, 0.25f, 0.22f, 1.1, 231);
}

Signal legendaryExplosion() {
    const double length = 2.0;
    Signal out = Signal::stereo(framesFor(length));
    const Signal first = boom(95.0f, 30.0f, 0.45f, 0.4f, 1.9, 241);
    const Signal second = boom(80.0f, 28.0f, 0.5f, 0.45f, 1.9, 242);
    place(out, first, 0, 0.8f, -0.3f, false);
    // The second boom comes 45 ms late, on the other side, with its own pitch and seed, so the
    // pair sounds wide instead of like one louder boom.
    place(out, second, framesFor(0.045), 0.7f, 0.3f, false);
    // Debris falling back after the blast.
    Noise scatter(243);
    for (int i = 0; i < 12; ++i) {
        const Signal piece = crack(scatter.between(800.0f, 3000.0f), 0.01f, 244 + i);
        const float pan = scatter.between(-0.9f, 0.9f);
        // Debris starts between 0.25 and 1.25 s, after the first hit of both booms. Drawing pan
        // and time in separate statements fixes the order in which the generator is used.
        const double at = 0.25 + 1.0 * scatter.unit();
        place(out, piece, framesFor(at), 0.15f, pan, false);
    }
    fit(out, length, 0.5);
    return out;
}

Signal legendaryIceExplosion() {
    const double length = 1.5;
    Signal out = Signal::stereo(framesFor(length));
    place(out, boom(100.0f, 40.0f, 0.2f, 0.15f, 0.9, 251), 0, 0.75f, 0.0f, false);
    // The shatter: glass pings thinning out over half a second.
    Noise scatter(252);
    for (int i = 0; i < 30; ++i) {
        // A stronger power than an even spread: a draw of 0.5 lands at about 0.144 s, so most
        // shards fall early and the rest trail off.
        const double at = 0.5 * std::pow(scatter.unit(), 1.8);
        const float decay = scatter.between(0.03f, 0.15f);
        // Above about 6520 Hz bell drops the 2.76 partial as too high, so the highest shards keep
        // only their fundamental and octave.
        const float hz = scatter.between(2500.0f, 9000.0f);
        const Signal shard = bell(hz, decay, 0.3f, 0.5);
        place(out, shard, framesFor(at), 0.22f, scatter.between(-0.9f, 0.9f), false);
    }
    Noise noise(253);
    StateVariableFilter high(6000.0f, 0.7f);
    place(out,
          renderMono(0.3, [&](float t) { return high.highpass(noise.next()) * fall(t, 0.06f); }), 0,
          0.6f, 0.0f, false);
    fit(out, length, 0.3);
    return out;
}

}  // namespace

// Pairs each sound's name with its loudness class and its function, which is passed and not called
// here. The functions are private to this source, so a new sound can be reached from outside only
// once it has a row in this table.
std::vector<Recipe> weaponRecipes() {
    return {
        {"CommonShoot", Loudness::Effect, commonShoot},
        {"CommonLaser", Loudness::Effect, commonLaser},
        {"Sword", Loudness::Effect, sword},
        {"SwordSharpNoise", Loudness::Effect, swordSharpNoise},
        {"FireBullet", Loudness::Effect, fireBullet},
        {"FirearmBulletThrow", Loudness::Effect, firearmBulletThrow},
        {"BombTimer", Loudness::Effect, bombTimer},
        {"RareLaserShort", Loudness::Effect, rareLaserShort},
        {"RareElec", Loudness::Effect, rareElec},
        {"SuperSword", Loudness::Strong, superSword},
        {"SuperLaserShort", Loudness::Strong, superLaserShort},
        {"LegendaryIce", Loudness::Effect, legendaryIce},
        {"IceCracking", Loudness::Effect, iceCracking},
        {"EarthRumbling", Loudness::Effect, earthRumbling},
        {"FirearmExplosion", Loudness::Effect, firearmExplosion},
        {"LegendaryExplosion", Loudness::Strong, legendaryExplosion},
        {"LegendaryIceExplosion", Loudness::Strong, legendaryIceExplosion},
    };
}

}  // namespace game::synth
