/*
 * Checks the game's vector art by measuring it. Free helpers reduce a drawing to its bounds,
 * colours, raw coordinates or a small raster picture, and the tests compare those results. The
 * fixture runs the real scenes without a screen and collects the sprites and towers found on live
 * objects. Its tests load the match scene first, since copyEveryMatchTemplate looks up tagged
 * objects there, and only then ask for the towers, which include the copies.
 */
#include "engine/render_components.h"
#include "engine/sprite.h"
#include "engine/ui_components.h"
#include "fixture.h"
#include "game/art/game_art.h"
#include "game/art/palette.h"
#include "game/board/tile_map_controller.h"
#include "game/enemies/wave_spawner.h"
#include "game/game_scenes.h"
#include "game/match/game_controller.h"
#include "game/towers/tower_display.h"
#include "render/span_rasteriser.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

namespace mw {
namespace {

// Bounds in the drawing's own units, with y growing upwards; the tests expect art to lie within
// -0.5 to 0.5 on both axes.
struct Extent {
  float left = 0;
  float bottom = 0;
  float right = 0;
  float top = 0;
};

Extent extentOf(const VectorDrawing& drawing) {
  // Starts inside out, so the first point covered sets all four sides. A drawing with no shapes
  // keeps this inverted box.
  Extent e{1e9f, 1e9f, -1e9f, -1e9f};
  const auto cover = [&e](const Vec2 p, const float reach) {
    e.left = std::min(e.left, p.x - reach);
    e.right = std::max(e.right, p.x + reach);
    e.bottom = std::min(e.bottom, p.y - reach);
    e.top = std::max(e.top, p.y + reach);
  };
  for (const VectorShape& shape : drawing.shapes()) {
    if (const auto* polygon = std::get_if<PolygonShape>(&shape)) {
      for (const Vec2 p : polygon->points) {
        cover(p, 0);
      }
    } else if (const auto* circle = std::get_if<CircleShape>(&shape)) {
      cover(circle->center, circle->radius);
    } else if (const auto* line = std::get_if<LineShape>(&shape)) {
      // A line's square ends reach at most half its width past either end point.
      cover(line->from, line->width / 2);
      cover(line->to, line->width / 2);
    }
  }
  return e;
}

Color colorOf(const VectorShape& shape) {
  // Works for every kind of shape as long as each has a `color` member; a new kind without one
  // would not compile.
  return std::visit([](const auto& s) { return s.color; }, shape);
}

bool sameColor(const Color a, const Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Counts the shapes painted in exactly the mark colour, alpha included. Any other shape given that
// same colour would be counted as a mark too.
int marksIn(const VectorDrawing& drawing) {
  return static_cast<int>(
      std::count_if(drawing.shapes().begin(), drawing.shapes().end(), [](const VectorShape& s) {
        return sameColor(colorOf(s), palette::kTierMark);
      }));
}

using ColorKey = std::tuple<int, int, int, int>;
// A set, so neither the order of the shapes nor how often a colour is used affects a comparison.
std::set<ColorKey> colorsOf(const VectorDrawing& drawing) {
  std::set<ColorKey> colors;
  for (const VectorShape& shape : drawing.shapes()) {
    const Color c = colorOf(shape);
    colors.insert({c.r, c.g, c.b, c.a});
  }
  return colors;
}

// The outline of every shape, colours left out, to tell one silhouette from another.
std::vector<float> geometryOf(const VectorDrawing& drawing) {
  // Numbers follow the drawing order, so two lists are equal only when the same coordinates come
  // in the same sequence. Line widths are not part of them.
  std::vector<float> numbers;
  for (const VectorShape& shape : drawing.shapes()) {
    if (const auto* polygon = std::get_if<PolygonShape>(&shape)) {
      for (const Vec2 p : polygon->points) {
        numbers.insert(numbers.end(), {p.x, p.y});
      }
    } else if (const auto* circle = std::get_if<CircleShape>(&shape)) {
      numbers.insert(numbers.end(), {circle->center.x, circle->center.y, circle->radius});
    } else if (const auto* line = std::get_if<LineShape>(&shape)) {
      numbers.insert(numbers.end(), {line->from.x, line->from.y, line->to.x, line->to.y});
    }
  }
  return numbers;
}

// A drawing's solid shapes, shadows and glows left out, drawn opaque on a square of `size`
// pixels: 0 where nothing is.
std::vector<std::uint32_t> solidPixelsOf(const VectorDrawing& drawing, const int size) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size * size), 0);
  SpanRasteriser raster;
  // The last value is the length of a row in bytes, four for each pixel: 256 for a picture 64
  // wide.
  raster.setTarget(PixelBuffer{pixels.data(), size, size, size * 4});
  const float scale = static_cast<float>(size);
  const auto at = [scale](const Vec2 p) {
    // Moves the origin from the centre to the top left corner and turns y downwards. At size 64,
    // (-0.5, 0.5) becomes (0, 0) and (0, 0) becomes (32, 32).
    return Vec2{(p.x + 0.5f) * scale, (0.5f - p.y) * scale};
  };
  for (const VectorShape& shape : drawing.shapes()) {
    Color c = colorOf(shape);
    // Alpha below 128 is what counts as a shadow or glow here. Such a shape would otherwise widen
    // the outline that overlapOf compares.
    if (c.a < 128) {
      continue;
    }
    // Full alpha keeps a shape's colour from blending with what lies under it, so mainHueOf counts
    // the colours the drawing names and not mixtures of them.
    c.a = 255;
    if (const auto* polygon = std::get_if<PolygonShape>(&shape)) {
      std::vector<Vec2> points;
      for (const Vec2 p : polygon->points) {
        points.push_back(at(p));
      }
      raster.fillPolygon(points, c);
    } else if (const auto* circle = std::get_if<CircleShape>(&shape)) {
      // Lengths need only the scale, not the shift that at() gives to points: a radius of 0.25 is
      // 16 pixels at size 64.
      raster.fillCircle(FilledCircle{at(circle->center), circle->radius * scale, c});
    } else if (const auto* line = std::get_if<LineShape>(&shape)) {
      raster.drawLine(LineSegment{at(line->from), at(line->to), line->width * scale, c});
    }
  }
  return pixels;
}

