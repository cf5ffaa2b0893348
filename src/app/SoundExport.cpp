/*
 * Writes the game's generated sounds as WAV files, building each header by hand. exportSounds
 * walks the names of the sound bank, has a clip made for each and passes it to writeWav, which
 * sends header and samples through an OutputFile and commits it. soundExportFiles joins folder and
 * name in the same way, so the two must change together for the list to match what is written.
 */
#include "app/SoundExport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <system_error>
#include <vector>

#include "game/audio/SoundBank.h"

namespace app {

namespace {

void put16(std::ostream& file, uint16_t value) {
    // WAV numbers are stored low byte first on any machine: 0x1234 goes out as 34 12. put32 builds
    // on this by sending its low half first.
    const char bytes[2] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
    file.write(bytes, 2);
}
void put32(std::ostream& file, uint32_t value) {
    put16(file, static_cast<uint16_t>(value & 0xFFFF));
    put16(file, static_cast<uint16_t>(value >> 16));
}

std::optional<std::string> writeWav(const std::filesystem::path& path,
                                    const engine::AudioClip& clip, const KeptFiles& kept) {
    OutputFile output(path, kept);
    std::ostream& file = output.stream();
    const auto channels = static_cast<uint16_t>(clip.channels);
    const auto rate = static_cast<uint32_t>(clip.sampleRate);
    const auto dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    file.write("RIFF", 4);
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data header make the 36.
    put32(file, 36 + dataBytes);
    file.write("WAVEfmt ", 8);
    put32(file, 16);
    put16(file, 1);  // plain PCM
    put16(file, channels);
    put32(file, rate);
    put32(file, rate * channels * 2);
    put16(file, static_cast<uint16_t>(channels * 2));
    put16(file, 16);
    file.write("data", 4);
    put32(file, dataBytes);
    std::vector<char> data(dataBytes);
    for (size_t i = 0; i < clip.samples.size(); ++i) {
        // Without the clamp a louder sample would not fit 16 bits. Full scale maps to 32767 and
        // -32767.
        const float sample = std::clamp(clip.samples[i], -1.0f, 1.0f);
        const auto value = static_cast<int16_t>(std::lround(sample * 32767.0f));
        data[2 * i] = static_cast<char>(static_cast<uint16_t>(value) & 0xFF);
        data[2 * i + 1] = static_cast<char>(static_cast<uint16_t>(value) >> 8);
    }
    file.write(data.data(), static_cast<std::streamsize>(data.size()));
    return output.commit();
}

}  // namespace

std::vector<std::filesystem::path> soundExportFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const std::string& name : game::SoundBank::names()) {
        files.push_back(folder / (name + ".wav"));
    }
    return files;
}

std::optional<std::string> exportSounds(const std::filesystem::path& folder, std::ostream& out,
                                        const KeptFiles& kept) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return "cannot make the folder " + folder.string() + ": " + error.message();
    }
    int effects = 0;
    int loops = 0;
    for (const std::string& name : game::SoundBank::names()) {
        const std::filesystem::path path = folder / (name + ".wav");
        // The first failure ends the export; files committed before it are not removed here.
        if (auto error = writeWav(path, *game::SoundBank::make(name), kept)) {
            return error;
        }
        ++(game::SoundBank::loops(name) ? loops : effects);
    }
    out << "wrote " << effects << " effects and " << loops << " music loops to " << folder.string()
        << '\n';
    return std::nullopt;
}

}  // namespace app
