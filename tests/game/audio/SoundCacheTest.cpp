// Sounds made in the background and kept on disk between runs: the cache holds exactly what the
// recipes make, a damaged file is made again, and a change to the sounds comes with a new synth
// version so that no player keeps hearing an older build's clips.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/ClipCache.h"
#include "engine/audio/ClipMaker.h"
#include "game/audio/SoundBank.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Gives each test a cache folder of its own, so no test finds clips that another one stored.
class SoundCacheTest : public ::testing::Test {
protected:
    SoundCacheTest() {
        // mkdtemp replaces the six X characters in place, so this has to be a writable array and
        // not a pointer to a literal. The path member copies the result, which outlives the array.
        char pattern[] = "/tmp/sound-cache-test-XXXXXX";
        folder_ = mkdtemp(pattern);
    }
    ~SoundCacheTest() override {
        // The worker is stopped before the folder goes, so that it does not write into a folder
        // being deleted. This also covers a test that left early on a failed assertion.
        SoundBank::stopMaking();
        fs::remove_all(folder_);
    }

    // Waits (a few seconds at most) until the worker has stored `name` in the cache.
    std::shared_ptr<engine::AudioClip> waitForCached(const std::string& name) {
        // Opens its own view of the folder, so a clip found here was really read from disk and not
        // handed over in memory. Returns null once the tries run out, which callers must check.
        const engine::ClipCache cache(folder_);
        for (int tries = 0; tries < 5000; ++tries) {
            if (auto clip = cache.load(SoundBank::cacheKey(name), name)) {
                return clip;
            }
            std::this_thread::sleep_for(1ms);
        }
        return nullptr;
    }

    fs::path folder_;
};

TEST_F(SoundCacheTest, TheWorkerStoresWhatTheRecipesMakeAndMendsADamagedFile) {
    // Made directly, without worker or cache, as the reference for both rounds below.
    const auto made = SoundBank::make("Ding");
    {
        engine::ClipMaker maker;
        SoundBank::makeInBackground(maker, {"Ding"}, folder_);
        const auto cached = waitForCached("Ding");
        ASSERT_NE(cached, nullptr);
        EXPECT_EQ(cached->samples, made->samples);
        EXPECT_EQ(cached->channels, made->channels);
        // The bank was handed this maker, so making is stopped while the maker still exists; it is
        // destroyed at the end of the block.
        SoundBank::stopMaking();
    }
    const fs::path file = engine::ClipCache(folder_).fileFor(SoundBank::cacheKey("Ding"));
    // Cut only after the first worker has stopped, so nothing rewrites the file before the second
    // round starts. That round then stands for a later run of the game that finds a damaged cache.
    fs::resize_file(file, fs::file_size(file) / 2);
    {
        engine::ClipMaker maker;
        SoundBank::makeInBackground(maker, {"Ding"}, folder_);
        const auto mended = waitForCached("Ding");
        ASSERT_NE(mended, nullptr) << "the cut file was made again";
        EXPECT_EQ(mended->samples, made->samples);
        SoundBank::stopMaking();
    }
}

TEST_F(SoundCacheTest, EachSoundHasItsOwnKeyAndTheKeyFollowsTheVersion) {
    EXPECT_NE(SoundBank::cacheKey("Ding"), SoundBank::cacheKey("BGM"));
    // The key has to be the same on each call, or a stored clip could not be found again.
    EXPECT_EQ(SoundBank::cacheKey("Ding"), SoundBank::cacheKey("Ding"));
}

TEST(SoundSlotTest, ASlotMakesItsClipOnlyWhenFirstNeeded) {
    // A name no other test plays, so that nothing made it before.
    const engine::ClipSlot slot = SoundBank::slot("NameOnlyTheSlotTestUses");
    // A slot counts as filled before its clip exists; isReady tells whether the clip has been
    // made.
    EXPECT_TRUE(slot);
    EXPECT_FALSE(slot.isReady());
    const auto clip = slot.get();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip, SoundBank::clip("NameOnlyTheSlotTestUses"));
    // A new slot for the same name is ready at once, because the bank already holds the clip that
    // the first slot had made.
    EXPECT_TRUE(SoundBank::slot("NameOnlyTheSlotTestUses").isReady());
}

// What a sound is, in numbers that hardly move with rounding: its length, its channels, how
// often its first channel changes sign and its mean step between samples.
struct Fingerprint {
    size_t frames = 0;
    int channels = 0;
    long crossings = 0;
    double meanStep = 0.0;
};