bool solid(const std::uint32_t pixel) {
  // Alpha is the top byte of a pixel, so a pixel counts once it is about half opaque.
  return (pixel >> 24) >= 128;
}

// How much of two outlines is the same: 1 for the same, 0 for nothing in common.
float overlapOf(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  // Divides the pixels solid in both pictures by those solid in at least one: 300 shared out of
  // 400 covered gives 0.75. Both pictures must have the same size, since one index walks through
  // both.
  std::size_t both = 0;
  std::size_t either = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    both += solid(a[i]) && solid(b[i]) ? 1 : 0;
    either += solid(a[i]) || solid(b[i]) ? 1 : 0;
  }
  // Two empty pictures count as the same, which also avoids dividing zero by zero.
  return either == 0 ? 1 : static_cast<float>(both) / static_cast<float>(either);
}

// The hue, in degrees, of the colour most of a picture shows, ink and white aside.
float mainHueOf(const std::vector<std::uint32_t>& pixels) {
  std::map<std::uint32_t, int> count;
  for (const std::uint32_t pixel : pixels) {
    const int r = static_cast<int>(pixel & 0xFF);
    const int g = static_cast<int>((pixel >> 8) & 0xFF);
    const int b = static_cast<int>((pixel >> 16) & 0xFF);
    // The spread between the strongest and weakest channel is near zero for black, white and grey,
    // so only clear colours pass. It also means the span divided by further down is above 60,
    // never zero.
    if (solid(pixel) && std::max({r, g, b}) - std::min({r, g, b}) > 60) {
      // Setting alpha to full puts pixels that differ only in alpha under one key.
      ++count[pixel | 0xFF000000u];
    }
  }
  // The map is ordered by pixel value and max_element keeps the first of equals, so a tie between
  // two colours is settled the same way on each run.
  const auto most = std::max_element(
      count.begin(), count.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  if (most == count.end()) {
    // No clear colour was found; -1 cannot be mistaken for a hue, which lies from 0 up to 360.
    return -1;
  }
  const std::uint32_t pixel = most->first;
  const float r = static_cast<float>(pixel & 0xFF);
  const float g = static_cast<float>((pixel >> 8) & 0xFF);
  const float b = static_cast<float>((pixel >> 16) & 0xFF);
  const float hi = std::max({r, g, b});
  const float span = hi - std::min({r, g, b});
  // The strongest channel picks a third of the colour circle, and the difference of the other two
  // gives the place within it. Red 255, green 200, blue 0 gives 60 * 200 / 255, about 47 degrees.
  // Red 255, green 0, blue 51 gives -12, which the return turns into 348.
  const float hue = 60 * (r == hi   ? (g - b) / span
                          : g == hi ? 2 + (b - r) / span
                                    : 4 + (r - g) / span);
  return hue < 0 ? hue + 360 : hue;
}

float hueApart(const float a, const float b) {
  const float d = std::fabs(a - b);
  // Hues lie on a circle, so the shorter way round counts: 350 and 10 are 340 apart one way and 20
  // the other.
  return std::min(d, 360 - d);
}

// Gold, mana, energy and gems each have an outline of their own, so that they are told apart
// by shape alone, and a colour of their own besides.
TEST(GameArt, TheFourCurrenciesDifferInOutlineAndInColour) {
  const char* const kIcons[] = {"UI/IconGold", "UI/IconMana", "UI/IconEnergy", "UI/IconGem"};
  std::vector<std::vector<std::uint32_t>> pictures;
  for (const char* name : kIcons) {
    const std::optional<VectorDrawing> drawing = artFor(name);
    // Has to stop the test here, because the next line dereferences the drawing.
    ASSERT_TRUE(drawing.has_value()) << name;
    pictures.push_back(solidPixelsOf(*drawing, 64));
  }
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    // A result of -1 means no clear colour, and hueApart would treat it as a hue.
    ASSERT_GE(mainHueOf(pictures[i]), 0) << kIcons[i] << " has a colour";
    // Starting at i + 1 compares each pair once, six pairs for the four icons.
    for (std::size_t j = i + 1; j < pictures.size(); ++j) {
      // Outlines may share much of their area, as all are drawn in the same square, but less than
      // four fifths of what the two cover together.
      EXPECT_LT(overlapOf(pictures[i], pictures[j]), 0.8f) << kIcons[i] << " and " << kIcons[j];
      EXPECT_GT(hueApart(mainHueOf(pictures[i]), mainHueOf(pictures[j])), 40)
          << kIcons[i] << " and " << kIcons[j];
    }
  }
}

