// Any bytes as a replay, or (when the first byte is odd) as a text that may hold a replay
// link: reading it must end with a replay or a message, never a crash or a sanitizer's report,
// and must hold no more than the bounds allow (scripts/fuzz.sh runs it under a memory limit).
// When the first byte's second bit is set, every block's check is made right again first, so
// that a changed byte reaches the events rather than stopping at the check. The corpus files
// begin with that byte.
// A replay that reads is played for its first frames, as `verify` and the viewer would: what
// its events do to a world is loaded from any bytes too. Reading is bounded by the replay's
// own bounds; playing is cut to kFrameBudget frames here, since a replay within its bounds may
// rightly play for millions.

#include "drivers/headless/silent_audio_output.h"
#include "game/game_replays.h"
#include "game/game_scenes.h"
#include "replay/replay_bounds.h"
#include "replay/replay_bytes.h"
#include "replay/replay_format.h"
#include "replay/replay_link.h"
#include "replay/replay_playback.h"
#include "replay/replay_verification.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace {

constexpr int kFrameBudget = 200;
constexpr std::uint8_t kIsLink = 1;
constexpr std::uint8_t kMendChecks = 2;

// The blocks after the magic and the version, each given the check of what it now holds.
void mendChecks(std::vector<std::uint8_t>& bytes) {
  mw::ByteReader header(
      std::span<const std::uint8_t>(bytes).subspan(std::min<std::size_t>(4, bytes.size())));
  header.varint();
  std::size_t offset = 4 + header.offset();
  while (offset < bytes.size()) {
    mw::ByteReader in(std::span<const std::uint8_t>(bytes).subspan(offset));
    in.byte();
    const std::uint64_t length = in.varint();
    const std::size_t end = offset + in.offset() + static_cast<std::size_t>(length);
    if (in.failed() || length > bytes.size() || end + 4 > bytes.size()) {
      return;
    }
    const std::uint32_t check =
        mw::crc32(std::span<const std::uint8_t>(bytes).subspan(offset, end - offset));
    for (int i = 0; i < 4; ++i) {
      bytes[end + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(check >> (8 * i));
    }
    offset = end + 4;
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, const std::size_t size) {
  if (size == 0) {
    return 0;
  }
  static const mw::GameScenes scenes;
  static const mw::ReplayGame game = mw::gameReplays(scenes);
  const std::span<const std::uint8_t> body(data + 1, size - 1);
  std::vector<std::uint8_t> bytes = (data[0] & kIsLink) != 0
                                        ? mw::replayBytesOf(body)
                                        : std::vector<std::uint8_t>(body.begin(), body.end());
  if ((data[0] & kMendChecks) != 0) {
    mendChecks(bytes);
  }
  mw::ParsedReplay parsed = mw::parseReplay(bytes);
  if (!parsed.replay) {
    if (parsed.error.empty()) {
      std::abort();
    }
    return 0;
  }
  if (parsed.replay->frameCount() > mw::replay_bounds::kMostFrames ||
      parsed.replay->events.size() > mw::replay_bounds::kMostEvents) {
    std::abort();
  }
  if (mw::replayRefusal(*parsed.replay, game.rulesVersion)) {
    return 0;
  }
  mw::SilentAudioOutput silence;
  mw::ReplayPlayback playback(std::make_shared<const mw::Replay>(std::move(*parsed.replay)), game,
                              silence);
  for (int frame = 0; frame < kFrameBudget && playback.runFrame(); ++frame) {
  }
  if (playback.framesRun() > playback.frameCount()) {
    std::abort();
  }
  mw::describeFigures(playback.figures());
  return 0;
}
