/*
 * Encodes small images with the app's PNG encoder and decodes them again with the tests' own
 * reader, so each picture is judged by its pixels and not by the exact bytes of the file. The same
 * round trip checks images in memory and files written to disk. The other tests cover sizes that
 * do not fit the pixel data, paths that cannot be written, and what is left in a folder after a
 * write that worked or failed.
 */
#include "app/PngEncoder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "PngReader.h"

namespace {

// Makes RGBA rows from the top down in which the channels follow different rules, so swapped
// channels, rows or columns show up. Red and green wrap at 256: x = 7 gives 280, stored as 24, and
// y = 3 gives 270, stored as 14.
std::vector<uint8_t> gradient(int width, int height) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            rgba.insert(rgba.end(),
                        {static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 90),
                         static_cast<uint8_t>(255 - x * y), static_cast<uint8_t>(100 + x)});
        }
    }
    return rgba;
}

TEST(PngEncoder, ImagesReadBackPixelForPixel) {
    const struct {
        int width;
        int height;
    } sizes[] = {{1, 1}, {3, 2}, {5, 3}, {64, 1}, {1, 40}};
    // The sizes include a single pixel, a single row and a single column, where a pixel has no
    // neighbour on one side or on any.
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        const std::vector<uint8_t> pixels = gradient(size.width, size.height);
        std::string error;
        const auto image = testpng::decode(app::encodePng(size.width, size.height, pixels), error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->width, size.width);
        EXPECT_EQ(image->height, size.height);
        EXPECT_EQ(image->rgba, pixels);
    }
}

TEST(PngEncoder, AFlatScreenPacksSmall) {
    // These are 3,686,400 bytes of pixels, so the limit of 20,000 bytes below asks for real
    // compression, better than 180 to 1.
    const std::vector<uint8_t> black(720 * 1280 * 4, 0);
    const std::vector<uint8_t> png = app::encodePng(720, 1280, black);
    EXPECT_LT(png.size(), 20000u);
    std::string error;
    const auto image = testpng::decode(png, error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->rgba, black);
}

TEST(PngEncoder, PixelsThatDoNotMatchTheSizeAreRefused) {
    // A 2 by 2 image needs 16 bytes, one more than given. In the last case -1 times -1 times 4 is
    // 4, which matches the data, so the signs have to be checked and not just the product.
    EXPECT_THROW(app::encodePng(2, 2, std::vector<uint8_t>(15)), std::invalid_argument);
    EXPECT_THROW(app::encodePng(0, 2, {}), std::invalid_argument);
    EXPECT_THROW(app::encodePng(-1, -1, std::vector<uint8_t>(4)), std::invalid_argument);
}

TEST(PngEncoder, WritingNamesAFileItCannotWrite) {
    const auto error = app::writePng("/nonexistent-dir/shot.png", 1, 1, {1, 2, 3, 4});
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("/nonexistent-dir/shot.png"), std::string::npos) << *error;

    const auto file = std::filesystem::temp_directory_path() /
                      ("tdgame-png-" + std::to_string(::getpid()) + ".png");
    ASSERT_FALSE(app::writePng(file, 2, 1, {1, 2, 3, 4, 5, 6, 7, 8}));
    std::string readError;
    const auto image = testpng::readFile(file.string(), readError);
    // Removed before the assertions, so that a failed one leaves no file behind.
    std::filesystem::remove(file);
    ASSERT_TRUE(image) << readError;
    EXPECT_EQ(image->rgba, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(PngEncoder, WritingReplacesTheWholeFileAndLeavesNoTemporaryFiles) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("tdgame-png-dir-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "shot.png";
    // The unnamed stream closes at the end of this statement, so the old text is on disk before
    // writePng runs.
    std::ofstream(file) << "an older, longer file that is not a picture at all";
    ASSERT_FALSE(app::writePng(file, 1, 1, {9, 8, 7, 6}));
    std::string readError;
    const auto image = testpng::readFile(file.string(), readError);
    ASSERT_TRUE(image) << readError;
    EXPECT_EQ(image->rgba, (std::vector<uint8_t>{9, 8, 7, 6}));

    // A target that cannot be replaced keeps what is there and leaves nothing beside it.
    std::filesystem::create_directory(dir / "taken.png");
    // A file cannot be renamed over a directory, so this write fails at its last step, when a
    // temporary file may already exist. The list of names below shows whether it was cleaned up.
    EXPECT_TRUE(app::writePng(dir / "taken.png", 1, 1, {1, 2, 3, 4}));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken.png"));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"shot.png", "taken.png"}));
    std::filesystem::remove_all(dir);
}

}  // namespace