// The real game: both scenes as the player sees them, with one copy of every template the
// match makes things from, so that each sprite the game can put on screen is in use somewhere.
class GameArtTest : public ::testing::Test {
protected:
  GameArtTest() {
    // Assets and the scene catalog are set up before any test body runs, as the tests load scenes
    // straight away.
    registerGameAssets(fixture.world().resources());
    fixture.world().setSceneCatalog(scenes);
  }

  World& world() { return fixture.world(); }

  // Returns the sprites the copies show before their first frame: a projectile with nothing to
  // chase is gone after it.
  std::vector<const Sprite*> copyEveryMatchTemplate() {
    // Both lookups by tag are dereferenced unchecked, so the match scene must be loaded before
    // this is called.
    GameObject& owner = *world().findWithTag("GameController");
    const GameController& controller = *owner.getComponent<GameController>();
    const WaveSpawner& spawner = *owner.getComponent<WaveSpawner>();
    std::vector<ObjectRef> originals;
    // Towers go in before anything else, because originals.front() is used below as a tower to
    // reach its bullet template.
    for (const ObjectList& tier : controller.Tier) {
      originals.insert(originals.end(), tier->begin(), tier->end());
    }
    originals.insert(originals.end(), spawner.enemies->begin(), spawner.enemies->end());
    originals.insert(originals.end(), spawner.SuperEnemies->begin(), spawner.SuperEnemies->end());
    originals.push_back(spawner.BossEnemy);
    const GameObject& cell = *world().findWithTag("TowerCell");
    originals.push_back(cell.getComponent<TileMapController>()->generator);
    const auto* tower =
        originals.empty() ? nullptr : originals.front()->getComponent<TowerDisplay>();
    if (tower == nullptr) {
      // ADD_FAILURE records the failure without leaving the function; the ASSERT macros cannot be
      // used where a value is returned.
      ADD_FAILURE() << "the match has no tower templates";
      return {};
    }
    // Only the first tower's bullet is copied, not one for each tower.
    originals.push_back(tower->bulletTemplate);
    for (const ObjectRef& original : originals) {
      EXPECT_TRUE(world().instantiate(original, {0, 0, 0}));
    }
    const std::vector<const Sprite*> beforeStart = spritesInUse();
    // Towers take their pictures from their definitions when they start.
    fixture.frames(1);
    return beforeStart;
  }

  // Every sprite an object of the world shows or is set to show, each once.
  std::vector<const Sprite*> spritesInUse() {
    // The set drops repeats, since many objects can share one sprite.
    std::set<const Sprite*> found;
    for (const GameObject* object : world().liveObjects()) {
      for (const auto& component : object->components()) {
        if (const auto* renderer = dynamic_cast<const SpriteRenderer*>(component.get())) {
          found.insert(renderer->sprite.get());
        } else if (const auto* image = dynamic_cast<const Image*>(component.get())) {
          found.insert(image->sprite.get());
        }
      }
    }
    // Renderers and images with no sprite set have put a null in the set; one erase removes it, as
    // a set holds it once at most.
    found.erase(nullptr);
    return {found.begin(), found.end()};
  }

