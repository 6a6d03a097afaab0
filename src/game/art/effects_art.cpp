#include "game/art/art_families.h"
#include "game/art/drawing_kit.h"
#include "game/art/palette.h"

#include <cmath>
#include <numbers>

namespace mw::art {
namespace {

namespace p = palette;

std::vector<Vec2> burst(const float* radii, const int count, const float startDegrees) {
  std::vector<Vec2> points;
  for (int i = 0; i < count; ++i) {
    const float angle =
        (startDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(count)) *
        std::numbers::pi_v<float> / 180;
    points.push_back({radii[i] * std::cos(angle), radii[i] * std::sin(angle)});
  }
  return points;
}

// Where enemies step onto the road: a swirl of light.
VectorDrawing spawn() {
  VectorDrawing d;
  d.circle({0, 0}, 0.49f, withAlpha(p::kPortal, 60));
  for (int i = 0; i < 10; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / 10;
    const float spread = 0.09f;
    const float r = i % 2 == 0 ? 0.49f : 0.42f;
    d.polygon({{0.18f * std::cos(angle - spread), 0.18f * std::sin(angle - spread)},
               {r * std::cos(angle), r * std::sin(angle)},
               {0.18f * std::cos(angle + spread), 0.18f * std::sin(angle + spread)}},
              withAlpha(p::kPortalLight, 170));
  }
  d.ring({0, 0}, 0.36f, 0.28f, withAlpha(p::kPortal, 220));
  d.ring({0, 0}, 0.26f, 0.22f, withAlpha(p::kPortalLight, 200));
  d.circle({0, 0}, 0.2f, withAlpha(p::kPortalLight, 120));
  d.circle({0, 0}, 0.11f, p::kWhite);
  return d;
}

// Fired along +y, as the barrel it sits on points.
VectorDrawing muzzleFlash() {
  VectorDrawing d;
  // From +x counter-clockwise in 30-degree steps: long forward, short to the sides, none back.
  constexpr float kOuter[] = {0.2f, 0.34f, 0.24f, 0.5f,  0.24f, 0.34f,
                              0.2f, 0.1f,  0.06f, 0.05f, 0.06f, 0.1f};
  constexpr int kCount = static_cast<int>(std::size(kOuter));
  d.polygon(burst(kOuter, kCount, 0), p::kFlashOuter);
  float inner[kCount];
  for (int i = 0; i < kCount; ++i) {
    inner[i] = kOuter[i] * 0.62f;
  }
  d.polygon(burst(inner, kCount, 0), p::kFlashInner);
  d.circle({0, 0.03f}, 0.09f, p::kWhite);
  return d;
}

VectorDrawing projectile() {
  VectorDrawing d;
  d.circle({0, 0}, 0.5f, withAlpha(p::kFlashOuter, 110));
  d.circle({0, 0}, 0.34f, p::kInk);
  d.circle({0, 0}, 0.27f, p::kFlashInner);
  d.circle({-0.08f, 0.08f}, 0.11f, p::kWhite);
  return d;
}

// The energy generator stands on a cell like a tower: coils either side of a glowing core.
VectorDrawing generator() {
  VectorDrawing d;
  d.roundedRect({-0.42f, -0.48f}, {0.48f, 0.3f}, 0.1f, p::kShadow);
  outlinedRoundedRect(d, {-0.45f, -0.45f}, {0.45f, 0.3f}, 0.1f, p::kGunmetal);
  d.roundedRect({-0.4f, 0.18f}, {0.4f, 0.26f}, 0.03f, p::kGunmetalLight);
  for (const float side : {-1.0f, 1.0f}) {
    const float inner = 0.24f * side;
    const float outer = 0.41f * side;
    outlinedRoundedRect(d, {inner, -0.36f}, {outer, 0.2f}, 0.05f, p::kCopper, 0.025f);
    for (int i = 0; i < 5; ++i) {
      const float y = -0.29f + 0.1f * static_cast<float>(i);
      d.rect({inner, y}, {outer, y + 0.025f}, shade(p::kCopper, 0.65f));
    }
  }
  d.line({0, 0.2f}, {0, 0.42f}, 0.035f, p::kInk);
  outlinedCircle(d, {0, 0.43f}, 0.06f, p::kCharge, 0.022f);
  outlinedPolygon(d, ellipsePoints({0, -0.06f}, 0.27f, 0.27f, 6, 90), p::kSteel, 0.035f);
  d.circle({0, -0.06f}, 0.2f, withAlpha(p::kCharge, 110));
  outlinedCircle(d, {0, -0.06f}, 0.15f, p::kCharge, 0.025f);
  outlinedPolygon(d,
                  placed({{0.02f, 0.48f},
                          {0.32f, 0.48f},
                          {0.1f, 0.1f},
                          {0.32f, 0.1f},
                          {-0.14f, -0.48f},
                          {0.0f, -0.03f},
                          {-0.26f, -0.03f}},
                         {-0.005f, -0.06f}, 0.24f),
                  p::kWhite, 0.015f);
  return d;
}

// A flash of light, white so that each use tints it: a soft disc, a ring and eight short rays.
VectorDrawing lightBurst() {
  VectorDrawing d;
  d.circle({0, 0}, 0.3f, withAlpha(p::kWhite, 70));
  d.ring({0, 0}, 0.4f, 0.33f, withAlpha(p::kWhite, 230));
  for (int i = 0; i < 8; ++i) {
    const float angle = std::numbers::pi_v<float> * static_cast<float>(i) / 4;
    const Vec2 along{std::cos(angle), std::sin(angle)};
    const Vec2 across{-along.y * 0.035f, along.x * 0.035f};
    const Vec2 from{along.x * 0.2f, along.y * 0.2f};
    const Vec2 to{along.x * 0.5f, along.y * 0.5f};
    d.polygon({{from.x - across.x, from.y - across.y},
               {to.x, to.y},
               {from.x + across.x, from.y + across.y}},
              withAlpha(p::kWhite, 200));
  }
  return d;
}

// Over a generator about to wear out: a warning sign.
VectorDrawing wearSign() {
  VectorDrawing d;
  const std::vector<Vec2> sign = {{0, 0.44f}, {-0.44f, -0.38f}, {0.44f, -0.38f}};
  d.polygon(placed(sign, {0.03f, -0.03f}, 1.0f), p::kShadow);
  outlinedPolygon(d, sign, p::kEnergy, 0.06f);
  d.polygon({{-0.05f, 0.22f}, {0.05f, 0.22f}, {0.03f, -0.12f}, {-0.03f, -0.12f}}, p::kInk);
  d.circle({0, -0.24f}, 0.055f, p::kInk);
  return d;
}

// How far the tower in the menu reaches: a light disc with a clear rim, seen through, so that
// the board and the enemies on it still show.
VectorDrawing rangeRing() {
  VectorDrawing d;
  d.circle({0, 0}, 0.48f, withAlpha(p::kWhite, 36));
  d.ring({0, 0}, 0.49f, 0.48f, withAlpha(p::kWhite, 220));
  d.ring({0, 0}, 0.5f, 0.49f, withAlpha(p::kInk, 150));
  return d;
}

} // namespace

std::optional<VectorDrawing> effectsArt(const std::string_view name) {
  if (name == "Effects/Burst") {
    return lightBurst();
  }
  if (name == "Effects/RangeRing") {
    return rangeRing();
  }
  if (name == "Effects/WearSign") {
    return wearSign();
  }
  if (name == "Effects/Spawn") {
    return spawn();
  }
  if (name == "Towers/MuzzleFlash") {
    return muzzleFlash();
  }
  if (name == "Towers/Projectile") {
    return projectile();
  }
  if (name == "Generator/Body") {
    return generator();
  }
  return std::nullopt;
}

} // namespace mw::art
