/*
 * Finds the drawing for a sprite name by asking the art families in turn, and builds a sprite with
 * that drawing, or with only its name and size when no family has one.
 */
#include "game/art/game_art.h"

#include "game/art/art_families.h"

namespace mw {

std::optional<VectorDrawing> artFor(const std::string_view spriteName) {
  using Family = std::optional<VectorDrawing> (*)(std::string_view);
  for (const Family family :
       {&art::boardArt, &art::towerArt, &art::enemyArt, &art::interfaceArt, &art::effectsArt}) {
    // The first family to answer wins.
    if (std::optional<VectorDrawing> drawing = family(spriteName)) {
      return drawing;
    }
  }
  return std::nullopt;
}

std::unique_ptr<Sprite> drawnSprite(std::string name, const float width, const float height) {
  // Look the name up before it is moved into the sprite below.
  std::optional<VectorDrawing> drawing = artFor(name);
  if (!drawing) {
    return std::make_unique<Sprite>(std::move(name), width, height);
  }
  return std::make_unique<Sprite>(std::move(name), width, height, std::move(*drawing));
}

} // namespace mw
