/*
 * Writes pictures with writePng, reads them back with readPng and compares the pixels byte for
 * byte. Further tests bound the size of a one-colour file and check that bad input is refused with
 * a reason. The tests share one scratch folder and remove the files they write.
 */
#include "drivers/sdl/png_file.h"
#include "scratch_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace mw {
namespace {

// Four bytes a pixel, row by row, each channel following its own formula so that swapped channels
// or rows show. Pixel x=2, y=1 gets 15, 3, 3, 253. Larger values wrap at 256: x=40, y=0 gives 280,
// stored as 24.
RgbaImage patternImage(const int width, const int height) {
  RgbaImage image{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.pixels.insert(image.pixels.end(),
                          {static_cast<std::uint8_t>(x * 7 + y), static_cast<std::uint8_t>(y * 3),
                           static_cast<std::uint8_t>(x ^ y), static_cast<std::uint8_t>(255 - x)});
    }
  }
  return image;
}

std::filesystem::path scratch(const std::string& name) {
  // Made at the first call and kept until the program ends, so every test in this process gets the
  // same folder.
  static const ScratchFolder folder("png");
  return folder / name;
}

TEST(PngFileTest, PicturesReadBackToTheSamePixels) {
  // The 256-wide picture runs through every alpha from 255 down to 0, so colours must survive even
  // under full transparency.
  for (const auto& [width, height] : {std::pair{1, 1}, {7, 3}, {200, 90}, {256, 1}}) {
    const RgbaImage image = patternImage(width, height);
    const std::string path = scratch("round_trip.png").string();
    std::string error;
    ASSERT_TRUE(writePng(path, image, error)) << error;
    const std::optional<RgbaImage> back = readPng(path, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, width);
    EXPECT_EQ(back->height, height);
    EXPECT_TRUE(back->pixels == image.pixels) << width << "x" << height;
    std::filesystem::remove(path);
  }
}

TEST(PngFileTest, AnOpaquePictureReadsBackOpaqueWithTheSameColours) {
  RgbaImage image = patternImage(33, 17);
  // Alpha is the fourth byte of each pixel: indexes 3, 7, 11 and so on.
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
    image.pixels[i] = 255;
  }
  const std::string path = scratch("opaque.png").string();
  std::string error;
  ASSERT_TRUE(writePng(path, image, error)) << error;
  const std::optional<RgbaImage> back = readPng(path, error);
  ASSERT_TRUE(back) << error;
  EXPECT_TRUE(back->pixels == image.pixels);
  std::filesystem::remove(path);
}

TEST(PngFileTest, AFlatPictureIsStoredCompressed) {
  RgbaImage flat{1280, 720, {}};
  flat.pixels.assign(static_cast<std::size_t>(1280) * 720 * 4, 40);
  const std::filesystem::path path = scratch("flat.png");
  std::string error;
  ASSERT_TRUE(writePng(path.string(), flat, error)) << error;
  // 3.7 MB of pixels; deflate makes a few kilobytes of one colour.
  EXPECT_LT(std::filesystem::file_size(path), 20000u);
  std::filesystem::remove(path);
}

TEST(PngFileTest, BadPicturesAndPlacesAreRefusedWithAReason) {
  const RgbaImage image = patternImage(9, 4);
  RgbaImage shortOfPixels = image;
  // A 9 by 4 picture needs 144 bytes; this one has 143.
  shortOfPixels.pixels.pop_back();
  const std::filesystem::path path = scratch("bad.png");
  // The second picture's empty pixels agree with its zero width, so only the width itself can get
  // it refused.
  for (const RgbaImage& bad : {shortOfPixels, RgbaImage{0, 4, {}}}) {
    std::string error;
    EXPECT_FALSE(writePng(path.string(), bad, error));
    EXPECT_FALSE(error.empty());
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  std::string error;
  EXPECT_FALSE(writePng("/nonexistent-folder/x.png", image, error));
  EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos) << error;

  std::ofstream(path) << "not a picture";
  // The failed write left its message here, which would satisfy the check below even if readPng
  // gave no reason.
  error.clear();
  EXPECT_FALSE(readPng(path.string(), error));
  EXPECT_FALSE(error.empty());
  std::filesystem::remove(path);
}

} // namespace
} // namespace mw
