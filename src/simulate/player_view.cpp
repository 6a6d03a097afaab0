/*
 * Acts on and reads the match through the names and tags of the world's objects. click, shows and
 * read all go through shown, which remembers the object found for each name but returns it only
 * while it is active; readNumber builds on read. Taps and clicks are passed to the recorder, if
 * there is one, before they take effect.
 */
#include "simulate/player_view.h"

#include "engine/number_format.h"
#include "engine/ui_components.h"
#include "replay/match_recorder.h"

namespace mw {

const std::vector<ObjectRef>& PlayerView::cells() {
  // The board stays as the scene built it; a new scene brings new cells.
  if (cells_.empty() || !cells_.front()) {
    cells_ = world_.findAllWithTag("TowerCell");
  }
  return cells_;
}

std::size_t PlayerView::cellCount() {
  return cells().size();
}

void PlayerView::tapCell(const std::size_t index) {
  const std::vector<ObjectRef>& board = cells();
  GameObject* const cell = index < board.size() ? board[index].get() : nullptr;
  if (cell == nullptr) {
    return;
  }
  if (recorder_ != nullptr) {
    recorder_->tapped(*cell, false);
  }
  // The tap is meant for the board, so the flag is cleared while it lasts and then put back as it
  // was.
  Input& input = world_.input();
  const bool before = input.pointerOverUi();
  input.setPointerOverUi(false);
  world_.tap(*cell);
  input.setPointerOverUi(before);
}

GameObject* PlayerView::shown(const std::string_view name) {
  auto found = byName_.find(name);
  if (found == byName_.end()) {
    found = byName_.emplace(std::string(name), Found{}).first;
  }
  Found& entry = found->second;
  if (!entry.object && entry.lookedAt != world_.objectSetVersion()) {
    entry.lookedAt = world_.objectSetVersion();
    for (GameObject* const o : world_.objects()) {
      // Inactive objects match too, so the entry still serves when the object is shown later;
      // whether it is active is tested anew on each call.
      if (!o->isTemplate() && o->name() == name) {
        entry.object = o->ref();
        break;
      }
    }
  }
  GameObject* const object = entry.object.get();
  return object != nullptr && object->activeInHierarchy() ? object : nullptr;
}

bool PlayerView::shows(const std::string_view name) {
  return shown(name) != nullptr;
}

bool PlayerView::click(const std::string_view button) {
  GameObject* const object = shown(button);
  Button* const pressed = object != nullptr ? object->getComponent<Button>() : nullptr;
  if (pressed == nullptr) {
    return false;
  }
  if (recorder_ != nullptr) {
    recorder_->clicked(*object);
  }
  pressed->click();
  return true;
}

std::optional<std::string> PlayerView::read(const std::string_view label) {
  GameObject* const object = shown(label);
  const Label* const text = object != nullptr ? object->getComponent<Label>() : nullptr;
  if (text == nullptr) {
    return std::nullopt;
  }
  return text->text;
}

std::optional<std::int32_t> PlayerView::readNumber(const std::string_view label) {
  const std::optional<std::string> text = read(label);
  if (!text) {
    return std::nullopt;
  }
  // Text ending in "EXTRA WAVE" leaves "WAVE", which is no number, and that is what sends
  // screen::wave on to its second look at the label.
  const std::size_t space = text->find_last_of(' ');
  const std::string_view last = space == std::string::npos
                                    ? std::string_view(*text)
                                    : std::string_view(*text).substr(space + 1);
  std::int32_t number = 0;
  if (!parseInt32(last, number)) {
    return std::nullopt;
  }
  return number;
}

} // namespace mw
