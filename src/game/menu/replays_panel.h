#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"
#include "engine/ui_components.h"
#include "game_api/replay_shelf.h"

#include <array>
#include <cstdint>
#include <vector>

namespace mw {

// The menu's list of kept matches, a page of rows at a time: when, the wave reached, the score
// and the gems, with a button to watch and one to share each; and a button to open a replay
// from outside. What the rows show comes from the front end's replay shelf.
class ReplaysPanel final : public ComponentOf<ReplaysPanel> {
public:
  static constexpr std::string_view kTypeName = "ReplaysPanel";
  static constexpr std::size_t kRows = 5;

  void reflect(Reflection& r) override;

  void Open();
  void Close();
  void NextPage();
  void PreviousPage();
  // Rows counted from 1 on the page that shows.
  void Watch(std::int32_t row);
  void Share(std::int32_t row);
  void OpenReplay();

  ObjectRef panel;
  ComponentRef<Label> pageText;
  ComponentRef<Label> emptyText;
  // Shown only when there is a page that way.
  ObjectRef previousButton;
  ObjectRef nextButton;
  std::array<ObjectRef, kRows> rows{};
  std::array<ComponentRef<Label>, kRows> whenTexts{};
  std::array<ComponentRef<Label>, kRows> figureTexts{};

private:
  void show();
  void playClick();
  const ReplayEntry* entryAt(std::int32_t row) const;

  std::vector<ReplayEntry> entries_;
  std::size_t page_ = 0;
};

} // namespace mw
