// The JSON data readers: any bytes in place of a data file give the content or a
// std::runtime_error that names the file; nothing else escapes, nothing crashes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "FuzzCheck.h"
#include "game/board/BoardLayout.h"
#include "game/board/SummonSettings.h"
#include "game/combat/HeroData.h"
#include "game/state/GameData.h"
#include "game/waves/WaveContent.h"

namespace {

const std::filesystem::path& scratchFile() {
    static const std::filesystem::path file = [] {
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("td-fuzz-json-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        return dir / "fuzzed.json";
    }();
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::filesystem::path& file = scratchFile();
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    // The first byte picks the file the rest stands for.
    try {
        switch (data[0] % 5) {
            case 0:
                game::HeroCatalogue::load(file);
                break;
            case 1:
                game::BoardLayout::load(file);
                break;
            case 2:
                game::SummonSettings::load(file);
                break;
            case 3:
                game::WaveContent::load(file, game::dataPath("waves.json"));
                break;
            default:
                game::WaveContent::load(game::dataPath("enemies.json"), file);
                break;
        }
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        // The fuzzed file is at fault, or (for waves) the shipped file that refers to it.
        FUZZ_CHECK(message.find(file.string()) != std::string::npos ||
                       message.find(game::dataPath("waves.json").string()) != std::string::npos ||
                       message.find(game::dataPath("enemies.json").string()) != std::string::npos,
                   message.c_str());
    }
    return 0;
}
