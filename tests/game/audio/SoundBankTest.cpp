// Checks the generated sounds against what the game needs of them: one per catalogue name,
// levelled, seamless where they loop, the same on every run.

#include "game/audio/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "game/state/GameData.h"

namespace game {
namespace {

// A catalogue entry as the data lists it (the same name may appear in several scenes).
struct Entry {
    std::string name;
    bool loop = false;
    bool music = false;  // played at music volume
};

// Merges the scenes into one entry per name, and the flags add up: a sound that loops in one scene
// and not in another counts as looping everywhere. The map also sorts the result by name, so the
// tests visit the sounds in the same order on every run.
std::vector<Entry> catalogueEntries() {
    std::ifstream in(dataPath("sounds.json"));
    const nlohmann::json data = nlohmann::json::parse(in);
    std::map<std::string, Entry> byName;
    for (const auto& [scene, entries] : data.items()) {
        if (!entries.is_array()) {
            // Top-level values that are not lists hold no sounds and are skipped.
            continue;
        }
        for (const auto& entry : entries) {
            Entry& known = byName[entry.at("name").get<std::string>()];
            known.name = entry.at("name").get<std::string>();
            // An entry without a volume counts as 1.0 and so as an effect. The volume is the only
            // sign of music here, so any entry listed at 0.5 or below moves to the music checks.
            known.loop = known.loop || entry.value("loop", false);
            // Music entries are the ones the data turns down to half.
            known.music = known.music || entry.value("volume", 1.0f) <= 0.5f;
        }
    }
    std::vector<Entry> all;
    for (auto& [name, entry] : byName) {
        all.push_back(entry);
    }
    return all;
}

// The catalogue is read on the first call and shared by all tests after that. A missing or
// malformed file makes the parse throw in whichever test asks first.
const std::vector<Entry>& entries() {
    static const std::vector<Entry> all = catalogueEntries();
    return all;
}

// A sound that loops without being music falls in neither group, so the loudness checks skip it.
bool isEffect(const Entry& entry) {
    return !entry.music && !entry.loop;
}

// Samples are interleaved by channel: in a stereo clip, frame 3 of channel 1 is sample 3 * 2 + 1 =
// 7. Neither index is checked against the clip's size.
float sampleAt(const engine::AudioClip& clip, std::size_t frame, int channel) {
    return clip.samples[frame * static_cast<std::size_t>(clip.channels) +
                        static_cast<std::size_t>(channel)];
}

float peakOf(const engine::AudioClip& clip) {
    float peak = 0.0f;
    for (float sample : clip.samples) {
        peak = std::max(peak, std::fabs(sample));
    }
    return peak;
}

// Averages over the samples of all channels together. The sum is a double because a long loop adds
// up hundreds of thousands of tiny squares, which a float would round away. The clip must not be
// empty, or this divides zero by zero.
float rmsOf(const engine::AudioClip& clip) {
    double sum = 0.0;
    for (float sample : clip.samples) {
        sum += static_cast<double>(sample) * sample;
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(clip.samples.size())));
}

// The RMS of the loudest 50 ms (or of the whole clip when shorter), recomputed directly.
float loudestRms(const engine::AudioClip& clip) {
    const std::size_t frames = clip.frames();
    // At 44100 frames a second, 2205 frames are 50 ms and the 441-frame stride below is 10 ms, so
    // neighbouring windows overlap by 40 ms and a short burst cannot hide by straddling two of
    // them. A shorter clip gets one window of its own length.
    const std::size_t window = std::min<std::size_t>(frames, 2205);
    double best = 0.0;
    // Only whole windows are measured, so up to 440 frames at the end may be left out: with 3000
    // frames the windows start at 0 and 441, and the last ends at 2646.
    for (std::size_t start = 0; start + window <= frames; start += 441) {
        double sum = 0.0;
        for (std::size_t i = start * clip.channels; i < (start + window) * clip.channels; ++i) {
            sum += static_cast<double>(clip.samples[i]) * clip.samples[i];
        }
        best = std::max(best, sum / static_cast<double>(window * clip.channels));
    }
    return static_cast<float>(std::sqrt(best));
}

// Takes a copy, so sorting leaves the caller's order alone. With an even count it returns the
// upper of the two middle values, for example 3 for 1, 2, 3, 4. The list must not be empty.
float median(std::vector<float> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// How far the loop jumps where its end runs into its start, against the largest step near the
// join on either side: a seamless loop jumps no more there than around it.
struct Join {
    float wrapStep = 0.0f;
    float nearbyStep = 0.0f;
};

// Looks at 63 steps on each side of the join, reading frames 0 to 63 and the last 64, so the clip
// needs at least 64 frames.
Join joinOf(const engine::AudioClip& clip, int channel) {
    const std::size_t frames = clip.frames();
    Join join;
    // When the clip repeats, its last frame is followed directly by frame 0, so this is the step a
    // listener would hear at the wrap.
    join.wrapStep = std::fabs(sampleAt(clip, 0, channel) - sampleAt(clip, frames - 1, channel));
    for (std::size_t i = 1; i < 64; ++i) {
        join.nearbyStep = std::max(join.nearbyStep, std::fabs(sampleAt(clip, i, channel) -
                                                              sampleAt(clip, i - 1, channel)));
        join.nearbyStep =
            std::max(join.nearbyStep, std::fabs(sampleAt(clip, frames - i, channel) -
                                                sampleAt(clip, frames - i - 1, channel)));
    }
    return join;
}

bool joinsSeamlessly(const engine::AudioClip& clip, int channel) {
    const Join join = joinOf(clip, channel);
    // The limit grows with the music around the join: a nearby step of 0.02 allows a wrap step of
    // 0.032. The added 0.002 keeps a join in near silence, where the nearby step is almost zero,
    // from failing over a tiny difference.
    return join.wrapStep <= 1.5f * join.nearbyStep + 0.002f;
}

TEST(SoundBankTest, EveryCatalogueNameHasAPlayableSoundOfItsOwn) {
    // With an empty catalogue the loops here and in the other tests would pass without checking
    // anything.
    ASSERT_FALSE(entries().empty());
    const auto click = SoundBank::make("no sound has this name");
    for (const Entry& entry : entries()) {
        SCOPED_TRACE(entry.name);
        EXPECT_TRUE(SoundBank::knows(entry.name));
        const auto clip = SoundBank::clip(entry.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->problem(), "");
        EXPECT_EQ(clip->name, entry.name);
        EXPECT_EQ(clip->sampleRate, 44100);
        EXPECT_GT(clip->frames(), 0u);
        EXPECT_TRUE(std::all_of(clip->samples.begin(), clip->samples.end(),
                                [](float s) { return std::isfinite(s); }));
        // A recipe that failed would have fallen back to the click.
        EXPECT_NE(clip->samples, click->samples);
    }
}

TEST(SoundBankTest, HasNoSoundTheCatalogueDoesNotName) {
    std::set<std::string> named;
    for (const Entry& entry : entries()) {
        named.insert(entry.name);
    }
    for (const std::string& name : SoundBank::names()) {
        EXPECT_TRUE(named.contains(name)) << name << " is made but never played";
    }
}

TEST(SoundBankTest, NoTwoNamesShareASound) {
    std::map<std::size_t, std::string> seen;
    for (const Entry& entry : entries()) {
        const auto clip = SoundBank::clip(entry.name);
        std::size_t hash = clip->samples.size();
        for (float sample : clip->samples) {
            // Folds the samples in one by one, so their order counts as well as their values,
            // starting from the sample count. Storing one hash per sound avoids comparing every
            // pair of clips sample by sample.
            hash = hash * 1000003u ^ std::hash<float>{}(sample);
        }
        // If the hash is already there, emplace keeps the old entry and returns it, which gives
        // the message the name of the earlier sound.
        const auto [it, fresh] = seen.emplace(hash, entry.name);
        EXPECT_TRUE(fresh) << entry.name << " sounds exactly like " << it->second;
    }
}

TEST(SoundBankTest, NothingClips) {
    for (const Entry& entry : entries()) {
        EXPECT_LE(peakOf(*SoundBank::clip(entry.name)), 0.9f) << entry.name;
    }
}

TEST(SoundBankTest, EffectsSitAtASimilarLoudness) {
    std::vector<float> loudness;
    for (const Entry& entry : entries()) {
        if (isEffect(entry)) {
            loudness.push_back(loudestRms(*SoundBank::clip(entry.name)));
        }
    }
    // The limits below are relative to this median, so they would still hold if every effect
    // became quieter together; the fixed floor of 0.08 catches that.
    const float middle = median(loudness);
    EXPECT_GT(middle, 0.08f);
    for (const Entry& entry : entries()) {
        if (isEffect(entry)) {
            const float value = loudestRms(*SoundBank::clip(entry.name));
            // With a median of 0.2, each effect must lie between 0.1 and 0.4.
            EXPECT_GE(value, middle / 2.0f) << entry.name << " is much quieter than the rest";
            EXPECT_LE(value, middle * 2.0f) << entry.name << " is much louder than the rest";
        }
    }
}

TEST(SoundBankTest, MusicIsAudibleButQuieterThanEffects) {
    std::vector<float> effects;
    for (const Entry& entry : entries()) {
        if (isEffect(entry)) {
            effects.push_back(loudestRms(*SoundBank::clip(entry.name)));
        }
    }
    const float effectLoudness = median(effects);
    for (const Entry& entry : entries()) {
        if (entry.music) {
            SCOPED_TRACE(entry.name);
            const auto clip = SoundBank::clip(entry.name);
            // Two measures are used: the RMS of the whole clip shows that the music is audible on
            // average, while its loudest 50 ms is held against the effects. For an effect median
            // of 0.2, that window must stay below 0.24.
            EXPECT_GT(rmsOf(*clip), 0.03f);
            EXPECT_LT(loudestRms(*clip), effectLoudness * 1.2f);
            // Only loops play on under the effects, so only they must also average below 0.7 of
            // the effect median; music that plays once may be denser.
            if (entry.loop) {
                EXPECT_LT(rmsOf(*clip), effectLoudness * 0.7f);
            }
        }
    }
}

// Lengths that fit each sound's use, in seconds.
struct LengthCase {
    const char* name;
    double shortest;
    double longest;
};

// A name the bank does not know would be measured as the fallback click, which is shorter than
// 0.15 s. Rows with a low minimum could then pass on the wrong sound, so names here must match the
// bank's exactly.
const LengthCase kLengths[] = {
    {"ButtonClick", 0.01, 0.15},
    {"ButtonClickLow", 0.01, 0.15},
    {"SlotSound", 0.01, 0.1},
    {"EnemyDeath2", 0.03, 0.2},
    {"CommonShoot", 0.04, 0.3},
    {"CommonLaser", 0.04, 0.3},
    {"ButtonOpen", 0.1, 0.4},
    {"ButtonClose", 0.1, 0.4},
    {"BombTimer", 1.0, 2.0},
    {"EarthRumbling", 2.0, 5.0},
    {"Suspense", 1.5, 4.0},
    {"GameOver", 1.5, 4.0},
    {"SlotLegendary", 0.8, 2.5},
    {"FirearmExplosion", 0.5, 2.0},
    {"LegendaryExplosion", 1.0, 3.0},
    {"GameWin", 3.0, 8.0},
    {"BGM", 8.0, 20.0},
    {"waitingBGM", 8.0, 20.0},
    {"EasyBGM", 8.0, 20.0},
    {"HardBGM", 8.0, 20.0},
    {"HellBGM", 8.0, 20.0},
    {"InfBGM", 8.0, 20.0},
};

TEST(SoundBankTest, LengthsFitTheirUse) {
    for (const LengthCase& expected : kLengths) {
        const double seconds = SoundBank::clip(expected.name)->lengthSeconds();
        EXPECT_GE(seconds, expected.shortest) << expected.name;
        EXPECT_LE(seconds, expected.longest) << expected.name;
    }
}

TEST(SoundBankTest, TheLegendaryBlastOutlastsTheOrdinaryOne) {
    EXPECT_GT(SoundBank::clip("LegendaryExplosion")->lengthSeconds(),
              SoundBank::clip("FirearmExplosion")->lengthSeconds());
}

TEST(SoundBankTest, OneShotsStartAndEndInSilence) {
    for (const Entry& entry : entries()) {
        // A loop may well be sounding at both ends; its join is checked separately.
        if (entry.loop) {
            continue;
        }
        const auto clip = SoundBank::clip(entry.name);
        for (int channel = 0; channel < clip->channels; ++channel) {
            // A first or last sample far from zero is a sudden jump from or to silence, which is
            // heard as a click.
            EXPECT_LT(std::fabs(sampleAt(*clip, 0, channel)), 0.01f) << entry.name;
            EXPECT_LT(std::fabs(sampleAt(*clip, clip->frames() - 1, channel)), 0.01f) << entry.name;
        }
    }
}

TEST(SoundBankTest, NoSoundCarriesAnOffset) {
    for (const Entry& entry : entries()) {
        const auto clip = SoundBank::clip(entry.name);
        for (int channel = 0; channel < clip->channels; ++channel) {
            // Each channel is averaged by itself, since opposite offsets on left and right would
            // cancel in a common sum.
            double sum = 0.0;
            for (std::size_t i = 0; i < clip->frames(); ++i) {
                sum += sampleAt(*clip, i, channel);
            }
            EXPECT_LT(std::fabs(sum / static_cast<double>(clip->frames())), 0.01) << entry.name;
        }
    }
}

TEST(SoundBankTest, TheJoinCheckCatchesACutWave) {
    // A sine stopped a third of the way through a period jumps back to 0 at the wrap.
    engine::AudioClip cut;
    cut.channels = 1;
    // A 100 Hz wave has 441 frames to a period, so 44100 frames are exactly 100 periods and the 33
    // extra ones break the loop. The last sample is then about 0.22, while neighbouring samples
    // differ by about 0.007 at most, which allows a wrap step of only about 0.013.
    for (int i = 0; i < 44100 + 33; ++i) {
        cut.samples.push_back(0.5f * std::sin(2.0f * 3.14159265f * 100.0f * i / 44100.0f));
    }
    EXPECT_FALSE(joinsSeamlessly(cut, 0));
    // The last sample is now one ordinary step below zero, so the wrap step is about 0.007 and
    // within the limit.
    cut.samples.resize(44100);  // whole periods: joins
    EXPECT_TRUE(joinsSeamlessly(cut, 0));
}

TEST(SoundBankTest, MusicLoopsJoinSeamlesslyInStereo) {
    int loops = 0;
    for (const Entry& entry : entries()) {
        if (!entry.loop) {
            continue;
        }
        ++loops;
        SCOPED_TRACE(entry.name);
        const auto clip = SoundBank::clip(entry.name);
        // This must stop the test, because the code below reads channel 1 whatever the clip holds.
        ASSERT_EQ(clip->channels, 2);
        for (int channel = 0; channel < 2; ++channel) {
            const Join join = joinOf(*clip, channel);
            EXPECT_TRUE(joinsSeamlessly(*clip, channel))
                << "channel " << channel << " jumps " << join.wrapStep << " at the wrap, at most "
                << join.nearbyStep << " around it";
        }
        // Really two channels, not one copied.
        double difference = 0.0;
        for (std::size_t i = 0; i < clip->frames(); ++i) {
            difference += std::fabs(sampleAt(*clip, i, 0) - sampleAt(*clip, i, 1));
        }
        EXPECT_GT(difference / static_cast<double>(clip->frames()), 0.001);
    }
    // Guards against loop flags getting lost in the data, which would leave the checks above with
    // nothing to do. Change the number when the catalogue gains or loses a loop.
    EXPECT_EQ(loops, 6);
}

TEST(SoundBankTest, EachMusicHasItsOwnTempoOrForm) {
    std::set<std::size_t> lengths;
    for (const Entry& entry : entries()) {
        if (entry.loop) {
            EXPECT_TRUE(lengths.insert(SoundBank::clip(entry.name)->frames()).second)
                << entry.name << " is exactly as long as another loop";
        }
    }
}

TEST(SoundBankTest, MakingASoundAgainGivesTheSameSamples) {
    for (const char* name : {"BGM", "HellBGM", "RareElec", "IceCracking", "LegendaryIce",
                             "SpawnSound", "EarthRumbling"}) {
        const auto first = SoundBank::make(name);
        const auto second = SoundBank::make(name);
        EXPECT_EQ(first->channels, second->channels) << name;
        EXPECT_EQ(first->samples, second->samples) << name;
        // The shared clip may have been made much earlier and after other sounds, so this also
        // catches a recipe that depends on what ran before it, such as a random generator carried
        // over between sounds.
        EXPECT_EQ(first->samples, SoundBank::clip(name)->samples) << name;
    }
}

TEST(SoundBankTest, EachClipIsMadeOnceAndShared) {
    const auto first = SoundBank::clip("Ding");
    // Shared pointers compare by address, not by samples, so a second clip with equal content
    // would fail here.
    EXPECT_EQ(SoundBank::clip("Ding"), first);
    EXPECT_EQ(SoundBank::clip("Ding").get(), first.get());
}

TEST(SoundBankTest, ThreadsAskingAtOnceShareOneClip) {
    // The list has its full size before the threads start and each thread writes only its own
    // element, so the test needs no lock; the joins below finish all writes before the results are
    // read.
    std::vector<std::shared_ptr<const engine::AudioClip>> seen(4);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&seen, i] { seen[i] = SoundBank::clip("UpgradeClass"); });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const auto& clip : seen) {
        EXPECT_EQ(clip, seen.front());
    }
}

