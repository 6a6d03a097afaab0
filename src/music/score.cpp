/*
 * Answers questions about a parsed score: which interval serves as a chord's third, fifth or
 * seventh, how long a form lasts, and which track has a name.
 */
#include "music/score.h"

#include <algorithm>

namespace mw::music {
namespace {

// The order of `wanted` decides, not the order of the chord's tones.
int firstOf(const std::vector<int>& tones, const std::initializer_list<int> wanted,
            const int otherwise) {
  for (const int w : wanted) {
    if (std::find(tones.begin(), tones.end(), w) != tones.end()) {
      return w;
    }
  }
  return otherwise;
}

} // namespace

int Chord::third() const {
  // A suspended chord's second or fourth stands where the third would.
  return firstOf(tones, {4, 3, 5, 2}, 4);
}

int Chord::fifth() const {
  return firstOf(tones, {7, 6, 8}, 7);
}

int Chord::seventh() const {
  // A sixth chord {0, 4, 7, 9} has neither 10 nor 11, so its 9 comes back.
  return firstOf(tones, {10, 11, 9}, 10);
}

int Track::bars(const std::size_t from) const {
  int total = 0;
  // A section counts each time the form plays it; a `from` past the end gives 0.
  for (std::size_t i = from; i < form.size(); ++i) {
    total += sections[form[i]].bars;
  }
  return total;
}

const Track* Score::track(const std::string& name) const {
  for (const Track& t : tracks) {
    if (t.name == name) {
      return &t;
    }
  }
  return nullptr;
}

} // namespace mw::music
