#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/OutputFile.h"

namespace app {

/// A PNG file of an 8-bit RGBA image given row by row from the top, 4 bytes a pixel. Throws
/// std::invalid_argument when the pixels do not match the size.
std::vector<uint8_t> encodePng(int width, int height, const std::vector<uint8_t>& rgba);

/// Writes encodePng's file as an OutputFile (a temporary file beside it, then a rename): a reader
/// or a crash never sees half a picture, an old file stays whole when the write fails, and a kept
/// file is refused. Returns the reason when it cannot.
std::optional<std::string> writePng(const std::filesystem::path& file, int width, int height,
                                    const std::vector<uint8_t>& rgba,
                                    const KeptFiles& kept = KeptFiles());

}  // namespace app
