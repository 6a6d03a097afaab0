/*
 * Counts real time between tries at a failed write, and turns each notice the store hands over
 * into a card.
 */
#include "frontend/progress_keeper.h"

#include "cards/overlay_cards.h"
#include "engine/persistent_store.h"

#include <cctype>

namespace mw {

void ProgressKeeper::advance(const float realSeconds) {
  sinceRetry_ += realSeconds;
  if (store_.hasUnsavedChanges() && sinceRetry_ >= kRetrySeconds) {
    store_.savePending();
  }
  // Restarts even with nothing unsaved, so a fresh failure waits at most about kRetrySeconds.
  if (sinceRetry_ >= kRetrySeconds) {
    sinceRetry_ = 0;
  }
  for (std::string& notice : store_.drainNotices()) {
    if (!notice.empty()) {
      notice[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(notice[0])));
    }
    Card card{"Progress", notice + ".", {CardButton{"OK", {}}}};
    card.cancelButton = 0;
    cards_.open(std::move(card));
  }
}

} // namespace mw
