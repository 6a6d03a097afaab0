/*
 * Decodes a WAV file through SDL, converts it to one channel of native floats without changing its
 * rate, and copies the result into a new clip that the caller owns.
 */
#include "drivers/sdl/wav_clip_loader.h"

#include <SDL.h>
#include <cstring>
#include <vector>

namespace mw {

std::unique_ptr<PcmClip> loadWavClip(const std::string& path, std::string& error) {
  SDL_AudioSpec layout{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  // The RWops is closed by the call whether or not it succeeds.
  if (SDL_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1, &layout, &data, &length) == nullptr) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_AudioCVT cvt{};
  if (SDL_BuildAudioCVT(&cvt, layout.format, layout.channels, layout.freq, AUDIO_F32SYS, 1,
                        layout.freq) < 0) {
    error = SDL_GetError();
    SDL_FreeWAV(data);
    return nullptr;
  }
  // SDL converts in place and the data may grow on the way, so the buffer is sized for the largest
  // stage: 1000 bytes of 8-bit mono end as 4000 bytes of floats.
  std::vector<Uint8> work(static_cast<std::size_t>(length) *
                          static_cast<std::size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1));
  std::memcpy(work.data(), data, length);
  SDL_FreeWAV(data);
  // When no conversion is needed the bytes are already mono floats, and the loaded length stands.
  std::size_t converted = length;
  if (cvt.needed != 0) {
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) < 0) {
      error = SDL_GetError();
      return nullptr;
    }
    converted = static_cast<std::size_t>(cvt.len_cvt);
  }
  auto clip = std::make_unique<PcmClip>();
  clip->sampleRate = layout.freq;
  clip->samples.resize(converted / sizeof(float));
  std::memcpy(clip->samples.data(), work.data(), clip->samples.size() * sizeof(float));
  return clip;
}

} // namespace mw
