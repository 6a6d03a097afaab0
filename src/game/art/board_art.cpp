#include "game/art/art_families.h"
#include "game/art/drawing_kit.h"
#include "game/art/palette.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mw::art {
namespace {

namespace p = palette;

// The ground is stretched over the whole board, 25.6 by 21 units: its details are placed and
// sized in board units so that they stay round after the stretch.
constexpr Vec2 kBoardUnits{25.6f, 21.0f};

// Detail near the edge is cut off at the edge, as the board ends there.
Vec2 onBoard(const Vec2 boardPoint) {
  return {std::clamp(boardPoint.x / kBoardUnits.x, -0.5f, 0.5f),
          std::clamp(boardPoint.y / kBoardUnits.y, -0.5f, 0.5f)};
}

std::vector<Vec2> boardBlob(const Vec2 center, const float radius, Scatter& scatter,
                            const int corners) {
  std::vector<Vec2> points;
  for (int i = 0; i < corners; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(corners);
    const float r = radius * scatter.between(0.8f, 1.15f);
    points.push_back(
        onBoard({center.x + r * std::cos(angle), center.y + r * 0.75f * std::sin(angle)}));
  }
  return points;
}

std::vector<Vec2> boardEllipse(const Vec2 center, const float rx, const float ry,
                               const int corners) {
  std::vector<Vec2> points = ellipsePoints(center, rx, ry, corners);
  for (Vec2& point : points) {
    point = onBoard(point);
  }
  return points;
}

void tuft(VectorDrawing& d, const Vec2 at, const float height, Scatter& scatter) {
  // Three blades fanning out, the middle one tallest and lit.
  const float lean = scatter.between(-0.05f, 0.05f);
  const struct {
    float dx;
    float tipX;
    float h;
    Color color;
  } blades[] = {{-0.07f, -0.16f, 0.7f, p::kTuft},
                {0.07f, 0.17f, 0.75f, p::kTuft},
                {0.0f, 0.02f, 1.0f, p::kTuftLight}};
  for (const auto& blade : blades) {
    const Vec2 base{at.x + blade.dx, at.y};
    d.polygon({onBoard({base.x - 0.045f, base.y}), onBoard({base.x + 0.045f, base.y}),
               onBoard({base.x + blade.tipX + lean, base.y + height * blade.h})},
              blade.color);
  }
}

void pebble(VectorDrawing& d, const Vec2 at, const float size) {
  d.polygon(boardEllipse({at.x + 0.03f, at.y - 0.05f}, size * 1.2f, size * 0.8f, 10), p::kShadow);
  d.polygon(boardEllipse(at, size * 1.2f, size * 0.8f, 10), p::kStoneDark);
  d.polygon(boardEllipse({at.x - size * 0.1f, at.y + size * 0.12f}, size * 1.0f, size * 0.6f, 10),
            p::kStone);
  d.polygon(boardEllipse({at.x - size * 0.4f, at.y + size * 0.3f}, size * 0.35f, size * 0.2f, 8),
            p::kStoneLight);
}

// A round shrub of three clumps, lit on top.
void bush(VectorDrawing& d, const Vec2 at, const float size) {
  const Vec2 clumps[] = {{-0.55f, -0.1f}, {0.55f, -0.12f}, {0.0f, 0.22f}};
  d.polygon(boardEllipse({at.x + 0.08f, at.y - size * 0.55f}, size * 1.5f, size * 0.5f, 14),
            p::kShadow);
  for (const Vec2 c : clumps) {
    d.polygon(boardEllipse({at.x + c.x * size, at.y + c.y * size}, size * 0.78f, size * 0.7f, 14),
              p::kInk);
  }
  for (const Vec2 c : clumps) {
    d.polygon(boardEllipse({at.x + c.x * size, at.y + c.y * size}, size * 0.7f, size * 0.62f, 14),
              p::kBush);
  }
  for (const Vec2 c : clumps) {
    d.polygon(boardEllipse({at.x + c.x * size - size * 0.12f, at.y + c.y * size + size * 0.2f},
                           size * 0.38f, size * 0.28f, 12),
              p::kBushLight);
  }
}

void flower(VectorDrawing& d, const Vec2 at, const Color petals) {
  constexpr float kPetal = 0.07f;
  for (int i = 0; i < 5; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / 5 + 0.3f;
    d.polygon(boardEllipse({at.x + 0.08f * std::cos(angle), at.y + 0.08f * std::sin(angle)}, kPetal,
                           kPetal, 8),
              petals);
  }
  d.polygon(boardEllipse(at, 0.045f, 0.045f, 8), p::kGoldDark);
}

VectorDrawing ground() {
  VectorDrawing d;
  d.rect({-0.5f, -0.5f}, {0.5f, 0.5f}, p::kGrass);
  Scatter scatter(20240611);
  const Vec2 half{kBoardUnits.x / 2 - 0.8f, kBoardUnits.y / 2 - 0.8f};
  for (int i = 0; i < 26; ++i) {
    const Vec2 at{scatter.between(-half.x, half.x), scatter.between(-half.y, half.y)};
    const Color color = i % 2 == 0 ? p::kGrassLight : p::kGrassDark;
    d.polygon(boardBlob(at, scatter.between(1.2f, 2.6f), scatter, 14), color);
  }
  for (int i = 0; i < 170; ++i) {
    const Vec2 at{scatter.between(-half.x, half.x), scatter.between(-half.y, half.y)};
    tuft(d, at, scatter.between(0.22f, 0.34f), scatter);
  }
  for (int i = 0; i < 34; ++i) {
    const Vec2 at{scatter.between(-half.x, half.x), scatter.between(-half.y, half.y)};
    pebble(d, at, scatter.between(0.09f, 0.2f));
  }
  for (int i = 0; i < 30; ++i) {
    const Vec2 at{scatter.between(-half.x, half.x), scatter.between(-half.y, half.y)};
    flower(d, at, i % 3 == 0 ? p::kFlowerYellow : p::kFlowerWhite);
  }
  for (int i = 0; i < 14; ++i) {
    const Vec2 at{scatter.between(-half.x, half.x), scatter.between(-half.y, half.y)};
    bush(d, at, scatter.between(0.3f, 0.45f));
  }
  return d;
}

// Each leg of the road stretches this square along its length, a few times more than across
// it, and the next leg covers the bend: any edge drawn here would come out thick at the ends
// and cut across the bends. So the road is one plain fill; sand on grass is edge enough.
VectorDrawing road() {
  VectorDrawing d;
  d.rect({-0.5f, -0.5f}, {0.5f, 0.5f}, p::kRoad);
  return d;
}

// The keep the enemies march on, seen from above; its gate faces the road coming down to it.
VectorDrawing base() {
  VectorDrawing d;
  d.circle({0.03f, -0.04f}, 0.46f, p::kShadow);
  outlinedCircle(d, {0, 0}, 0.45f, p::kWall);
  d.circle({0, 0}, 0.35f, p::kInk);
  d.circle({0, 0}, 0.33f, p::kWallDark);
  d.ring({0, 0}, 0.42f, 0.36f, p::kWallLight);
  // Battlements around the wall top.
  for (int i = 0; i < 12; ++i) {
    const float angle = 6.2831853f * (static_cast<float>(i) + 0.5f) / 12;
    const Vec2 at{0.395f * std::cos(angle), 0.395f * std::sin(angle)};
    const float degrees = angle * 180 / std::numbers::pi_v<float> + 45;
    std::vector<Vec2> block = ellipsePoints(at, 0.06f, 0.06f, 4, degrees);
    outlinedPolygon(d, block, p::kWall, 0.022f);
  }
  // Gate and its bridge over the wall, up where the road arrives.
  outlinedRoundedRect(d, {-0.09f, 0.3f}, {0.09f, 0.49f}, 0.03f, p::kWood);
  d.rect({-0.005f, 0.32f}, {0.005f, 0.47f}, p::kInk);
  // Central tower with its cone roof, lit from the top left, its ridges running to the point.
  const Vec2 top{0, -0.02f};
  outlinedCircle(d, top, 0.24f, p::kRoofDark);
  std::vector<Vec2> litHalf;
  for (int i = 0; i <= 16; ++i) {
    const float angle =
        std::numbers::pi_v<float> / 4 + std::numbers::pi_v<float> * static_cast<float>(i) / 16;
    litHalf.push_back({top.x + 0.21f * std::cos(angle), top.y + 0.21f * std::sin(angle)});
  }
  d.polygon(litHalf, p::kRoof);
  for (int i = 0; i < 8; ++i) {
    const float angle = 6.2831853f * (static_cast<float>(i) + 0.5f) / 8;
    d.line(top, {top.x + 0.21f * std::cos(angle), top.y + 0.21f * std::sin(angle)}, 0.012f,
           withAlpha(p::kInk, 110));
  }
  d.polygon(ellipsePoints({-0.08f, 0.06f}, 0.06f, 0.035f, 10, 45), withAlpha(p::kRoofLight, 200));
  outlinedCircle(d, {0, -0.02f}, 0.045f, p::kBrass, 0.018f);
  // The banner on the roof's point.
  d.line({0, -0.02f}, {0.0f, 0.2f}, 0.022f, p::kInk);
  outlinedPolygon(d, {{0.005f, 0.2f}, {0.005f, 0.08f}, {0.17f, 0.14f}}, p::kFlag, 0.018f);
  return d;
}

VectorDrawing cell() {
  VectorDrawing d;
  d.roundedRect({-0.44f, -0.48f}, {0.48f, 0.44f}, 0.1f, p::kShadow);
  outlinedRoundedRect(d, {-0.46f, -0.46f}, {0.46f, 0.46f}, 0.1f, p::kPadSide);
  d.roundedRect({-0.43f, -0.37f}, {0.43f, 0.43f}, 0.08f, p::kPad);
  d.roundedRect({-0.37f, -0.31f}, {0.37f, 0.37f}, 0.05f, p::kPadTop);
  d.roundedRect({-0.37f, 0.33f}, {0.37f, 0.37f}, 0.02f, shade(p::kPadTop, 1.25f));
  for (const Vec2 at :
       {Vec2{-0.37f, -0.31f}, Vec2{0.37f, -0.31f}, Vec2{-0.37f, 0.37f}, Vec2{0.37f, 0.37f}}) {
    d.circle(at, 0.035f, p::kPadSide);
    d.circle({at.x - 0.008f, at.y + 0.008f}, 0.015f, shade(p::kPadTop, 1.2f));
  }
  return d;
}

VectorDrawing canSet() {
  VectorDrawing d;
  d.roundedRect({-0.45f, -0.45f}, {0.45f, 0.45f}, 0.1f, p::kFreeGlow);
  roundedFrame(d, {-0.49f, -0.49f}, {0.49f, 0.49f}, 0.13f, 0.07f, p::kFree);
  const Color plus = withAlpha(p::kFree, 210);
  d.rect({-0.16f, -0.045f}, {0.16f, 0.045f}, plus);
  d.rect({-0.045f, -0.16f}, {0.045f, -0.045f}, plus);
  d.rect({-0.045f, 0.045f}, {0.045f, 0.16f}, plus);
  return d;
}

VectorDrawing cantSet() {
  VectorDrawing d;
  d.roundedRect({-0.45f, -0.45f}, {0.45f, 0.45f}, 0.1f, p::kTakenGlow);
  roundedFrame(d, {-0.49f, -0.49f}, {0.49f, 0.49f}, 0.13f, 0.07f, p::kTaken);
  return d;
}

// A badge in the corner, above the tower it marks: an arrow up, as a merge lifts the tier.
VectorDrawing canMerge() {
  VectorDrawing d;
  roundedFrame(d, {-0.49f, -0.49f}, {0.49f, 0.49f}, 0.13f, 0.045f, p::kMerge);
  const Vec2 c{0.29f, 0.29f};
  d.circle({c.x + 0.015f, c.y - 0.02f}, 0.18f, p::kShadow);
  outlinedCircle(d, c, 0.18f, p::kMerge, 0.035f);
  d.circle({c.x - 0.05f, c.y + 0.06f}, 0.06f, withAlpha(p::kWhite, 110));
  outlinedPolygon(d,
                  placed({{0, 0.13f},
                          {0.12f, 0.0f},
                          {0.045f, 0.0f},
                          {0.045f, -0.12f},
                          {-0.045f, -0.12f},
                          {-0.045f, 0.0f},
                          {-0.12f, 0.0f}},
                         {c.x, c.y - 0.005f}, 1.0f),
                  p::kWhite, 0.025f);
  return d;
}

// The keyboard's cursor: four corner brackets, light on a dark edge, so that it shows on the
// grass, on a cell's own markers and on a tower alike, and never hides what the cell holds.
VectorDrawing keyboardCursor() {
  VectorDrawing d;
  constexpr float kOuter = 0.5f;
  constexpr float kArm = 0.24f;
  constexpr float kBand = 0.09f;
  constexpr float kEdge = 0.03f;
  for (const Vec2 corner : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
    const auto bracket = [&](const float outer, const float arm, const float band,
                             const Color color) {
      const Vec2 tip{corner.x * outer, corner.y * outer};
      d.rect(tip, {tip.x - corner.x * arm, tip.y - corner.y * band}, color);
      d.rect(tip, {tip.x - corner.x * band, tip.y - corner.y * arm}, color);
    };
    bracket(kOuter, kArm, kBand, p::kInk);
    bracket(kOuter - kEdge, kArm - 2 * kEdge, kBand - 2 * kEdge, p::kSelect);
  }
  return d;
}

VectorDrawing selected() {
  VectorDrawing d;
  d.roundedRect({-0.44f, -0.44f}, {0.44f, 0.44f}, 0.1f, p::kSelectGlow);
  roundedFrame(d, {-0.5f, -0.5f}, {0.5f, 0.5f}, 0.14f, 0.06f, p::kSelect);
  roundedFrame(d, {-0.42f, -0.42f}, {0.42f, 0.42f}, 0.08f, 0.02f, withAlpha(p::kSelect, 150));
  return d;
}

} // namespace

