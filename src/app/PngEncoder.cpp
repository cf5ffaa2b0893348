/*
 * Builds a PNG file in memory from RGBA pixels and hands it to the output-file writer. The pixels
 * are filtered row by row, packed by zlib as one stream, then wrapped between a header and an end
 * mark in chunks of length, type, data and checksum. Bad sizes and zlib failures are thrown while
 * encoding, and writePng turns them into a returned reason.
 */
#include "app/PngEncoder.h"

#include <zlib.h>

#include <array>
#include <stdexcept>
#include <string_view>

namespace app {

namespace {

// PNG stores its integers most significant byte first, so a width of 640 goes out as 00 00 02 80
// on any machine.
void putBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value >> 24));
    out.push_back(static_cast<uint8_t>(value >> 16));
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

// `type` has five chars because of the literal's closing NUL, which stays out of the file. The
// length counts the data alone, so the empty IEND chunk has length 0 yet still gets a checksum
// over its type.
void putChunk(std::vector<uint8_t>& out, const char (&type)[5], const std::vector<uint8_t>& data) {
    putBigEndian(out, static_cast<uint32_t>(data.size()));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The checksum covers the type and the data.
    const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(data.size() + 4));
    putBigEndian(out, static_cast<uint32_t>(crc));
}

}  // namespace

std::vector<uint8_t> encodePng(int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        throw std::invalid_argument("a PNG of " + std::to_string(width) + " x " +
                                    std::to_string(height) + " needs " +
                                    std::to_string(std::max(width, 0) * std::max(height, 0) * 4) +
                                    " bytes of RGBA, got " + std::to_string(rgba.size()));
    }
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    // Every row starts with its filter byte; "up" (2) suits screenshots with large flat areas.
    std::vector<uint8_t> filtered;
    filtered.reserve((rowBytes + 1) * static_cast<size_t>(height));
    for (int row = 0; row < height; ++row) {
        const uint8_t* line = rgba.data() + rowBytes * static_cast<size_t>(row);
        filtered.push_back(row == 0 ? 0 : 2);
        if (row == 0) {
            filtered.insert(filtered.end(), line, line + rowBytes);
            continue;
        }
        const uint8_t* above = line - rowBytes;
        for (size_t i = 0; i < rowBytes; ++i) {
            // The difference wraps modulo 256 and a decoder adds it back the same way: 10 below
            // 250 is stored as 16, and 250 + 16 wraps to 10. Equal rows become runs of zeros,
            // which deflate packs well.
            filtered.push_back(static_cast<uint8_t>(line[i] - above[i]));
        }
    }
    // compress2 reads the buffer's capacity from packedSize and leaves the used length there,
    // hence the resize afterwards.
    uLongf packedSize = compressBound(static_cast<uLong>(filtered.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, filtered.data(), static_cast<uLong>(filtered.size()),
                  6) != Z_OK) {
        throw std::runtime_error("zlib could not compress the image");
    }
    packed.resize(packedSize);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    putBigEndian(header, static_cast<uint32_t>(width));
    putBigEndian(header, static_cast<uint32_t>(height));
    header.insert(header.end(),
                  {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, standard filters, no interlace
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", packed);
    putChunk(png, "IEND", {});
    return png;
}

std::optional<std::string> writePng(const std::filesystem::path& file, int width, int height,
                                    const std::vector<uint8_t>& rgba, const KeptFiles& kept) {
    std::vector<uint8_t> png;
    try {
        png = encodePng(width, height, rgba);
    } catch (const std::exception& error) {
        return std::string(error.what());
    }
    return writeOutputFile(
        file, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), kept);
}

}  // namespace app
