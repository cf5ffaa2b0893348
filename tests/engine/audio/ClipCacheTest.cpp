// The sound cache on disk: what is stored reads back exactly, and any damage to a file makes it
// read as absent, so the clip is made and stored again.

#include "engine/audio/ClipCache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Runs ClipCache against real files. Each test gets a new temporary folder, deleted with the
// fixture, so tests can reuse keys without meeting one another's files. The damage cases store a
// clip, alter its file through editFile, expect load to give null, then store again and expect the
// samples back. The rest covers the exact round trip, folders that are missing or cannot be made,
// and clips that store refuses.
class ClipCacheTest : public ::testing::Test {
protected:
    ClipCacheTest() {
        // mkdtemp writes the unique name over the six X's, so the pattern has to be a writable
        // array.
        char pattern[] = "/tmp/clip-cache-test-XXXXXX";
        folder_ = mkdtemp(pattern);
    }
    ~ClipCacheTest() override { fs::remove_all(folder_); }

    static AudioClip stereoClip() {
        AudioClip clip;
        clip.name = "chord";
        clip.channels = 2;
        clip.sampleRate = 22050;
        for (int i = 0; i < 2000; ++i) {
            // Values cycle every 97 samples from -0.5 to about 0.49; 2000 samples in two channels
            // make 1000 whole frames.
            clip.samples.push_back(static_cast<float>(i % 97) / 97.0f - 0.5f);
        }
        return clip;
    }

    // Rewrites the stored file through `edit`.
    void editFile(const fs::path& file, const std::function<void(std::string&)>& edit) {
        std::string bytes;
        {
            // The inner scope closes the reader before the same path is opened again and
            // truncated.
            std::ifstream in(file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        edit(bytes);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }

    fs::path folder_;
};

TEST_F(ClipCacheTest, AStoredClipReadsBackExactly) {
    const ClipCache cache(folder_ / "sounds");
    const AudioClip clip = stereoClip();
    ASSERT_TRUE(cache.store(42, clip));
    const auto loaded = cache.load(42, "chord again");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->name, "chord again");
    EXPECT_EQ(loaded->channels, 2);
    EXPECT_EQ(loaded->sampleRate, 22050);
    EXPECT_EQ(loaded->samples, clip.samples);
    EXPECT_EQ(cache.load(43, "chord"), nullptr) << "another key is another clip";
    for (const auto& entry : fs::directory_iterator(folder_ / "sounds")) {
        EXPECT_EQ(entry.path().extension(), ".clip") << "no part-written file is left";
    }
}

struct Damage {
    const char* name;
    std::function<void(std::string&)> apply;
};

class DamagedClipFile : public ClipCacheTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedClipFile, ReadsAsAbsentAndIsReplacedWhenStoredAgain) {
    const ClipCache cache(folder_);
    const AudioClip clip = stereoClip();
    ASSERT_TRUE(cache.store(7, clip));
    editFile(cache.fileFor(7), GetParam().apply);
    EXPECT_EQ(cache.load(7, "chord"), nullptr);
    ASSERT_TRUE(cache.store(7, clip));
    const auto loaded = cache.load(7, "chord");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->samples, clip.samples);
}

// CutInTheHeader keeps bytes 0 to 19, so byte 20, which ThreeChannels overwrites, is gone.
// OneSampleChanged flips one bit and keeps the length, so a size check alone would miss it. The
// last lambda makes each name part of a test name, so names must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedClipFile,
    ::testing::Values(
        Damage{"Empty", [](std::string& bytes) { bytes.clear(); }},
        Damage{"CutInTheHeader", [](std::string& bytes) { bytes.resize(20); }},
        Damage{"CutInTheSamples", [](std::string& bytes) { bytes.resize(bytes.size() - 3); }},
        Damage{"OneSampleChanged", [](std::string& bytes) { bytes[bytes.size() / 2] ^= 0x10; }},
        Damage{"WrongMagic", [](std::string& bytes) { bytes[0] = 'X'; }},
        Damage{"OtherKeyInside", [](std::string& bytes) { bytes[8] ^= 1; }},
        Damage{"ThreeChannels", [](std::string& bytes) { bytes[20] = 3; }},
        Damage{"BytesAfterTheEnd", [](std::string& bytes) { bytes += "extra"; }},
        Damage{"HugeSampleCount", [](std::string& bytes) { bytes[31] = 0x7f; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClipCacheTest, AMissingFolderIsMadeAndAnUnusableOneOnlyRefusesToStore) {
    const AudioClip clip = stereoClip();
    EXPECT_TRUE(ClipCache(folder_ / "a" / "b").store(1, clip));
    // A plain file stands where a parent folder is needed, so "sounds" cannot be made below it;
    // store has to return false, not throw.
    std::ofstream(folder_ / "file") << "not a folder";
    const ClipCache blocked(folder_ / "file" / "sounds");
    EXPECT_FALSE(blocked.store(1, clip));
    EXPECT_EQ(blocked.load(1, "chord"), nullptr);
}

TEST_F(ClipCacheTest, UnplayableClipsAreNotStored) {
    AudioClip ragged = stereoClip();
    // 1999 samples in two channels leave the last frame half filled.
    ragged.samples.pop_back();
    EXPECT_FALSE(ClipCache(folder_).store(1, ragged));
    EXPECT_FALSE(ClipCache(folder_).store(2, AudioClip{}));
}

}  // namespace
}  // namespace engine