constexpr Vec2 kMarginUnits{34.0f, 21.6f};

// Detail at the margin's edge is cut off there, as the grass ends there.
Vec2 onMargin(const Vec2 board) {
  return {std::clamp(board.x / kMarginUnits.x, -0.5f, 0.5f),
          std::clamp(board.y / kMarginUnits.y, -0.5f, 0.5f)};
}

// Grass beyond the board's own ground, under it and out to where the widest window reaches:
// plain, with a little detail in the bands either side that only wide windows show.
VectorDrawing groundMargin() {
  const auto unit = onMargin;
  VectorDrawing d;
  d.rect({-0.5f, -0.5f}, {0.5f, 0.5f}, p::kGrass);
  Scatter scatter(20261225);
  constexpr float kInner = 13.2f;
  constexpr float kOuter = 16.6f;
  for (int i = 0; i < 24; ++i) {
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    const Vec2 at{side * scatter.between(kInner, kOuter), scatter.between(-10.0f, 10.0f)};
    if (i < 8) {
      const float r = scatter.between(0.8f, 1.6f);
      std::vector<Vec2> blob = ellipsePoints({0, 0}, r, r * 0.75f, 12);
      for (Vec2& point : blob) {
        point = unit({at.x + point.x, at.y + point.y});
      }
      d.polygon(blob, i % 4 == 0 ? p::kGrassLight : p::kGrassDark);
    } else {
      const float h = scatter.between(0.22f, 0.32f);
      d.polygon(
          {unit({at.x - 0.12f, at.y}), unit({at.x + 0.12f, at.y}), unit({at.x + 0.02f, at.y + h})},
          p::kTuftLight);
    }
  }
  return d;
}

