#pragma once

#include "drivers/sdl/voice_mixer.h"

#include <memory>
#include <string>

namespace mw {

// Reads a WAV file of any layout SDL understands as mono float samples at the file's rate.
// Null, with `error` saying why, when the file is missing or not a usable WAV.
std::unique_ptr<PcmClip> loadWavClip(const std::string& path, std::string& error);

} // namespace mw