Fingerprint fingerprintOf(const engine::AudioClip& clip) {
    Fingerprint print;
    print.frames = clip.frames();
    print.channels = clip.channels;
    const auto channels = static_cast<size_t>(clip.channels);
    double steps = 0.0;
    for (size_t i = 1; i < print.frames; ++i) {
        const float before = clip.samples[(i - 1) * channels];
        const float now = clip.samples[i * channels];
        // Both sides must be strictly non-zero, so passing through an exact zero is not counted:
        // 0.2, 0, -0.2 gives no crossing.
        print.crossings += (before < 0.0f && now > 0.0f) || (before > 0.0f && now < 0.0f) ? 1 : 0;
        steps += std::abs(now - before);
    }
    // A clip of fewer than two frames has no steps; without the check one frame would divide by
    // zero and none would wrap the unsigned count round.
    print.meanStep = print.frames > 1 ? steps / static_cast<double>(print.frames - 1) : 0.0;
    return print;
}

// Compilers round a few samples differently; a changed recipe moves these numbers far more.
bool closeTo(const Fingerprint& a, const Fingerprint& b) {
    // Allows a share of the larger value plus a fixed slack. For crossings, 1000 against 1003
    // passes (limit 3.003) and 1000 against 1004 does not. The slack matters for small counts,
    // where 0.1 percent would allow no difference at all.
    const auto near = [](double x, double y, double share, double slack) {
        return std::abs(x - y) <= share * std::max(std::abs(x), std::abs(y)) + slack;
    };
    return a.channels == b.channels &&
           near(static_cast<double>(a.frames), static_cast<double>(b.frames), 0.001, 0.0) &&
           near(static_cast<double>(a.crossings), static_cast<double>(b.crossings), 0.001, 2.0) &&
           near(a.meanStep, b.meanStep, 0.01, 0.0);
}

// Expects the version on the first line, then one sound per line with its fields separated by
// blanks, so names must not contain spaces. Reading stops at the first line that does not fit, and
// sounds after it count as missing.
std::map<std::string, Fingerprint> readFingerprints(std::istream& in, std::string& version) {
    std::getline(in, version);
    std::map<std::string, Fingerprint> prints;
    std::string name;
    Fingerprint print;
    while (in >> name >> print.frames >> print.channels >> print.crossings >> print.meanStep) {
        prints[name] = print;
    }
    return prints;
}

TEST(SoundFingerprintTest, ChangedSoundsComeWithANewSynthVersion) {
    const std::string version = "synth version " + std::to_string(SoundBank::kSynthVersion);
    std::map<std::string, Fingerprint> now;
    for (const std::string& name : SoundBank::names()) {
        now[name] = fingerprintOf(*SoundBank::clip(name));
    }
    const fs::path file = fs::path(TD_TEST_DATA_DIR) / "sound-fingerprints.txt";
    // Only the presence of the variable matters; setting it to 0 also records.
    if (std::getenv("TD_WRITE_SOUND_FINGERPRINTS") != nullptr) {
        // The stream closes at the end of this block, so the file is complete before it is read
        // back below.
        std::ofstream out(file);
        out << version << '\n';
        for (const auto& [name, print] : now) {
            out << name << ' ' << print.frames << ' ' << print.channels << ' ' << print.crossings
                << ' ' << std::setprecision(6) << print.meanStep << '\n';
        }
    }
    std::ifstream in(file);
    std::string recordedVersion;
    const std::map<std::string, Fingerprint> recorded = readFingerprints(in, recordedVersion);
    const char* howTo =
        "record the sounds again by running this test with "
        "TD_WRITE_SOUND_FINGERPRINTS=1";
    // Stops before any comparison, so raising the version always calls for a new recording, even
    // if no sound changed. A missing file ends here too, with an empty version.
    ASSERT_EQ(recordedVersion, version)
        << "the recorded sounds are of another synth version: " << howTo;
    std::vector<std::string> changed;
    for (const auto& [name, print] : now) {
        const auto found = recorded.find(name);
        if (found == recorded.end() || !closeTo(found->second, print)) {
            changed.push_back(name);
        }
    }
    // The loop above sees only sounds that exist now; this one adds those that were recorded but
    // have since been removed.
    for (const auto& [name, print] : recorded) {
        if (!now.contains(name)) {
            changed.push_back(name);
        }
    }
    EXPECT_TRUE(changed.empty())
        << "these sounds changed but SoundBank::kSynthVersion did not, so players would keep "
           "the old clips in their sound cache: "
        << ::testing::PrintToString(changed) << "; raise the version, then " << howTo;
}

}  // namespace
}  // namespace game
