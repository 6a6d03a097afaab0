/*
 * Turns a tower sprite's name into a picture of its base, its turret, or the two together. The
 * name is first split into kind, tier and part; the tier then becomes a set of colours, and the
 * kind picks the shapes that are painted in them. Shapes go into one drawing from back to front,
 * so the order of the calls decides what covers what. Everything is laid out around the origin in
 * a box about one unit wide, barrels towards +y. Nothing is kept between calls: the same name
 * gives the same picture.
 */
#include "game/art/art_families.h"
#include "game/art/drawing_kit.h"
#include "game/art/palette.h"

#include <array>
#include <cmath>
#include <string>

namespace mw::art {
namespace {

namespace p = palette;

enum class Kind { Tank, Turrel, BigGun, Laser, MG };

struct KindName {
  std::string_view name;
  Kind kind;
};
// The same names as kTowerKinds in balance.h. None is the beginning of another, so parse finds the
// same kind whatever their order here.
constexpr std::array<KindName, 5> kKinds = {{{"Tank", Kind::Tank},
                                             {"Turrel", Kind::Turrel},
                                             {"BigGun", Kind::BigGun},
                                             {"Laser", Kind::Laser},
                                             {"MG", Kind::MG}}};
// Bounds the digit that parse accepts and sets the width of the plate under the marks. It must not
// exceed the length of kTierColors, and parse reads a single digit, so it cannot pass 9 either.
constexpr int kTiers = 6;
// How big the turret shows over its base in the tower menu, about as on the board.
constexpr float kPreviewTurretScale = 0.88f;

// A tier shows in the colour of the whole tower and, for anyone who cannot tell colours apart,
// in the number of marks on its base; the top tiers also get brass fittings.
// The base wears deep tones of the tier colour so that the turret stands out on top of it.
struct TierLook {
  int tier;
  Color body;
  Color dark;
  Color light;
  // Muzzles, collars and bands: a deep tone of the tier colour up to tier 3, brass from tier 4.
  Color trim;
  Color metal;
  // The rim is darker than the plate inside it (0.45 against 0.62 of the tier colour), which keeps
  // the two apart without an ink line.
  Color baseOuter;
  Color baseInner;
};

// Needs a tier from 1 to kTiers, since it indexes the colours unchecked; parse guarantees that.
// The values are listed in the order of TierLook's fields, so a field moved there must move here
// too.
TierLook lookOf(const int tier) {
  const Color body = p::kTierColors[tier - 1];
  return {tier,
          body,
          shade(body, 0.68f),
          shade(body, 1.35f),
          tier >= 4 ? p::kBrass : shade(body, 0.5f),
          tier >= 5 ? p::kGunmetal : p::kGunmetalLight,
          shade(body, 0.45f),
          shade(body, 0.62f)};
}

// A row of `tier` marks along the base's front edge, where the turret does not cover them.
void tierMarks(VectorDrawing& d, const TierLook& look) {
  constexpr float kSpacing = 0.12f;
  constexpr float kRowY = -0.395f;
  // Sized for six marks whatever the tier: 0.12 * 5 / 2 + 0.075 = 0.375 to either side, so the
  // plate looks the same on every tower and a short row shows as short.
  const float halfRow = kSpacing * static_cast<float>(kTiers - 1) / 2 + 0.075f;
  outlinedRoundedRect(d, {-halfRow, kRowY - 0.075f}, {halfRow, kRowY + 0.075f}, 0.06f,
                      shade(look.baseOuter, 0.6f), 0.022f);
  // Centres the row: tier 3 starts at -0.12 and puts its marks at -0.12, 0 and 0.12; tier 1 has
  // its single mark at 0.
  const float first = -kSpacing * static_cast<float>(look.tier - 1) / 2;
  for (int i = 0; i < look.tier; ++i) {
    const Vec2 at{first + kSpacing * static_cast<float>(i), kRowY};
    d.circle(at, 0.048f, p::kInk);
    d.circle(at, 0.034f, p::kTierMark);
  }
}

// The glint sits up and to the left, in line with the light described in palette.h. All sizes
// follow the radius, so a bolt can be drawn at any scale.
void bolt(VectorDrawing& d, const Vec2 at, const float radius) {
  d.circle(at, radius, p::kInk);
  d.circle(at, radius * 0.7f, p::kSteel);
  d.circle({at.x - radius * 0.2f, at.y + radius * 0.2f}, radius * 0.3f, p::kWhite);
}

void drawBase(VectorDrawing& d, const Kind kind, const TierLook& look) {
  switch (kind) {
  case Kind::Tank: {
    // Tracks either side of the hull.
    for (const float side : {-1.0f, 1.0f}) {
      const float inner = 0.29f * side;
      const float outer = 0.48f * side;
      outlinedRoundedRect(d, {inner, -0.47f}, {outer, 0.47f}, 0.06f, p::kTread);
      for (int i = 0; i < 10; ++i) {
        const float y = -0.4f + 0.09f * static_cast<float>(i);
        d.rect({inner + 0.035f * side, y}, {outer - 0.035f * side, y + 0.035f}, p::kGunmetalLight);
      }
    }
    // Painted after the tracks because it reaches x = 0.33 and they begin at 0.29: the hull hides
    // their inner edges.
    outlinedRoundedRect(d, {-0.33f, -0.44f}, {0.33f, 0.44f}, 0.08f, look.baseOuter);
    // Stops at y = -0.3, just above the marks' plate, whose top is at -0.32.
    d.roundedRect({-0.27f, -0.3f}, {0.27f, 0.38f}, 0.06f, look.baseInner);
    d.roundedRect({-0.27f, 0.3f}, {0.27f, 0.38f}, 0.04f, shade(look.baseInner, 1.25f));
    break;
  }
  case Kind::Turrel: {
    // Starting at 22.5 degrees, half of an octagon's 45-degree step, turns a flat side to the
    // front instead of a corner.
    outlinedPolygon(d, ellipsePoints({0, 0}, 0.49f, 0.49f, 8, 22.5f), look.baseOuter);
    d.polygon(ellipsePoints({0, 0.02f}, 0.38f, 0.38f, 8, 22.5f), look.baseInner);
    for (const Vec2 at :
         {Vec2{-0.3f, 0.3f}, Vec2{0.3f, 0.3f}, Vec2{-0.36f, -0.1f}, Vec2{0.36f, -0.1f}}) {
      bolt(d, at, 0.045f);
    }
    break;
  }
  case Kind::BigGun: {
    outlinedRoundedRect(d, {-0.48f, -0.48f}, {0.48f, 0.48f}, 0.07f, look.baseOuter);
    d.roundedRect({-0.42f, -0.3f}, {0.42f, 0.42f}, 0.05f, look.baseInner);
    outlinedCircle(d, {0, 0.05f}, 0.36f, shade(look.baseInner, 0.85f), 0.025f);
    d.ring({0, 0.05f}, 0.3f, 0.27f, look.baseOuter);
    for (const Vec2 at :
         {Vec2{-0.4f, 0.4f}, Vec2{0.4f, 0.4f}, Vec2{-0.4f, -0.26f}, Vec2{0.4f, -0.26f}}) {
      bolt(d, at, 0.05f);
    }
    break;
  }
  case Kind::Laser: {
    outlinedCircle(d, {0, 0}, 0.48f, look.baseOuter);
    d.circle({0, 0}, 0.4f, look.baseInner);
    d.ring({0, 0}, 0.34f, 0.3f, look.baseOuter);
    for (int i = 0; i < 6; ++i) {
      // The lamps stand about 60, 120, 180, 240, 300 and 360 degrees round. Those near 240 and 300
      // have y of about -0.35 and are skipped below, which leaves four.
      const float angle = 6.2831853f * (static_cast<float>(i) + 0.5f) / 6 + 0.52f;
      const Vec2 at{0.41f * std::cos(angle), 0.41f * std::sin(angle)};
      if (at.y < -0.25f) {
        continue; // the marks sit there
      }
      d.circle(at, 0.045f, p::kInk);
      d.circle(at, 0.03f, p::kLaserCore);
    }
    break;
  }
  case Kind::MG: {
    // Starting at 0 degrees puts corners at the left and right and flat sides at the front and
    // back.
    outlinedPolygon(d, ellipsePoints({0, 0}, 0.49f, 0.49f, 6, 0), look.baseOuter);
    d.polygon(ellipsePoints({0, 0.02f}, 0.37f, 0.37f, 6, 0), look.baseInner);
    // Sandbags on the shoulders.
    for (const float side : {-1.0f, 1.0f}) {
      for (int i = 0; i < 2; ++i) {
        const Vec2 at{side * 0.33f, 0.12f - 0.2f * static_cast<float>(i)};
        outlinedRoundedRect(d, {at.x - 0.07f, at.y - 0.085f}, {at.x + 0.07f, at.y + 0.085f}, 0.05f,
                            shade(p::kRoad, 0.9f), 0.022f);
      }
    }
    break;
  }
  }
  // Comes last for every kind, so that no part of the base can cover the marks.
  tierMarks(d, look);
}

// The barrel starts at the centre and is painted first; the body then hides its rear end. The
// shadow goes between them, so it falls on the barrel but not on the body.
void tankTurret(VectorDrawing& d, const TierLook& look) {
  outlinedBar(d, {0, 0.0f}, {0, 0.44f}, 0.13f, look.metal);
  outlinedBar(d, {0, 0.38f}, {0, 0.5f}, 0.19f, look.trim);
  d.roundedRect({-0.25f, -0.33f}, {0.3f, 0.18f}, 0.1f, p::kShadow);
  outlinedRoundedRect(d, {-0.27f, -0.3f}, {0.27f, 0.2f}, 0.1f, look.body);
  d.roundedRect({-0.21f, 0.04f}, {0.21f, 0.15f}, 0.05f, look.light);
  outlinedCircle(d, {0.06f, -0.11f}, 0.1f, look.dark, 0.025f);
  d.circle({0.04f, -0.09f}, 0.035f, look.light);
}

void turrelTurret(VectorDrawing& d, const TierLook& look) {
  for (const float x : {-0.09f, 0.09f}) {
    outlinedBar(d, {x, 0.0f}, {x, 0.42f}, 0.08f, look.metal);
    outlinedBar(d, {x, 0.36f}, {x, 0.47f}, 0.11f, look.trim);
  }
  outlinedPolygon(d, ellipsePoints({0, -0.02f}, 0.25f, 0.25f, 6, 90), look.body);
  d.polygon(ellipsePoints({0, 0.0f}, 0.15f, 0.15f, 6, 90), look.light);
  outlinedCircle(d, {0, -0.01f}, 0.07f, look.dark, 0.022f);
  d.circle({-0.02f, 0.01f}, 0.022f, p::kWhite);
}

// Built in the same order as the tank's turret: barrel and its rings, shadow, then the round body
// over their rear.
void bigGunTurret(VectorDrawing& d, const TierLook& look) {
  outlinedRoundedRect(d, {-0.2f, -0.36f}, {0.2f, -0.18f}, 0.04f, look.metal);
  outlinedBar(d, {0, 0.0f}, {0, 0.47f}, 0.22f, look.metal);
  outlinedBar(d, {0, 0.22f}, {0, 0.27f}, 0.25f, look.dark, 0.02f);
  outlinedBar(d, {0, 0.39f}, {0, 0.5f}, 0.29f, look.trim);
  d.circle({0, 0.48f}, 0.01f, p::kInk);
  d.circle({0.03f, -0.08f}, 0.32f, p::kShadow);
  outlinedCircle(d, {0, -0.04f}, 0.32f, look.body, 0.035f);
  outlinedCircle(d, {0, -0.04f}, 0.21f, look.dark, 0.025f);
  d.circle({-0.05f, 0.0f}, 0.09f, look.body);
  for (int i = 0; i < 8; ++i) {
    // The offset of 0.39 radians is about half a step, so no rivet lies on the barrel's axis. The
    // radius 0.265 is midway between the inner disc's 0.21 and the body's 0.32.
    const float angle = 6.2831853f * static_cast<float>(i) / 8 + 0.39f;
    d.circle({0.265f * std::cos(angle), -0.04f + 0.265f * std::sin(angle)}, 0.022f, look.light);
  }
}

void laserTurret(VectorDrawing& d, const TierLook& look) {
  for (const float side : {-1.0f, 1.0f}) {
    std::vector<Vec2> fin = {{0.16f, -0.2f}, {0.36f, -0.26f}, {0.38f, -0.12f}, {0.18f, 0.08f}};
    // The points describe the right fin; the left one is its mirror image, so a change to the list
    // alters both.
    outlinedPolygon(d, side > 0 ? fin : mirroredX(fin), look.dark, 0.025f);
  }
  outlinedPolygon(d, {{-0.085f, 0.0f}, {0.085f, 0.0f}, {0.045f, 0.42f}, {-0.045f, 0.42f}},
                  p::kSteel);
  for (const float y : {0.14f, 0.26f}) {
    // The collars narrow with the barrel's taper: 0.142 at y = 0.14 and 0.118 at y = 0.26.
    outlinedBar(d, {0, y}, {0, y + 0.055f}, 0.17f - y * 0.2f, look.trim, 0.02f);
  }
  d.circle({0, 0.44f}, 0.06f, p::kLaserGlow);
  outlinedCircle(d, {0, 0.43f}, 0.045f, p::kLaserCore, 0.02f);
  d.circle({-0.012f, 0.44f}, 0.014f, p::kWhite);
  outlinedCircle(d, {0, -0.06f}, 0.24f, look.body, 0.035f);
  outlinedCircle(d, {-0.03f, -0.03f}, 0.12f, shade(look.light, 1.2f), 0.02f);
  d.circle({-0.06f, 0.0f}, 0.035f, p::kWhite);
}

void mgTurret(VectorDrawing& d, const TierLook& look) {
  for (const float x : {-0.075f, 0.0f, 0.075f}) {
    outlinedBar(d, {x, 0.0f}, {x, 0.5f}, 0.06f, look.metal, 0.02f);
  }
  for (const float y : {0.27f, 0.43f}) {
    outlinedBar(d, {-0.13f, y}, {0.13f, y}, 0.05f, look.trim, 0.018f);
  }
  // Plain brass at every tier, unlike the trim. The body painted afterwards reaches x = 0.2 and
  // overlaps the box's edge at 0.17, joining the two.
  outlinedRoundedRect(d, {0.17f, -0.22f}, {0.35f, 0.04f}, 0.04f, p::kBrass, 0.025f);
  d.rect({0.2f, -0.06f}, {0.32f, -0.03f}, shade(p::kBrass, 0.7f));
  d.rect({0.2f, -0.15f}, {0.32f, -0.12f}, shade(p::kBrass, 0.7f));
  outlinedRoundedRect(d, {-0.23f, -0.28f}, {0.2f, 0.12f}, 0.07f, look.body);
  d.roundedRect({-0.18f, 0.01f}, {0.15f, 0.08f}, 0.03f, look.light);
  for (const float y : {-0.2f, -0.14f, -0.08f}) {
    d.rect({-0.15f, y}, {0.1f, y + 0.025f}, look.dark);
  }
}

void drawTurret(VectorDrawing& d, const Kind kind, const TierLook& look) {
  switch (kind) {
  case Kind::Tank:
    tankTurret(d, look);
    break;
  case Kind::Turrel:
    turrelTurret(d, look);
    break;
  case Kind::BigGun:
    bigGunTurret(d, look);
    break;
  case Kind::Laser:
    laserTurret(d, look);
    break;
  case Kind::MG:
    mgTurret(d, look);
    break;
  }
}

struct TowerPart {
  Kind kind;
  int tier;
  std::string_view part;
};

// "Towers/<Kind><Tier>/<Part>", for example "Towers/MG3/Turret".
std::optional<TowerPart> parse(std::string_view name) {
  constexpr std::string_view kPrefix = "Towers/";
  if (name.substr(0, kPrefix.size()) != kPrefix) {
    return std::nullopt;
  }
  name.remove_prefix(kPrefix.size());
  for (const KindName& kind : kKinds) {
    // Besides the kind, a name needs a digit, a slash and at least one character of the part. This
    // check also keeps the two index reads below within the name.
    if (name.substr(0, kind.name.size()) != kind.name || name.size() < kind.name.size() + 3) {
      continue;
    }
    const char digit = name[kind.name.size()];
    if (digit < '1' || digit > '0' + kTiers || name[kind.name.size() + 1] != '/') {
      continue;
    }
    // The part is a view into the caller's text, not a copy, so the result must not outlive that
    // text. For "MG3/Turret" it begins at index 4. Whether such a part exists is left to towerArt.
    return TowerPart{kind.kind, digit - '0', name.substr(kind.name.size() + 2)};
  }
  return std::nullopt;
}

} // namespace

std::optional<VectorDrawing> towerArt(const std::string_view name) {
  const std::optional<TowerPart> found = parse(name);
  if (!found) {
    return std::nullopt;
  }
  const TierLook look = lookOf(found->tier);
  VectorDrawing d;
  if (found->part == "Base") {
    drawBase(d, found->kind, look);
  } else if (found->part == "Turret") {
    drawTurret(d, found->kind, look);
  } else if (found->part == "Preview") {
    drawBase(d, found->kind, look);
    // Drawn on its own first, so that the scale shrinks the turret about the centre and leaves the
    // base at full size.
    VectorDrawing turret;
    drawTurret(turret, found->kind, look);
    appendPlaced(d, turret, {0, 0}, kPreviewTurretScale);
  } else {
    // A well-formed name with an unknown part gives nothing, just like a name that does not parse,
    // rather than an empty picture.
    return std::nullopt;
  }
  return d;
}

} // namespace mw::art