TEST(SoundBankTest, UnknownNamesGetAShortQuietClick) {
    // Names must match exactly: a difference in case or a trailing space is enough to make a name
    // unknown.
    for (const char* name : {"", "NoSuchSound", "buttonclick", "BGM ", "EasyBgm"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(SoundBank::knows(name));
        const auto clip = SoundBank::clip(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->problem(), "");
        // The click carries the name that was asked for, so the name does not reveal that a clip
        // is the fallback.
        EXPECT_EQ(clip->name, name);
        EXPECT_GT(clip->frames(), 0u);
        EXPECT_LT(clip->lengthSeconds(), 0.15);
        EXPECT_LE(peakOf(*clip), 0.9f);
        EXPECT_GT(peakOf(*clip), 0.05f);
    }
}

TEST(SoundBankTest, AllSoundsTogetherStayWithinTheirSampleBudget) {
    // The cost of making them follows the samples made; this bounds it without a clock.
    std::size_t samples = 0;
    for (const std::string& name : SoundBank::names()) {
        // Counts samples rather than frames, so a stereo second costs twice a mono one. The limit
        // amounts to about 238 seconds of mono or 119 seconds of stereo at 44100 Hz.
        samples += SoundBank::clip(name)->samples.size();
    }
    EXPECT_LT(samples, 10'500'000u);
}

}  // namespace
}  // namespace game
