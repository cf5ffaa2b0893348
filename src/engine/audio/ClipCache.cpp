/*
 * Saves finished sound clips as binary files and reads them back, so that a later run can skip
 * making them. Both directions meet at the path built from the key and at one layout of magic,
 * header and raw samples, so a change to either side must be matched in the other. Loading trusts
 * nothing until the header and then the checksum agree, and storing writes a side file before
 * renaming it. Failures come back as null or false, and the folder path is the only state an
 * object holds.
 */
#include "engine/audio/ClipCache.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

namespace engine {

namespace {

constexpr std::array<char, 8> kMagic = {'T', 'D', 'C', 'L', 'I', 'P', '0', '1'};

// Laid out as written: the magic, then these, then the samples as 32-bit floats.
struct Header {
    // The sizes 8 + 4 + 4 + 8 + 8 fill 32 bytes without padding, which matters because the struct
    // is written and read as raw memory.
    uint64_t key = 0;
    uint32_t sampleRate = 0;
    uint32_t channels = 0;
    uint64_t samples = 0;
    uint64_t checksum = 0;
};

// Four interleaved multiply-xor lanes over the sample words: cheap next to reading the file,
// and any damaged word changes it.
uint64_t checksumOf(const std::vector<float>& samples) {
    std::array<uint64_t, 4> lanes = {0x9e3779b97f4a7c15ull, 0xbf58476d1ce4e5b9ull,
                                     0x94d049bb133111ebull, 0x2545f4914f6cdd1dull};
    constexpr uint64_t kPrime = 0x100000001b3ull;
    for (size_t i = 0; i < samples.size(); ++i) {
        uint32_t word = 0;
        std::memcpy(&word, &samples[i], sizeof word);
        uint64_t& lane = lanes[i % 4];
        // Xor and multiplying by an odd number can both be undone modulo 2^64, so one changed word
        // always changes its lane, and the final fold carries that into the sum.
        lane = (lane ^ word) * kPrime;
    }
    uint64_t sum = samples.size();
    for (const uint64_t lane : lanes) {
        sum = (sum ^ lane) * kPrime;
    }
    return sum;
}

std::string hex(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

}  // namespace

ClipCache::ClipCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

uint64_t ClipCache::hash(const std::string& bytes, uint64_t hash) {
    for (const char byte : bytes) {
        // Without the cast, a byte above 127 would be sign-extended where char is signed, and the
        // same input would give another key there.
        hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3ull;
    }
    return hash;
}

std::filesystem::path ClipCache::fileFor(uint64_t key) const {
    return folder_ / (hex(key) + ".clip");
}

std::shared_ptr<AudioClip> ClipCache::load(uint64_t key, const std::string& name) const {
    std::ifstream in(fileFor(key), std::ios::binary);
    if (!in) {
        return nullptr;
    }
    std::array<char, 8> magic{};
    Header header;
    in.read(magic.data(), magic.size());
    in.read(reinterpret_cast<char*>(&header), sizeof header);
    constexpr uint64_t kMostSamples = 1ull << 28;  // a gigabyte: no sound of ours comes close
    // This runs before the resize, so a damaged count cannot ask for a huge buffer. Five samples
    // in stereo fail too, since 5 % 2 is 1.
    if (!in || magic != kMagic || header.key != key || header.sampleRate == 0 ||
        (header.channels != 1 && header.channels != 2) || header.samples == 0 ||
        header.samples > kMostSamples || header.samples % header.channels != 0) {
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = static_cast<int>(header.sampleRate);
    clip->channels = static_cast<int>(header.channels);
    clip->samples.resize(header.samples);
    in.read(reinterpret_cast<char*>(clip->samples.data()),
            static_cast<std::streamsize>(header.samples * sizeof(float)));
    // The peek rejects files with bytes left over after the last sample.
    if (!in || in.peek() != std::char_traits<char>::eof() ||
        checksumOf(clip->samples) != header.checksum) {
        return nullptr;
    }
    return clip;
}

bool ClipCache::store(uint64_t key, const AudioClip& clip) const {
    if (!clip.problem().empty() || clip.samples.empty()) {
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) {
        return false;
    }
    // A name of its own for each writer, so two games starting at once never share a file.
    static std::atomic<unsigned> written{0};
    const std::filesystem::path target = fileFor(key);
    const std::filesystem::path part = target.string() + "." + std::to_string(getpid()) + "." +
                                       std::to_string(written++) + ".part";
    Header header;
    header.key = key;
    header.sampleRate = static_cast<uint32_t>(clip.sampleRate);
    header.channels = static_cast<uint32_t>(clip.channels);
    header.samples = clip.samples.size();
    header.checksum = checksumOf(clip.samples);
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(kMagic.data(), kMagic.size());
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(clip.samples.data()),
                  static_cast<std::streamsize>(clip.samples.size() * sizeof(float)));
        // Closing flushes buffered data, so the check below also catches a late write error, as
        // well as a failed open.
        out.close();
        if (!out) {
            std::filesystem::remove(part, error);
            return false;
        }
    }
    // Both paths share a folder, so this stays within one file system and replaces an older clip
    // of that key.
    std::filesystem::rename(part, target, error);
    if (error) {
        std::filesystem::remove(part, error);
        return false;
    }
    return true;
}

}  // namespace engine
