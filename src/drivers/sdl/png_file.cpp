/*
 * Saves and loads RgbaImage pictures through libpng's simplified API, where one png_image carries
 * the size, the format and any error text between calls. Writing takes a single call. Reading
 * takes two, because the first has to parse the header before the pixel buffer can be sized for
 * the second.
 */
#include "drivers/sdl/png_file.h"

#include <cstring>
#include <png.h>
#include <vector>

namespace mw {
namespace {

// libpng refuses a png_image whose version is unset and expects its other fields zeroed, so both
// come before the size.
png_image describe(const int width, const int height) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  return image;
}

bool isOpaque(const RgbaImage& image) {
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
    if (image.pixels[i] != 255) {
      return false;
    }
  }
  return true;
}

} // namespace

bool writePng(const std::string& path, const RgbaImage& image, std::string& error) {
  if (!image.valid()) {
    error = "the picture has no pixels to save";
    return false;
  }
  png_image png = describe(image.width, image.height);
  // A picture of the screen is opaque; without its alpha it is a quarter smaller.
  std::vector<std::uint8_t> rgb;
  const std::uint8_t* pixels = image.pixels.data();
  if (isOpaque(image)) {
    rgb.reserve(image.pixels.size() / 4 * 3);
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
      rgb.insert(rgb.end(), {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]});
    }
    // The format and the pointer must change together, or libpng would read three-byte pixels as
    // four.
    png.format = PNG_FORMAT_RGB;
    pixels = rgb.data();
  }
  // The zero stride means tightly packed rows, worked out from the width and the format.
  if (png_image_write_to_file(&png, path.c_str(), 0, pixels, 0, nullptr) == 0) {
    error = "cannot write \"" + path + "\": " + png.message;
    png_image_free(&png);
    return false;
  }
  return true;
}

std::optional<RgbaImage> readPng(const std::string& path, std::string& error) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&png, path.c_str()) == 0) {
    error = "cannot read \"" + path + "\": " + png.message;
    png_image_free(&png);
    return std::nullopt;
  }
  // Set between the two calls, this makes libpng convert whatever the file holds to four bytes a
  // pixel, matching the buffer below.
  png.format = PNG_FORMAT_RGBA;
  RgbaImage image{static_cast<int>(png.width), static_cast<int>(png.height), {}};
  image.pixels.resize(static_cast<std::size_t>(png.width) * png.height * 4);
  if (png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr) == 0) {
    error = "cannot read \"" + path + "\": " + png.message;
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

} // namespace mw