  // Looks at live objects only, so the template towers appear here once copyEveryMatchTemplate has
  // made copies of them.
  std::vector<const TowerDisplay*> towersInUse() {
    std::vector<const TowerDisplay*> towers;
    for (const GameObject* object : world().liveObjects()) {
      if (const auto* display = object->getComponent<TowerDisplay>()) {
        towers.push_back(display);
      }
    }
    return towers;
  }

  test::HeadlessFixture fixture;
  GameScenes scenes;
};

TEST_F(GameArtTest, EverySpriteEitherSceneShowsHasADrawingInsideItsSquare) {
  std::vector<const Sprite*> sprites;
  ASSERT_TRUE(world().loadSceneNow(kMainMenuScene));
  fixture.frames(1);
  // Taken before the match loads, because spritesInUse sees only what is live at the moment of the
  // call.
  sprites = spritesInUse();
  ASSERT_TRUE(world().loadSceneNow(kMatchScene));
  fixture.frames(1);
  const std::vector<const Sprite*> copies = copyEveryMatchTemplate();
  // Gathered again after the copies have had their first frame, when towers have taken their
  // pictures from their definitions; the earlier list still covers what was gone by then.
  const std::vector<const Sprite*> match = spritesInUse();
  sprites.insert(sprites.end(), copies.begin(), copies.end());
  sprites.insert(sprites.end(), match.begin(), match.end());
  // The tower menu shows previews only once a tower is tapped: they come from the definitions.
  for (const TowerDisplay* tower : towersInUse()) {
    ASSERT_TRUE(tower->tower) << tower->gameObject().name();
    sprites.push_back(tower->tower->towerPreview.get());
  }

  // unique removes only neighbours that are equal, so the pointers are sorted first. Each sprite
  // is then checked and reported once.
  std::sort(sprites.begin(), sprites.end());
  sprites.erase(std::unique(sprites.begin(), sprites.end()), sprites.end());
  // Towers, enemies, the board and the interface are all there.
  ASSERT_GT(sprites.size(), 100u);
  // Leaves room for float rounding in coordinates meant to lie exactly on the edge.
  constexpr float kSlack = 1e-4f;
  for (const Sprite* sprite : sprites) {
    // spritesInUse drops nulls, but the previews were added unchecked, so a definition without one
    // is caught here.
    ASSERT_NE(sprite, nullptr);
    const VectorDrawing* drawing = sprite->drawing();
    ASSERT_NE(drawing, nullptr) << sprite->name() << " has no picture";
    // Needs a check of its own: extentOf gives an inside-out box for an empty drawing, and that
    // would pass all four bounds below.
    EXPECT_FALSE(drawing->empty()) << sprite->name();
    const Extent e = extentOf(*drawing);
    EXPECT_GE(e.left, -0.5f - kSlack) << sprite->name();
    EXPECT_LE(e.right, 0.5f + kSlack) << sprite->name();
    EXPECT_GE(e.bottom, -0.5f - kSlack) << sprite->name();
    EXPECT_LE(e.top, 0.5f + kSlack) << sprite->name();
  }
}

TEST_F(GameArtTest, EachTowerTierShowsItsOwnColourAndThatManyMarks) {
  ASSERT_TRUE(world().loadSceneNow(kMatchScene));
  fixture.frames(1);
  copyEveryMatchTemplate();
  const std::vector<const TowerDisplay*> towers = towersInUse();
  // The checks below run once per tower found, so without an exact count a missing tower would
  // simply go unchecked.
  ASSERT_EQ(towers.size(), 30u);
  for (const TowerDisplay* a : towers) {
    const Tower& definition = *a->tower.get();
    SCOPED_TRACE(definition.name());
    const int tier = definition.towerLevel;
    // What the board shows is the definition's picture for this very tier.
    ASSERT_EQ(a->NoRotatedPart->sprite.get(), definition.towerSprite_2.get());
    // towerSprite_2 is the fixed base and towerSprite_1 the turret that turns on it.
    const VectorDrawing& base = *definition.towerSprite_2->drawing();
    const VectorDrawing& turret = *definition.towerSprite_1->drawing();
    // A tower of tier 3 must have three marks on its base and three on its preview, and none on
    // its turret.
    EXPECT_EQ(marksIn(base), tier);
    EXPECT_EQ(marksIn(*definition.towerPreview->drawing()), tier);
    EXPECT_EQ(marksIn(turret), 0);
    for (const TowerDisplay* b : towers) {
      const Tower& other = *b->tower.get();
      // Leaves only other tiers of the same kind. Definitions are compared by address, so two
      // copies of one tower are not set against each other.
      if (&other == &definition || other.towerName != definition.towerName) {
        continue;
      }
      // The sets need to differ in just one colour, so tiers may share outlines and common shades.
      EXPECT_NE(colorsOf(turret), colorsOf(*other.towerSprite_1->drawing())) << other.name();
      EXPECT_NE(colorsOf(base), colorsOf(*other.towerSprite_2->drawing())) << other.name();
    }
  }
}

