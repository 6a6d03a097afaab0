/*
 * Plays a recording into the live world through the recorder, with the services switched to
 * recorded answers before and back to live ones after.
 */
#include "replay/match_resumption.h"

#include "replay/replay_feed.h"

namespace mw {

bool resumeMatch(const ReplayLibrary::Unfinished& match, const ResumptionParts& parts,
                 const std::function<void(bool)>& quiet) {
  std::unique_ptr<ReplaySink> sink = parts.library.reopen(match);
  if (sink == nullptr) {
    return false;
  }
  parts.library.spare(match.id);
  World& world = parts.world;
  // Declared outside the callback because the services answer from it until `answerLive`, after
  // `continueMatch` has returned.
  ReplayedServices replayed(match.replay);
  parts.services.answerFrom(replayed.store, replayed.ads, replayed.purchases);
  if (quiet) {
    quiet(true);
  }
  parts.recorder.continueMatch(match.replay, match.whole.count, std::move(sink), [&] {
    if (!startAsRecorded(world, match.replay.start, parts.router)) {
      return;
    }
    ReplayFeed feed(match.replay, world, replayed);
    while (feed.runFrame()) {
    }
  });
  parts.services.answerLive();
  if (quiet) {
    quiet(false);
  }
  Input& input = world.input();
  // Only a pointer still down needs the cancel, queued where it already is so that it does not
  // move.
  if (input.pointerHeld()) {
    input.queuePointer(Input::EventKind::Cancel, input.pointerPosition());
  }
  input.queuePauseRequest();
  return true;
}

} // namespace mw
