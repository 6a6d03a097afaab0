#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"
#include "engine/ui_components.h"

namespace mw {

// The menu's choice of difficulty beside Play: each press takes the next level (Normal, Hard,
// Expert, and round again), kept in the store for every match from then on, and shows the
// level with its best score.
class DifficultyChoice final : public ComponentOf<DifficultyChoice> {
public:
  static constexpr std::string_view kTypeName = "DifficultyChoice";

  void reflect(Reflection& r) override;
  void start() override;

  void NextLevel();

  ComponentRef<Label> levelText;
  ComponentRef<Label> bestText;

private:
  void show();
};

} // namespace mw
