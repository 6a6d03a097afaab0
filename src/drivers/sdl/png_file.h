#pragma once

#include "drivers/sdl/rgba_image.h"

#include <optional>
#include <string>

namespace mw {

// Screenshots as compressed PNG, through libpng. False, with `error` saying why, when the image
// is not valid() or the file cannot be written.
bool writePng(const std::string& path, const RgbaImage& image, std::string& error);

// Any PNG file as 8-bit RGBA. Nothing, with `error` saying why, when it cannot be read.
std::optional<RgbaImage> readPng(const std::string& path, std::string& error);

} // namespace mw