// A cave in a heap of rocks, its mouth facing right where the road leaves it: where the waves
// come from, seen from above.
VectorDrawing gate() {
  VectorDrawing d;
  Scatter scatter(29);
  for (int i = 0; i < 9; ++i) {
    const float angle = 1.75f + 2.8f * static_cast<float>(i) / 8;
    const float r = 0.3f + scatter.between(-0.02f, 0.04f);
    const Vec2 at{0.1f + r * std::cos(angle), r * std::sin(angle)};
    const float size = scatter.between(0.09f, 0.13f);
    d.polygon(ellipsePoints({at.x + 0.03f, at.y - 0.03f}, size, size * 0.85f, 7, 15), p::kShadow);
    outlinedPolygon(d, ellipsePoints(at, size, size * 0.85f, 7, scatter.between(0, 60)),
                    i % 2 == 0 ? p::kStone : p::kStoneDark);
    d.polygon(
        ellipsePoints({at.x - size * 0.3f, at.y + size * 0.3f}, size * 0.35f, size * 0.2f, 6, 30),
        p::kStoneLight);
  }
  // The mouth: darkness deepening towards the back.
  d.polygon(ellipsePoints({0.12f, 0}, 0.26f, 0.3f, 20), p::kInk);
  d.polygon(ellipsePoints({0.06f, 0}, 0.17f, 0.21f, 18), shade(p::kInk, 0.6f));
  d.rect({0.2f, -0.2f}, {0.5f, 0.2f}, p::kRoad);
  return d;
}

std::optional<VectorDrawing> boardArt(const std::string_view name) {
  if (name == "Board/Gate") {
    return gate();
  }
  if (name == "Board/GroundMargin") {
    return groundMargin();
  }
  if (name == "Board/Ground") {
    return ground();
  }
  if (name == "Board/Road") {
    return road();
  }
  if (name == "Board/Base") {
    return base();
  }
  if (name == "Board/Cell") {
    return cell();
  }
  if (name == "Board/CanSet") {
    return canSet();
  }
  if (name == "Board/CantSet") {
    return cantSet();
  }
  if (name == "Board/CanMerge") {
    return canMerge();
  }
  if (name == "Board/Selected") {
    return selected();
  }
  if (name == "Board/KeyboardCursor") {
    return keyboardCursor();
  }
  return std::nullopt;
}

} // namespace mw::art
