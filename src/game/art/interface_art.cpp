#include "game/art/art_families.h"
#include "game/art/drawing_kit.h"
#include "game/art/palette.h"

#include <cmath>
#include <numbers>

// Interface pictures are stretched to whatever box the layout gives them, so their corners and
// borders are kept small; translucent ones are built from pieces that never overlap, so that
// no layer shows through another.
namespace mw::art {
namespace {

namespace p = palette;

// A translucent body inside an opaque-looking border. Radius and border are given per axis:
// a box shown wide is drawn narrow, so that its corners come out round.
VectorDrawing framedPanel(const Vec2 radius, const Vec2 border, const Color fill,
                          const Color edge) {
  VectorDrawing d;
  roundedFrame(d, {-0.5f, -0.5f}, {0.5f, 0.5f}, radius, border, edge);
  roundedBox(d, {-0.5f + border.x, -0.5f + border.y}, {0.5f - border.x, 0.5f - border.y},
             {radius.x - border.x, radius.y - border.y}, fill);
  return d;
}

// Panels are shown roughly square.
VectorDrawing panel() {
  return framedPanel({0.05f, 0.05f}, {0.008f, 0.008f}, p::kPanel, p::kPanelBorder);
}

// The same for a panel that fills the window, over a busy screen that must not show through.
VectorDrawing solidPanel() {
  return framedPanel({0.05f, 0.05f}, {0.008f, 0.008f}, withAlpha(p::kPanel, 255),
                     withAlpha(p::kPanelBorder, 255));
}

// Buttons are shown from a little wider than tall to five times wider; drawn for two and a half,
// their corners stay within a factor of two of round at either end.
VectorDrawing button() {
  constexpr float kAcross = 1 / 2.5f;
  const auto r = [](const float y) { return Vec2{y * kAcross, y}; };
  VectorDrawing d;
  roundedBox(d, {-0.5f, -0.5f}, {0.5f, 0.5f}, r(0.2f), p::kInk);
  const float side = 0.5f - 0.04f * kAcross;
  roundedBox(d, {-side, -0.46f}, {side, 0.46f}, r(0.18f), p::kButtonLip);
  roundedBox(d, {-side, -0.26f}, {side, 0.46f}, r(0.18f), p::kButton);
  roundedBox(d, {-side + 0.05f * kAcross, 0.12f}, {side - 0.05f * kAcross, 0.38f}, r(0.12f),
             p::kButtonTop);
  return d;
}

VectorDrawing roundButton() {
  VectorDrawing d;
  d.circle({0, 0}, 0.5f, p::kInk);
  d.circle({0, -0.02f}, 0.46f, p::kButtonLip);
  d.circle({0, 0.04f}, 0.42f, p::kButton);
  d.polygon(ellipsePoints({0, 0.2f}, 0.28f, 0.16f, 20), p::kButtonTop);
  return d;
}

// The pop-up banner is shown about five and a half times wider than tall.
VectorDrawing popup() {
  constexpr float kAcross = 1 / 5.5f;
  VectorDrawing d =
      framedPanel({0.3f * kAcross, 0.3f}, {0.045f * kAcross, 0.045f}, p::kPanel, p::kPopupBorder);
  for (const float x : {-0.44f, 0.44f}) {
    outlinedPolygon(d, ellipsePoints({x, 0}, 0.14f * kAcross, 0.14f, 4, 90), p::kPopupBorder,
                    0.006f);
  }
  return d;
}

// The build hint is shown about six times wider than tall.
VectorDrawing buildHint() {
  constexpr float kAcross = 1 / 6.0f;
  VectorDrawing d =
      framedPanel({0.3f * kAcross, 0.3f}, {0.05f * kAcross, 0.05f}, p::kPanel, p::kHintBorder);
  for (const float x : {-0.43f, 0.43f}) {
    d.polygon(ellipsePoints({x, 0}, 0.08f * kAcross, 0.08f, 12), p::kHintBorder);
  }
  return d;
}

// A first match's tip: a bright bubble, shown about four times wider than tall, and the
// arrow under it that points at what to press.
VectorDrawing tip() {
  constexpr float kAcross = 1 / 4.0f;
  return framedPanel({0.25f * kAcross, 0.25f}, {0.04f * kAcross, 0.04f}, p::kTip, p::kTipBorder);
}

VectorDrawing tipArrow() {
  VectorDrawing d;
  const std::vector<Vec2> arrow = {{-0.48f, 0.45f}, {0.48f, 0.45f}, {0, -0.45f}};
  d.polygon(arrow, p::kTipBorder);
  d.polygon(placed(arrow, {0, 0.06f}, 0.7f), p::kTip);
  return d;
}

// The tip's arrow turned to a button beside it, shown taller than wide.
VectorDrawing tipArrowSideways(const float towards) {
  VectorDrawing d;
  const std::vector<Vec2> arrow = {
      {-0.45f * towards, 0.48f}, {0.45f * towards, 0}, {-0.45f * towards, -0.48f}};
  d.polygon(arrow, p::kTipBorder);
  d.polygon(placed(arrow, {-0.06f * towards, 0}, 0.7f), p::kTip);
  return d;
}
VectorDrawing tipArrowRight() {
  return tipArrowSideways(1);
}
VectorDrawing tipArrowLeft() {
  return tipArrowSideways(-1);
}

// A marker at the view's edge: a badge for a count with a point towards what it counts, drawn
// light so that the marker's tint colours it. Drawn pointing down; `turn` takes a point to the
// direction wanted.
VectorDrawing edgeMarker(Vec2 (*const turn)(Vec2)) {
  const auto turned = [turn](std::vector<Vec2> points) {
    for (Vec2& point : points) {
      point = turn(point);
    }
    return points;
  };
  VectorDrawing d;
  d.polygon(turned({{-0.26f, -0.1f}, {0.26f, -0.1f}, {0, -0.49f}}), p::kInk);
  d.circle(turn({0, 0.1f}), 0.39f, p::kInk);
  d.polygon(turned({{-0.19f, -0.12f}, {0.19f, -0.12f}, {0, -0.42f}}), p::kWhite);
  d.circle(turn({0, 0.1f}), 0.34f, p::kWhite);
  return d;
}
VectorDrawing edgeMarkerDown() {
  return edgeMarker([](const Vec2 v) { return v; });
}
VectorDrawing edgeMarkerUp() {
  return edgeMarker([](const Vec2 v) { return Vec2{v.x, -v.y}; });
}
VectorDrawing edgeMarkerLeft() {
  return edgeMarker([](const Vec2 v) { return Vec2{v.y, v.x}; });
}
VectorDrawing edgeMarkerRight() {
  return edgeMarker([](const Vec2 v) { return Vec2{-v.y, v.x}; });
}

// Why a purchase was refused, shown about five times wider than tall.
VectorDrawing notice() {
  constexpr float kAcross = 1 / 5.0f;
  return framedPanel({0.3f * kAcross, 0.3f}, {0.05f * kAcross, 0.05f}, p::kPanel, p::kDamage);
}

// An achievement's banner, shown about five times wider than tall: a gold frame with a star
// at each end.
VectorDrawing achievementBanner() {
  constexpr float kAcross = 1 / 5.0f;
  VectorDrawing d =
      framedPanel({0.3f * kAcross, 0.3f}, {0.05f * kAcross, 0.05f}, p::kPanel, p::kPopupBorder);
  for (const float x : {-0.44f, 0.44f}) {
    // Ten points, every other one pulled in: a five-pointed star, squeezed to the banner's width.
    std::vector<Vec2> star;
    const std::vector<Vec2> outer = ellipsePoints({x, 0}, 0.2f * kAcross, 0.2f, 5, 90);
    const std::vector<Vec2> inner = ellipsePoints({x, 0}, 0.08f * kAcross, 0.08f, 5, 126);
    for (std::size_t i = 0; i < outer.size(); ++i) {
      star.push_back(outer[i]);
      star.push_back(inner[i]);
    }
    d.polygon(star, p::kPopupBorder);
  }
  return d;
}

// The band between two centred rectangles, as four pieces mitred at the corners.
void rectBand(VectorDrawing& d, const Vec2 outer, const Vec2 inner, const Color color) {
  d.polygon({{-outer.x, -outer.y}, {outer.x, -outer.y}, {inner.x, -inner.y}, {-inner.x, -inner.y}},
            color);
  d.polygon({{outer.x, -outer.y}, {outer.x, outer.y}, {inner.x, inner.y}, {inner.x, -inner.y}},
            color);
  d.polygon({{outer.x, outer.y}, {-outer.x, outer.y}, {-inner.x, inner.y}, {inner.x, inner.y}},
            color);
  d.polygon({{-outer.x, outer.y}, {-outer.x, -outer.y}, {-inner.x, -inner.y}, {-inner.x, inner.y}},
            color);
}

// Red at the screen's edges, fading out in fine steps well before the middle.
VectorDrawing damageFlash() {
  VectorDrawing d;
  constexpr int kBands = 14;
  constexpr float kStep = 0.016f;
  float alpha = 160;
  for (int i = 0; i < kBands; ++i) {
    const float out = 0.5f - kStep * static_cast<float>(i);
    const float in = out - kStep;
    rectBand(d, {out, out}, {in, in}, withAlpha(p::kDamage, static_cast<std::uint8_t>(alpha)));
    alpha *= 0.78f;
  }
  return d;
}

// The renderer cuts it from the right as health falls, so it is all bar and no track.
VectorDrawing healthBar() {
  VectorDrawing d;
  d.rect({-0.5f, -0.5f}, {0.5f, 0.5f}, p::kInk);
  d.rect({-0.48f, -0.3f}, {0.48f, 0.3f}, p::kHealth);
  d.rect({-0.48f, 0.05f}, {0.48f, 0.3f}, p::kHealthLight);
  return d;
}

std::vector<Vec2> star(const Vec2 center, const float outer, const float inner) {
  std::vector<Vec2> points;
  for (int i = 0; i < 10; ++i) {
    const float angle =
        std::numbers::pi_v<float> / 2 + std::numbers::pi_v<float> * static_cast<float>(i) / 5;
    const float r = i % 2 == 0 ? outer : inner;
    points.push_back({center.x + r * std::cos(angle), center.y + r * std::sin(angle)});
  }
  return points;
}

VectorDrawing goldIcon() {
  VectorDrawing d;
  d.circle({0.03f, -0.04f}, 0.45f, p::kShadow);
  outlinedCircle(d, {0, 0}, 0.45f, p::kGoldDark, 0.05f);
  d.circle({0, 0.02f}, 0.36f, p::kGold);
  d.ring({0, 0.02f}, 0.3f, 0.26f, p::kGoldDark);
  d.polygon(star({0, 0.02f}, 0.2f, 0.09f), p::kGoldLight);
  d.polygon(ellipsePoints({-0.17f, 0.2f}, 0.08f, 0.05f, 12, 40), withAlpha(p::kWhite, 160));
  return d;
}

// A cut gem, seen from the front: what the shop sells and matches pay at the end.
VectorDrawing gemIcon() {
  VectorDrawing d;
  const std::vector<Vec2> gem = {{0, 0.48f},  {0.32f, 0.18f},  {0.22f, -0.3f},
                                 {0, -0.46f}, {-0.22f, -0.3f}, {-0.32f, 0.18f}};
  d.polygon(placed(gem, {0.03f, -0.02f}, 1.0f), p::kShadow);
  outlinedPolygon(d, gem, p::kGem, 0.05f);
  const std::vector<Vec2> inner = inset(gem, 0.05f);
  // Facets: the left side in shadow, a bright crown on top.
  d.polygon({inner[3], inner[4], inner[5], {0, 0.1f}}, p::kGemDark);
  d.polygon({inner[5], inner[0], inner[1], {0, 0.1f}}, p::kGemLight);
  d.polygon({{-0.06f, 0.28f}, {0.0f, 0.38f}, {0.04f, 0.3f}}, p::kWhite);
  return d;
}

// A drop of mana: round below, pointed on top, nothing like the gem's straight cuts.
VectorDrawing manaIcon() {
  constexpr float kTip = 0.48f;
  constexpr Vec2 kBelly{0, -0.14f};
  constexpr float kRadius = 0.33f;
  // The sides leave the round part where they touch it, straight up to the tip.
  const float reach = kTip - kBelly.y;
  const float side = std::acos(kRadius / reach);
  constexpr float kHalfTurn = std::numbers::pi_v<float>;
  std::vector<Vec2> drop = {{0, kTip}};
  constexpr int kSteps = 20;
  const float from = kHalfTurn / 2 + side;
  const float to = kHalfTurn * 2.5f - side;
  for (int i = 0; i <= kSteps; ++i) {
    const float angle = from + (to - from) * static_cast<float>(i) / kSteps;
    drop.push_back({kBelly.x + kRadius * std::cos(angle), kBelly.y + kRadius * std::sin(angle)});
  }
  VectorDrawing d;
  d.polygon(placed(drop, {0.03f, -0.03f}, 1.0f), p::kShadow);
  outlinedPolygon(d, drop, p::kManaDrop, 0.05f);
  d.polygon(ellipsePoints({0.06f, -0.2f}, 0.17f, 0.13f, 16), p::kManaDropDark);
  d.polygon(ellipsePoints({-0.12f, -0.04f}, 0.06f, 0.12f, 12, 20), p::kManaDropLight);
  d.circle({-0.06f, 0.16f}, 0.035f, p::kWhite);
  return d;
}

VectorDrawing energyIcon() {
  VectorDrawing d;
  const std::vector<Vec2> bolt = {{0.02f, 0.48f},   {0.32f, 0.48f}, {0.1f, 0.1f},    {0.32f, 0.1f},
                                  {-0.14f, -0.48f}, {0.0f, -0.03f}, {-0.26f, -0.03f}};
  d.polygon(placed(bolt, {0.03f, -0.03f}, 0.96f), p::kShadow);
  outlinedPolygon(d, placed(bolt, {0, 0}, 0.96f), p::kCharge, 0.05f);
  d.polygon({{0.06f, 0.4f}, {0.2f, 0.4f}, {0.06f, 0.14f}, {-0.04f, 0.14f}}, p::kChargeLight);
  return d;
}

VectorDrawing heartIcon() {
  VectorDrawing d;
  // The classic heart curve, centred on its own bounding box.
  std::vector<Vec2> heart;
  for (int i = 0; i < 48; ++i) {
    const float t = 6.2831853f * static_cast<float>(i) / 48;
    const float s = std::sin(t);
    const float x = 16 * s * s * s;
    const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    heart.push_back({x * 0.028f, (y + 2.65f) * 0.028f});
  }
  d.polygon(placed(heart, {0.03f, -0.03f}, 1.0f), p::kShadow);
  d.polygon(heart, p::kInk);
  d.polygon(placed(heart, {0, 0.005f}, 0.86f), p::kHeartDark);
  d.polygon(placed(heart, {-0.025f, 0.03f}, 0.74f), p::kHeart);
  d.polygon(ellipsePoints({-0.17f, 0.17f}, 0.09f, 0.055f, 12, 30), withAlpha(p::kWhite, 170));
  return d;
}

// The tower menu's figures: what a shot does, how often it comes, how far it reaches.
VectorDrawing damageIcon() {
  VectorDrawing d;
  d.polygon(placed(star({0, 0}, 0.48f, 0.22f), {0.03f, -0.03f}, 1.0f), p::kShadow);
  outlinedPolygon(d, star({0, 0}, 0.48f, 0.22f), p::kDamage, 0.05f);
  d.polygon(star({0, 0.01f}, 0.24f, 0.11f), shade(p::kEnergy, 1.2f));
  return d;
}

VectorDrawing rateIcon() {
  VectorDrawing d;
  d.circle({0.03f, -0.03f}, 0.46f, p::kShadow);
  outlinedCircle(d, {0, 0}, 0.46f, p::kStoneLight, 0.05f);
  d.ring({0, 0}, 0.4f, 0.34f, p::kStoneDark);
  // The hands at ten past two, the way clocks are shown.
  d.line({0, 0}, {0.2f, 0.14f}, 0.07f, p::kInk);
  d.line({0, 0}, {0, 0.3f}, 0.05f, p::kInk);
  d.circle({0, 0}, 0.06f, p::kDamage);
  return d;
}

VectorDrawing rangeIcon() {
  VectorDrawing d;
  d.circle({0.03f, -0.03f}, 0.46f, p::kShadow);
  outlinedCircle(d, {0, 0}, 0.46f, p::kMana, 0.05f);
  d.ring({0, 0}, 0.3f, 0.22f, p::kWhite);
  d.circle({0, 0}, 0.1f, p::kWhite);
  d.line({0.1f, 0}, {0.44f, 0}, 0.05f, p::kWhite);
  return d;
}

} // namespace

std::optional<VectorDrawing> interfaceArt(const std::string_view name) {
  using Draw = VectorDrawing (*)();
  struct Entry {
    std::string_view name;
    Draw draw;
  };
  static constexpr Entry kEntries[] = {
      {"UI/Panel", &panel},
      {"UI/SolidPanel", &solidPanel},
      {"UI/Button", &button},
      {"UI/RoundButton", &roundButton},
      {"UI/Popup", &popup},
      {"UI/DamageFlash", &damageFlash},
      {"UI/BuildHint", &buildHint},
      {"UI/HealthBar", &healthBar},
      {"UI/IconGold", &goldIcon},
      {"UI/IconMana", &manaIcon},
      {"UI/IconEnergy", &energyIcon},
      {"UI/IconGem", &gemIcon},
      {"UI/IconHeart", &heartIcon},
      {"UI/IconDamage", &damageIcon},
      {"UI/IconRate", &rateIcon},
      {"UI/IconRange", &rangeIcon},
      {"UI/Tip", &tip},
      {"UI/TipArrow", &tipArrow},
      {"UI/TipArrowRight", &tipArrowRight},
      {"UI/TipArrowLeft", &tipArrowLeft},
      {"UI/EdgeMarkerLeft", &edgeMarkerLeft},
      {"UI/EdgeMarkerRight", &edgeMarkerRight},
      {"UI/EdgeMarkerUp", &edgeMarkerUp},
      {"UI/EdgeMarkerDown", &edgeMarkerDown},
      {"UI/Notice", &notice},
      {"UI/AchievementBanner", &achievementBanner},
  };
  for (const Entry& entry : kEntries) {
    if (entry.name == name) {
      return entry.draw();
    }
  }
  return std::nullopt;
}

} // namespace mw::art