TEST_F(GameArtTest, KindsOfOneTierDifferInOutlineNotJustColour) {
  ASSERT_TRUE(world().loadSceneNow(kMatchScene));
  fixture.frames(1);
  copyEveryMatchTemplate();
  const std::vector<const TowerDisplay*> towers = towersInUse();
  for (const TowerDisplay* a : towers) {
    for (const TowerDisplay* b : towers) {
      const Tower& first = *a->tower.get();
      const Tower& second = *b->tower.get();
      // Keeps pairs of the same tier but different kinds. Asking for the first name to sort before
      // the second takes each pair once and skips a tower paired with itself.
      if (first.towerLevel != second.towerLevel || first.towerName >= second.towerName) {
        continue;
      }
      EXPECT_NE(geometryOf(*first.towerSprite_1->drawing()),
                geometryOf(*second.towerSprite_1->drawing()))
          << first.name() << " and " << second.name() << " turrets";
      EXPECT_NE(geometryOf(*first.towerSprite_2->drawing()),
                geometryOf(*second.towerSprite_2->drawing()))
          << first.name() << " and " << second.name() << " bases";
    }
  }
}

// The game turns a turret's up axis towards its target, and the muzzle flash sits on the barrel.
TEST_F(GameArtTest, TurretsAndTheirMuzzleFlashPointUp) {
  ASSERT_TRUE(world().loadSceneNow(kMatchScene));
  fixture.frames(1);
  copyEveryMatchTemplate();
  std::vector<const Sprite*> turning;
  for (const TowerDisplay* tower : towersInUse()) {
    // Read from the parts on the live tower, not from its definition, so this measures what is
    // really turned on the board.
    turning.push_back(tower->RotatedPart->sprite.get());
    const GameObject* flash = tower->ShootEffect.get();
    ASSERT_NE(flash, nullptr);
    turning.push_back(flash->getComponent<SpriteRenderer>()->sprite.get());
  }
  // Two sprites for each of the 30 towers, its turret and its flash.
  ASSERT_EQ(turning.size(), 60u);
  for (const Sprite* sprite : turning) {
    const Extent e = extentOf(*sprite->drawing());
    // The origin is the point of turning, and the art must reach at least 0.1 further above it
    // than below: with a bottom of -0.2, the top has to pass 0.3.
    EXPECT_GT(e.top, -e.bottom + 0.1f) << sprite->name();
    // And it is not lopsided to one side, which would read as aiming off the target.
    EXPECT_NEAR(e.right, -e.left, 0.2f) << sprite->name();
  }
}

TEST(GameArt, NamesTheGameNeverShowsHaveNoDrawing) {
  // Mostly near misses of real names: tiers outside the range, a missing tier, a part or a kind
  // that does not exist, a name cut short. Each must be turned down, not matched to the closest
  // picture.
  for (const char* name :
       {"", "Nothing", "UI/Panels", "Board", "Towers/Tank7/Turret", "Towers/Tank0/Base",
        "Towers/Tank/Turret", "Towers/Tank1/Barrel", "Towers/Tank1", "Towers/Tank12/Base",
        "Towers/Rocket1/Base", "Enemies/Walker7"}) {
    EXPECT_FALSE(artFor(name).has_value()) << name;
  }
  // Guards against the list above passing only because nothing is ever found. MG6 also shows that
  // tier 6 is accepted where the list rejects 7.
  EXPECT_TRUE(artFor("Towers/Tank1/Turret").has_value());
  EXPECT_TRUE(artFor("Towers/MG6/Preview").has_value());
}

TEST(GameArt, ASpriteWithoutArtKeepsItsSizeAndShowsNothing) {
  // An unknown name still gives a usable sprite, so a layout can rely on its size although it has
  // no drawing.
  const auto unknown = drawnSprite("Nothing/Here", 40, 20);
  EXPECT_EQ(unknown->drawing(), nullptr);
  EXPECT_EQ(unknown->width(), 40);
  const auto known = drawnSprite("UI/IconGold", 64, 64);
  ASSERT_NE(known->drawing(), nullptr);
  EXPECT_EQ(known->name(), "UI/IconGold");
}

} // namespace
} // namespace mw
