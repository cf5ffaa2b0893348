/*
 * Turns PNG bytes into RGBA rows that tests can compare. readFile loads a file and hands its bytes
 * to decode, which walks the chunks, joins the IDAT data, inflates it in one go and undoes the row
 * filters from the top down, since a row may be predicted from the one above. Both return nothing
 * on failure and put the reason in the caller's error string, which success leaves untouched.
 */
#pragma once

// A small PNG reader for tests: 8-bit RGBA, not interlaced, any of the five row filters. Checks
// the signature, the order of the chunks and every chunk's CRC.

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace testpng {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows from the top

    // Points at the four bytes of one pixel without checking the range; in a 3-wide image (1, 1)
    // is at byte (1 * 3 + 1) * 4 = 16. The pointer lasts only as long as rgba keeps its storage.
    const uint8_t* pixel(int x, int y) const {
        return rgba.data() +
               (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    }
};

inline uint32_t bigEndian(const uint8_t* at) {
    // The bytes are widened before shifting, so a high top byte cannot run into an int's sign bit.
    // 00 00 02 D0 reads as 720.
    return (uint32_t(at[0]) << 24) | (uint32_t(at[1]) << 16) | (uint32_t(at[2]) << 8) |
           uint32_t(at[3]);
}

/// The decoded image, or the reason it is not a PNG this reader accepts.
inline std::optional<Image> decode(const std::vector<uint8_t>& file, std::string& error) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < 8 || !std::equal(kSignature, kSignature + 8, file.begin())) {
        error = "no PNG signature";
        return std::nullopt;
    }
    Image image;
    std::vector<uint8_t> packed;
    std::vector<std::string> order;
    for (size_t at = 8; at < file.size();) {
        // Length, type and CRC take 12 bytes even in an empty chunk, so this must hold before the
        // length can be read.
        if (at + 12 > file.size()) {
            error = "a chunk runs past the end";
            return std::nullopt;
        }
        const uint32_t length = bigEndian(&file[at]);
        if (at + 12 + length > file.size()) {
            error = "a chunk runs past the end";
            return std::nullopt;
        }
        const std::string type(file.begin() + static_cast<long>(at + 4),
                               file.begin() + static_cast<long>(at + 8));
        const uint8_t* data = &file[at + 8];
        const uint32_t crc = bigEndian(&file[at + 8 + length]);
        // The CRC covers the type and the data but not the length field, hence the start at + 4
        // and the size length + 4.
        if (crc != crc32(0L, &file[at + 4], length + 4)) {
            error = "bad CRC in " + type;
            return std::nullopt;
        }
        order.push_back(type);
        if (type == "IHDR") {
            // The length test comes first, so the later indexes are read only when all 13 bytes
            // exist.
            if (length != 13 || data[8] != 8 || data[9] != 6 || data[12] != 0) {
                error = "not an 8-bit RGBA image without interlace";
                return std::nullopt;
            }
            image.width = static_cast<int>(bigEndian(data));
            image.height = static_cast<int>(bigEndian(data + 4));
        } else if (type == "IDAT") {
            // One zlib stream may be split over several IDAT chunks, so they are joined before
            // inflating.
            packed.insert(packed.end(), data, data + length);
        }
        at += 12 + length;
    }
    // Only the first and last chunks are pinned; other types in between are skipped once their CRC
    // matches.
    if (order.empty() || order.front() != "IHDR" || order.back() != "IEND") {
        error = "chunks out of order";
        return std::nullopt;
    }
    const size_t stride = static_cast<size_t>(image.width) * 4;
    // Each row carries one filter byte before its pixels: 3 x 2 needs (12 + 1) * 2 = 26 bytes.
    std::vector<uint8_t> raw((stride + 1) * static_cast<size_t>(image.height));
    uLongf rawSize = raw.size();
    // rawSize goes in as the capacity and comes back as the bytes written, so the second test
    // catches data that is too short.
    if (uncompress(raw.data(), &rawSize, packed.data(), packed.size()) != Z_OK ||
        rawSize != raw.size()) {
        error = "the image data does not inflate to the image size";
        return std::nullopt;
    }
    image.rgba.assign(stride * static_cast<size_t>(image.height), 0);
    for (int y = 0; y < image.height; ++y) {
        const uint8_t filter = raw[static_cast<size_t>(y) * (stride + 1)];
        const uint8_t* in = &raw[static_cast<size_t>(y) * (stride + 1) + 1];
        uint8_t* out = &image.rgba[static_cast<size_t>(y) * stride];
        const uint8_t* above = y > 0 ? out - stride : nullptr;
        for (size_t i = 0; i < stride; ++i) {
            // Predictions use bytes already decoded into out, not the filtered input: a is the
            // same channel one pixel left, b the byte above, c the one above left. Neighbours
            // outside the image count as 0.
            const int a = i >= 4 ? out[i - 4] : 0;
            const int b = above != nullptr ? above[i] : 0;
            const int c = (above != nullptr && i >= 4) ? above[i - 4] : 0;
            int predicted = 0;
            switch (filter) {
                case 0:
                    predicted = 0;
                    break;
                case 1:
                    predicted = a;
                    break;
                case 2:
                    predicted = b;
                    break;
                case 3:
                    predicted = (a + b) / 2;
                    break;
                case 4: {
                    // The neighbour nearest to a + b - c wins, with ties going to a, then b. For a
                    // = 10, b = 20, c = 12, p is 18 and the distances are 8, 2 and 6, so b is
                    // chosen.
                    const int p = a + b - c;
                    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                    predicted = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
                    break;
                }
                default:
                    error = "unknown filter " + std::to_string(filter);
                    return std::nullopt;
            }
            // The sum is taken modulo 256, as the filters require: 200 + 100 is stored as 44.
            out[i] = static_cast<uint8_t>(in[i] + predicted);
        }
    }
    return image;
}

inline std::optional<Image> readFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    return decode(bytes, error);
}

}  // namespace testpng
