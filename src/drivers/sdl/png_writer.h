#pragma once

#include "drivers/sdl/rgba_image.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace mw {

// A PNG of `image`: 8-bit RGBA, no filtering, the pixels kept in stored (uncompressed)
// deflate blocks. Screenshots are rare, so simplicity wins over size. Empty when the image is
// not valid().
std::vector<std::uint8_t> encodePng(const RgbaImage& image);

// False, with `error` saying why, when the image is not valid or the file cannot be written.
bool writePng(const std::string& path, const RgbaImage& image, std::string& error);

// The checksums PNG chunks and zlib streams end with.
std::uint32_t crc32(std::span<const std::uint8_t> bytes);
std::uint32_t adler32(std::span<const std::uint8_t> bytes);

} // namespace mw
