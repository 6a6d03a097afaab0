#include "drivers/web/browser/browser_audio_output.h"

#include <emscripten.h>

// The page's side of these calls is Module.mwPage, in web/mergewave.js.
EM_JS(int, pageCanPlay, (const char* clip, std::size_t length),
      { return Module['mwPage'].canPlay(UTF8ToString(clip, length)) ? 1 : 0; });

EM_JS(void, pagePlayVoice,
      (std::size_t voice, std::uint32_t ticket, const char* clip, std::size_t length, float volume,
       float pitch),
      { Module['mwPage'].playVoice(voice, ticket, UTF8ToString(clip, length), volume, pitch); });

namespace mw {

void BrowserAudioOutput::play(const AudioSource& source) {
  if (!source.clip || !(source.pitch > 0)) {
    return;
  }
  const std::string& name = source.clip->name();
  if (pageCanPlay(name.data(), name.size()) == 0) {
    return;
  }
  const std::optional<VoicePool::Grant> grant = voices_.acquire(source.priority);
  if (!grant) {
    return;
  }
  // NaN and negative volumes are silence; the page stops whatever the voice played before.
  const float volume = source.volume > 0 ? (source.volume < 1 ? source.volume : 1.0f) : 0.0f;
  pagePlayVoice(grant->voice, grant->ticket, name.data(), name.size(), volume, source.pitch);
}

} // namespace mw
