#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"
#include "engine/ui_components.h"

namespace mw {

// Says at the start of a match what it is played on, when that is not plain Normal: shown from
// the match's first frame until its first wave begins.
class LevelNotice final : public ComponentOf<LevelNotice> {
public:
  static constexpr std::string_view kTypeName = "LevelNotice";

  void reflect(Reflection& r) override;
  void start() override;
  void update() override;

  ObjectRef notice;
  ComponentRef<Label> noticeText;

private:
  ObjectRef controller_;
};

} // namespace mw
