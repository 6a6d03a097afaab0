/*
 * Lists the kept replays a page at a time and passes a chosen one to the replay shelf to watch or
 * share. Open() fetches the list into entries_ and returns to the first page; turning pages and
 * pressing rows then work on that list until the next Open(). Drawing a row and acting on it both
 * go through entryAt(), so a button acts on the replay its row shows.
 */
#include "game/menu/replays_panel.h"

#include "engine/audio.h"
#include "engine/scene_refs.h"
#include "engine/world.h"

#include <string>

namespace mw {
namespace {

// The data model keeps names as views, so they live as long as the program.
constexpr std::array<std::string_view, ReplaysPanel::kRows> kRowNames = {"row1", "row2", "row3",
                                                                         "row4", "row5"};
// Entry i names element i of the matching label array in reflect(), as with the row names above.
constexpr std::array<std::string_view, ReplaysPanel::kRows> kWhenNames = {
    "whenText1", "whenText2", "whenText3", "whenText4", "whenText5"};
constexpr std::array<std::string_view, ReplaysPanel::kRows> kFigureNames = {
    "figureText1", "figureText2", "figureText3", "figureText4", "figureText5"};

std::string figuresText(const ReplayEntry& entry) {
  // Checked first, so the figures of a match that did not finish are never shown as a result.
  if (!entry.finished) {
    return "Unfinished: the game stopped mid-match";
  }
  const MatchFigures& f = entry.figures;
  return "Wave " + std::to_string(f.waves) + "   Score " + std::to_string(f.score) + "   Gems " +
         std::to_string(f.gems);
}

} // namespace

void ReplaysPanel::reflect(Reflection& r) {
  r.field("panel", panel, kPublic);
  r.field("pageText", pageText, kPublic);
  r.field("emptyText", emptyText, kPublic);
  r.field("previousButton", previousButton, kPublic);
  r.field("nextButton", nextButton, kPublic);
  for (std::size_t i = 0; i < kRows; ++i) {
    r.field(kRowNames[i], rows[i], kPublic);
    r.field(kWhenNames[i], whenTexts[i], kPublic);
    r.field(kFigureNames[i], figureTexts[i], kPublic);
  }
  r.operation(
      "Open", [this] { Open(); }, kPublic);
  r.operation(
      "Close", [this] { Close(); }, kPublic);
  r.operation(
      "NextPage", [this] { NextPage(); }, kPublic);
  r.operation(
      "PreviousPage", [this] { PreviousPage(); }, kPublic);
  r.operationInt(
      "Watch", [this](const std::int32_t row) { Watch(row); }, kPublic);
  r.operationInt(
      "Share", [this](const std::int32_t row) { Share(row); }, kPublic);
  r.operation(
      "OpenReplay", [this] { OpenReplay(); }, kPublic);
}

void ReplaysPanel::playClick() {
  if (AudioSource* const click = gameObject().getComponent<AudioSource>()) {
    click->play();
  }
}

void ReplaysPanel::Open() {
  playClick();
  // The only place where the list is fetched. page_ has to be reset along with it, as a shorter
  // list could leave the old page past the end.
  entries_ = replayShelf(world()).replays();
  page_ = 0;
  show();
  activate(panel);
}

void ReplaysPanel::Close() {
  playClick();
  deactivate(panel);
}

void ReplaysPanel::NextPage() {
  playClick();
  // True only if an entry exists beyond this page. With 10 entries the second page gives 2 * 5 <
  // 10, which is false, so it is the last; an empty list stays on page 0.
  if ((page_ + 1) * kRows < entries_.size()) {
    ++page_;
    show();
  }
}

void ReplaysPanel::PreviousPage() {
  playClick();
  if (page_ > 0) {
    --page_;
    show();
  }
}

// Finds the entry behind a row counted from 1 on the current page: row 3 of the second page is 1 *
// 5 + 2, index 7. Gives null for a row outside 1 to kRows or past the end of the list. The pointer
// leads into entries_, so it must not be kept across an Open().
const ReplayEntry* ReplaysPanel::entryAt(const std::int32_t row) const {
  // Rejecting rows below 1 here keeps row - 1 from turning into a huge unsigned number.
  if (row < 1 || row > static_cast<std::int32_t>(kRows)) {
    return nullptr;
  }
  const std::size_t index = page_ * kRows + static_cast<std::size_t>(row - 1);
  return index < entries_.size() ? &entries_[index] : nullptr;
}

void ReplaysPanel::Watch(const std::int32_t row) {
  playClick();
  // A row with nothing behind it only clicks.
  if (const ReplayEntry* entry = entryAt(row)) {
    replayShelf(world()).watch(entry->id);
  }
}

void ReplaysPanel::Share(const std::int32_t row) {
  playClick();
  if (const ReplayEntry* entry = entryAt(row)) {
    replayShelf(world()).share(entry->id);
  }
}

// Needs no row and leaves entries_ as it is; the list is not fetched again until the next Open().
void ReplaysPanel::OpenReplay() {
  playClick();
  replayShelf(world()).openFromOutside();
}

void ReplaysPanel::show() {
  // Rounds up: 11 replays make 3 pages and none make 0. At 0 or 1 page the page text is blank and
  // both arrows are hidden.
  const std::size_t pages = (entries_.size() + kRows - 1) / kRows;
  setText(pageText,
          pages > 1 ? "Page " + std::to_string(page_ + 1) + " of " + std::to_string(pages) : "");
  setText(emptyText, entries_.empty() ? "No replays yet: every match you play is kept here." : "");
  setActive(previousButton, page_ > 0);
  setActive(nextButton, page_ + 1 < pages);
  for (std::size_t i = 0; i < kRows; ++i) {
    // The loop counts from 0 but entryAt() expects the row number a button passes, hence the + 1.
    const ReplayEntry* entry = entryAt(static_cast<std::int32_t>(i + 1));
    if (entry == nullptr) {
      deactivate(rows[i]);
      continue;
    }
    // Undoes the hiding from an earlier page that had fewer entries.
    activate(rows[i]);
    setText(whenTexts[i], entry->when + (entry->daily ? "   Daily match" : ""));
    setText(figureTexts[i], figuresText(*entry));
  }
}

} // namespace mw
