/*
 * Builds each enemy's picture in code and hands it out by sprite name. enemyArt finds the name in
 * a table and calls the matching function, which starts from an empty VectorDrawing and adds
 * shapes from back to front. Later shapes cover earlier ones, so the order of calls decides what
 * is seen: shadow, wings and legs come before the body, eyes and shine after it. The small helpers
 * at the top draw the parts that several enemies share. Nothing is kept between calls, so one
 * picture can be changed without touching another, but a change to a helper shows in every enemy
 * that uses it.
 */
#include "game/art/art_families.h"
#include "game/art/drawing_kit.h"
#include "game/art/palette.h"

#include <cmath>
#include <numbers>

// Enemies face right (the game mirrors them to walk left) and stand on the bottom of their
// square. Each of the six wave looks is a step up in bulk and in menace; the three tough
// "super" enemies wear armour; the boss alone has a crown.
namespace mw::art {
namespace {

namespace p = palette;

// The ellipse spans y from -0.47 to -0.33, so feet that end near -0.4 land inside it. Call it
// before the legs, or it would be painted over them.
void groundShadow(VectorDrawing& d, const float halfWidth) {
  d.polygon(ellipsePoints({0, -0.4f}, halfWidth, 0.07f, 16), p::kShadow);
}

void outlinedEllipse(VectorDrawing& d, const Vec2 center, const float rx, const float ry,
                     const Color fill, const float ink = kInkWidth) {
  outlinedPolygon(d, ellipsePoints(center, rx, ry, 24), fill, ink);
}

// A round eye looking ahead (right).
void eye(VectorDrawing& d, const Vec2 at, const float radius) {
  // The rim grows with the eye: radius 0.12 gives ink 0.03, so the white ends at 0.75 of the
  // radius.
  outlinedCircle(d, at, radius, p::kWhite, radius * 0.25f);
  // The pupil reaches about 0.8 of the radius, just past the white, so in front it runs into the
  // rim without leaving the eye.
  d.circle({at.x + radius * 0.3f, at.y - radius * 0.05f}, radius * 0.5f, p::kInk);
  // This glint lies wholly within the pupil, so it must be drawn after it.
  d.circle({at.x + radius * 0.15f, at.y + radius * 0.2f}, radius * 0.18f, p::kWhite);
}

// A glowing eye under a frowning brow that slopes down towards the front.
void angryEye(VectorDrawing& d, const Vec2 at, const float radius, const Color glow) {
  // The halo is translucent and half as large again as the eye; drawn first, it shows only around
  // the rim.
  d.circle(at, radius * 1.5f, withAlpha(glow, 80));
  outlinedCircle(d, at, radius, glow, radius * 0.3f);
  // The brow comes last so that it cuts across the top of the eye. Its lower edge falls from 1.2
  // radii above the centre at the back to 0.2 at the front, which gives the frown.
  d.polygon({{at.x - radius * 1.4f, at.y + radius * 1.2f},
             {at.x + radius * 1.3f, at.y + radius * 0.2f},
             {at.x + radius * 1.3f, at.y + radius * 0.75f},
             {at.x - radius * 1.4f, at.y + radius * 1.8f}},
            p::kInk);
}

// The bar has square ends, so callers draw the body, or a joint, over the hip end afterwards to
// hide it.
void leg(VectorDrawing& d, const Vec2 hip, const Vec2 foot, const float width, const Color fill) {
  outlinedBar(d, hip, foot, width, fill, 0.025f);
}

// Twelve points are enough for such small patches. It has no outline and must follow the fill it
// shines on.
void highlight(VectorDrawing& d, const Vec2 at, const float rx, const float ry) {
  d.polygon(ellipsePoints(at, rx, ry, 12), p::kHighlight);
}

// The body is one closed outline made of two runs of points, a dome and a wavy hem, so that a
// single ink line goes round both.
VectorDrawing slime() {
  VectorDrawing d;
  groundShadow(d, 0.36f);
  std::vector<Vec2> body;
  // Thirteen points go over the dome from the right end (0.37, -0.1) through the top (0, 0.28) to
  // the left end (-0.37, -0.1).
  for (int i = 0; i <= 12; ++i) {
    const float angle = std::numbers::pi_v<float> * static_cast<float>(i) / 12;
    body.push_back({0.37f * std::cos(angle), -0.1f + 0.38f * std::sin(angle)});
  }
  // The dome ended on the left, so the hem has to run from left to right; the other way round the
  // outline would cross itself. Its low points, near -0.38, rest in the shadow.
  for (const Vec2 v :
       {Vec2{-0.38f, -0.26f}, Vec2{-0.3f, -0.37f}, Vec2{-0.14f, -0.33f}, Vec2{0.0f, -0.38f},
        Vec2{0.14f, -0.33f}, Vec2{0.3f, -0.37f}, Vec2{0.38f, -0.26f}}) {
    body.push_back(v);
  }
  outlinedPolygon(d, body, p::kSlime, 0.035f);
  d.polygon(ellipsePoints({-0.02f, -0.24f}, 0.28f, 0.07f, 16), shade(p::kSlime, 0.82f));
  highlight(d, {-0.17f, 0.12f}, 0.09f, 0.06f);
  d.circle({-0.25f, 0.0f}, 0.025f, p::kHighlight);
  eye(d, {0.13f, 0.0f}, 0.12f);
  d.polygon({{0.12f, -0.16f}, {0.28f, -0.15f}, {0.24f, -0.2f}, {0.16f, -0.21f}}, p::kInk);
  return d;
}

// The wing case is drawn after the legs and head and hides where they join it. The spots and shine
// then go on top.
VectorDrawing beetle() {
  VectorDrawing d;
  groundShadow(d, 0.38f);
  for (const float x : {-0.2f, 0.0f, 0.18f}) {
    leg(d, {x, -0.12f}, {x - 0.08f, -0.4f}, 0.06f, shade(p::kBeetle, 0.5f));
  }
  outlinedCircle(d, {0.3f, -0.07f}, 0.14f, shade(p::kBeetle, 0.45f));
  d.line({0.36f, 0.04f}, {0.44f, 0.2f}, 0.025f, p::kInk);
  d.line({0.3f, 0.06f}, {0.3f, 0.25f}, 0.025f, p::kInk);
  d.circle({0.44f, 0.2f}, 0.03f, p::kInk);
  d.circle({0.3f, 0.25f}, 0.03f, p::kInk);
  // The eye's back edge is at x = 0.29 and the wing case drawn later ends at 0.28, so moving the
  // eye back would let the case cover part of it.
  eye(d, {0.35f, -0.03f}, 0.06f);
  outlinedPolygon(d, {{0.38f, -0.14f}, {0.47f, -0.1f}, {0.44f, -0.2f}}, p::kIvory, 0.02f);
  outlinedEllipse(d, {-0.05f, -0.02f}, 0.33f, 0.25f, p::kBeetle, 0.035f);
  d.circle({-0.14f, 0.1f}, 0.05f, shade(p::kBeetle, 0.7f));
  d.circle({0.04f, 0.14f}, 0.04f, shade(p::kBeetle, 0.7f));
  d.circle({-0.2f, -0.1f}, 0.045f, shade(p::kBeetle, 0.7f));
  highlight(d, {-0.08f, 0.14f}, 0.14f, 0.05f);
  return d;
}

VectorDrawing imp() {
  VectorDrawing d;
  groundShadow(d, 0.3f);
  const Color wing = shade(p::kImp, 0.6f);
  // Both wings come before the body, which then covers their inner edges.
  outlinedPolygon(d,
                  {{-0.04f, 0.08f},
                   {-0.22f, 0.42f},
                   {-0.48f, 0.34f},
                   {-0.4f, 0.22f},
                   {-0.47f, 0.1f},
                   {-0.33f, 0.08f},
                   {-0.32f, -0.05f},
                   {-0.12f, -0.06f}},
                  wing);
  outlinedPolygon(
      d,
      {{0.06f, 0.1f}, {0.22f, 0.12f}, {0.36f, 0.1f}, {0.42f, 0.2f}, {0.36f, 0.38f}, {0.18f, 0.4f}},
      wing);
  for (const float x : {-0.06f, 0.12f}) {
    outlinedEllipse(d, {x, -0.33f}, 0.07f, 0.04f, shade(p::kImp, 0.5f), 0.02f);
  }
  // The base corners of both horns lie inside the body circle (at most about 0.24 from its centre,
  // against a radius of 0.25), so the body drawn next hides them and only the points stick out.
  outlinedPolygon(d, {{-0.14f, 0.1f}, {-0.08f, 0.32f}, {0.0f, 0.14f}}, p::kImp, 0.025f);
  outlinedPolygon(d, {{0.08f, 0.14f}, {0.16f, 0.33f}, {0.2f, 0.1f}}, p::kImp, 0.025f);
  outlinedCircle(d, {0.03f, -0.07f}, 0.25f, p::kImp, 0.035f);
  d.polygon(ellipsePoints({0.07f, -0.15f}, 0.15f, 0.11f, 16), shade(p::kImp, 1.3f));
  highlight(d, {-0.08f, 0.06f}, 0.08f, 0.05f);
  for (const Vec2 at : {Vec2{0.07f, -0.01f}, Vec2{0.18f, -0.02f}}) {
    outlinedCircle(d, at, 0.055f, p::kGlowEye, 0.018f);
    // The slit is 0.07 high and just fits the glowing part of the eye, whose radius is 0.055 -
    // 0.018 = 0.037. A taller slit would run into the rim.
    d.rect({at.x - 0.008f, at.y - 0.035f}, {at.x + 0.008f, at.y + 0.035f}, p::kInk);
  }
  d.polygon({{0.06f, -0.1f}, {0.24f, -0.1f}, {0.2f, -0.14f}, {0.09f, -0.14f}}, p::kInk);
  // The fangs begin just below the mouth's upper edge and end at -0.16, 0.02 past its lower edge,
  // so they hang over the lip.
  d.polygon({{0.1f, -0.11f}, {0.13f, -0.11f}, {0.115f, -0.16f}}, p::kWhite);
  d.polygon({{0.17f, -0.11f}, {0.2f, -0.11f}, {0.185f, -0.16f}}, p::kWhite);
  return d;
}

VectorDrawing crab() {
  VectorDrawing d;
  groundShadow(d, 0.42f);
  const Color dark = shade(p::kCrab, 0.55f);
  for (const float x : {-0.3f, -0.18f, -0.06f, 0.06f}) {
    leg(d, {x, -0.12f}, {x - 0.1f, -0.4f}, 0.065f, dark);
  }
  // The big claw held forward, open.
  leg(d, {0.12f, -0.1f}, {0.3f, -0.02f}, 0.08f, p::kCrab);
  // The first point is the inner corner of the open claw, a little right of the arc's centre at
  // (0.35, 0.03). The arc that follows closes back to it.
  std::vector<Vec2> claw = {{0.38f, 0.03f}};
  for (int i = 0; i <= 14; ++i) {
    // The angle runs from 0.5 to about 5.78 radians, which leaves a gap of one radian facing
    // right, the opening of the claw.
    const float angle = 0.5f + (6.2831853f - 1.0f) * static_cast<float>(i) / 14;
    claw.push_back({0.35f + 0.13f * std::cos(angle), 0.03f + 0.12f * std::sin(angle)});
  }
  outlinedPolygon(d, claw, p::kCrab, 0.03f);
  highlight(d, {0.3f, 0.08f}, 0.04f, 0.025f);
  for (const float x : {0.08f, 0.18f}) {
    d.line({x, 0.08f}, {x + 0.04f, 0.26f}, 0.025f, p::kInk);
    outlinedCircle(d, {x + 0.04f, 0.28f}, 0.055f, p::kWhite, 0.015f);
    d.circle({x + 0.06f, 0.28f}, 0.028f, p::kInk);
  }
  // The shell's points are gathered here, but it is drawn only after the spikes, so that it covers
  // their feet.
  std::vector<Vec2> shell;
  for (int i = 0; i <= 14; ++i) {
    const float angle = std::numbers::pi_v<float> * static_cast<float>(i) / 14;
    shell.push_back({-0.06f + 0.34f * std::cos(angle), -0.14f + 0.28f * std::sin(angle)});
  }
  // Two low corners, left then right, carry on from the dome's left end and give the shell a flat
  // underside.
  shell.push_back({-0.36f, -0.2f});
  shell.push_back({0.24f, -0.2f});
  // Spikes along the top of the shell.
  for (int i = 1; i <= 4; ++i) {
    // Dividing by 5 while i runs from 1 to 4 puts the spikes at 36, 72, 108 and 144 degrees, with
    // none at the shell's ends.
    const float angle = std::numbers::pi_v<float> * static_cast<float>(i) / 5;
    // The tip lies on an ellipse of 0.43 by 0.36, outside the shell's 0.34 by 0.28. The two feet
    // lie on one of 0.3 by 0.25, inside it.
    const Vec2 tip{-0.06f + 0.43f * std::cos(angle), -0.14f + 0.36f * std::sin(angle)};
    const Vec2 left{-0.06f + 0.3f * std::cos(angle + 0.2f),
                    -0.14f + 0.25f * std::sin(angle + 0.2f)};
    const Vec2 right{-0.06f + 0.3f * std::cos(angle - 0.2f),
                     -0.14f + 0.25f * std::sin(angle - 0.2f)};
    outlinedPolygon(d, {right, tip, left}, p::kIvory, 0.02f);
  }
  outlinedPolygon(d, shell, p::kCrab, 0.035f);
  d.polygon(ellipsePoints({-0.06f, -0.16f}, 0.26f, 0.05f, 16), dark);
  highlight(d, {-0.14f, 0.04f}, 0.12f, 0.05f);
  d.polygon({{0.14f, -0.08f}, {0.22f, -0.1f}, {0.2f, -0.13f}}, p::kInk);
  return d;
}

VectorDrawing robot() {
  VectorDrawing d;
  groundShadow(d, 0.34f);
  const Color dark = shade(p::kRobot, 0.6f);
  for (const float x : {-0.14f, 0.08f}) {
    // Each leg is two bars that meet at a knee set 0.07 back. The dark disc drawn last in the loop
    // hides the seam between their square ends.
    leg(d, {x, -0.12f}, {x - 0.07f, -0.27f}, 0.08f, dark);
    leg(d, {x - 0.07f, -0.27f}, {x, -0.38f}, 0.07f, dark);
    outlinedRoundedRect(d, {x - 0.08f, -0.43f}, {x + 0.09f, -0.36f}, 0.02f, p::kGunmetal, 0.02f);
    d.circle({x - 0.07f, -0.27f}, 0.03f, p::kInk);
  }
  d.line({-0.14f, 0.18f}, {-0.2f, 0.38f}, 0.025f, p::kInk);
  d.circle({-0.2f, 0.39f}, 0.04f, p::kInk);
  d.circle({-0.2f, 0.39f}, 0.025f, p::kEvilEye);
  outlinedRoundedRect(d, {-0.28f, -0.17f}, {0.22f, 0.22f}, 0.07f, p::kRobot, 0.035f);
  d.roundedRect({-0.23f, 0.12f}, {0.17f, 0.18f}, 0.03f, shade(p::kRobot, 1.3f));
  d.roundedRect({-0.02f, 0.0f}, {0.22f, 0.12f}, 0.03f, p::kInk);
  // The glow's radius of 0.06 is exactly half the visor's height, so it fills the visor without
  // spilling onto the body.
  d.circle({0.14f, 0.06f}, 0.06f, withAlpha(p::kEvilEye, 90));
  d.circle({0.14f, 0.06f}, 0.035f, p::kEvilEye);
  for (const float x : {-0.22f, -0.12f}) {
    d.circle({x, -0.1f}, 0.018f, dark);
  }
  d.rect({-0.22f, -0.04f}, {-0.06f, -0.02f}, dark);
  // Arm cannon.
  outlinedBar(d, {0.0f, -0.07f}, {0.44f, -0.07f}, 0.11f, p::kGunmetalLight);
  // The muzzle is wider than the barrel and overlaps its last 0.06, which hides the barrel's end.
  outlinedBar(d, {0.38f, -0.07f}, {0.48f, -0.07f}, 0.14f, p::kGunmetal, 0.025f);
  // The shoulder disc covers the square back end of the cannon, so it has to come after it.
  d.circle({0.02f, -0.07f}, 0.07f, p::kInk);
  d.circle({0.02f, -0.07f}, 0.045f, dark);
  return d;
}

VectorDrawing beast() {
  VectorDrawing d;
  groundShadow(d, 0.42f);
  const Color dark = shade(p::kBeast, 0.6f);
  for (const float x : {-0.28f, -0.12f, 0.06f, 0.2f}) {
    // The first and last legs take the body colour and the middle two a darker one, so that they
    // read as the far side. The test is on x, so moving a leg may change its shade.
    leg(d, {x, -0.12f}, {x + 0.02f, -0.4f}, 0.09f, x < -0.2f || x > 0.1f ? p::kBeast : dark);
  }
  outlinedPolygon(d, {{-0.3f, 0.04f}, {-0.49f, 0.2f}, {-0.42f, 0.0f}, {-0.32f, -0.08f}}, p::kBeast,
                  0.025f);
  // Spikes down the back.
  for (int i = 0; i < 4; ++i) {
    // The spikes stand at x = -0.26, -0.14, -0.02 and 0.1. Each tip is 0.03 behind its middle, so
    // they lean backwards.
    const float x = -0.26f + 0.12f * static_cast<float>(i);
    outlinedPolygon(d, {{x - 0.06f, 0.1f}, {x - 0.03f, 0.3f}, {x + 0.06f, 0.12f}}, p::kIvory,
                    0.02f);
  }
  outlinedEllipse(d, {-0.06f, -0.03f}, 0.31f, 0.2f, p::kBeast, 0.035f);
  d.polygon(ellipsePoints({-0.04f, -0.12f}, 0.22f, 0.07f, 16), shade(p::kBeast, 1.25f));
  // Horns sweeping back from the head.
  outlinedPolygon(d,
                  {{0.18f, 0.08f}, {0.1f, 0.26f}, {-0.04f, 0.34f}, {0.08f, 0.2f}, {0.12f, 0.06f}},
                  p::kIvory, 0.022f);
  outlinedPolygon(d, {{0.28f, 0.08f}, {0.26f, 0.3f}, {0.14f, 0.42f}, {0.2f, 0.26f}, {0.2f, 0.07f}},
                  p::kIvory, 0.022f);
  // The head follows the horns and covers their roots; the mouth, teeth and eye then go on top of
  // it.
  outlinedPolygon(d,
                  {{0.12f, 0.1f},
                   {0.32f, 0.1f},
                   {0.48f, -0.04f},
                   {0.44f, -0.14f},
                   {0.26f, -0.16f},
                   {0.1f, -0.1f}},
                  p::kBeast, 0.035f);
  d.polygon({{0.26f, -0.09f}, {0.45f, -0.08f}, {0.44f, -0.12f}, {0.27f, -0.13f}}, p::kInk);
  // The teeth point upwards: their bases sit at the mouth's upper edge and their tips rise 0.04
  // above it.
  for (const float x : {0.3f, 0.36f, 0.42f}) {
    d.polygon({{x - 0.02f, -0.09f}, {x + 0.02f, -0.09f}, {x, -0.05f}}, p::kWhite);
  }
  angryEye(d, {0.3f, 0.02f}, 0.035f, p::kEvilEye);
  highlight(d, {-0.14f, 0.1f}, 0.12f, 0.04f);
  return d;
}

// Plate armour: seams curving over the shell from belly to back, riveted.
void armourSeams(VectorDrawing& d, const Vec2 center, const float rx, const float ry,
                 const int seams, const Color edge) {
  for (int i = 1; i <= seams; ++i) {
    // Dividing by seams + 1 spaces the seams evenly and keeps them off both ends. With rx 0.34 and
    // three seams the offsets are -0.17, 0 and 0.17. rx must not be 0, since the next line divides
    // by it.
    const float offset = -rx + 2 * rx * static_cast<float>(i) / static_cast<float>(seams + 1);
    // The seam follows the height of the ellipse at this offset, less 8 percent. With ry 0.25 that
    // is 0.23 in the middle and about 0.2 at offset 0.17. As the offset stays within rx, the root
    // is never taken of a negative number.
    const float height = ry * 0.92f * std::sqrt(1 - offset * offset / (rx * rx));
    Vec2 previous{};
    for (int step = 0; step <= 8; ++step) {
      // Nine points from -1.2 to 1.2 radians make a shallow arc that bulges forward by about 0.04
      // at mid height.
      const float angle = -1.2f + 2.4f * static_cast<float>(step) / 8;
      const Vec2 at{center.x + offset + 0.06f * std::cos(angle),
                    center.y + height * std::sin(angle)};
      // The first point has nothing to join to, so nine points give eight lines.
      if (step > 0) {
        d.line(previous, at, 0.024f, edge);
      }
      previous = at;
    }
    d.circle({center.x + offset + 0.03f, center.y + height * 0.5f}, 0.02f, edge);
    d.circle({center.x + offset + 0.03f, center.y - height * 0.5f}, 0.02f, edge);
  }
}

VectorDrawing armouredBeetle() {
  VectorDrawing d;
  groundShadow(d, 0.44f);
  for (const float x : {-0.24f, -0.04f, 0.16f}) {
    leg(d, {x, -0.14f}, {x - 0.09f, -0.41f}, 0.08f, p::kGunmetal);
  }
  outlinedCircle(d, {0.32f, -0.06f}, 0.15f, p::kArmourBlue);
  // Helmet over the head, its visor lit.
  outlinedPolygon(d,
                  {{0.2f, 0.06f}, {0.38f, 0.12f}, {0.48f, -0.02f}, {0.4f, -0.06f}, {0.22f, -0.04f}},
                  p::kArmour, 0.025f);
  d.polygon({{0.3f, 0.02f}, {0.46f, 0.0f}, {0.45f, -0.03f}, {0.31f, -0.02f}}, p::kVisor);
  outlinedPolygon(d, {{0.36f, 0.1f}, {0.46f, 0.3f}, {0.4f, 0.1f}}, p::kSteel, 0.02f);
  // The shell reaches x = 0.32, the centre of the head, so it hides the back half of the head and
  // the rear of the helmet.
  outlinedEllipse(d, {-0.06f, -0.01f}, 0.38f, 0.28f, p::kArmour, 0.04f);
  d.polygon(ellipsePoints({-0.06f, -0.17f}, 0.3f, 0.08f, 16), p::kArmourBlue);
  // These radii are smaller than the shell's 0.38 by 0.28, so the seams stay on the fill and clear
  // of the ink edge.
  armourSeams(d, {-0.06f, -0.01f}, 0.34f, 0.25f, 3, p::kGunmetal);
  for (int i = 0; i < 3; ++i) {
    const float x = -0.28f + 0.16f * static_cast<float>(i);
    // These spikes come after the shell, so their outlined bases show on top of it as fitted
    // plates.
    outlinedPolygon(d, {{x - 0.05f, 0.2f}, {x, 0.34f}, {x + 0.05f, 0.22f}}, p::kSteel, 0.02f);
  }
  highlight(d, {-0.16f, 0.14f}, 0.12f, 0.04f);
  return d;
}

VectorDrawing armouredRhino() {
  VectorDrawing d;
  groundShadow(d, 0.46f);
  const Color dark = shade(p::kRhino, 0.6f);
  for (const float x : {-0.34f, -0.18f, 0.02f, 0.16f}) {
    outlinedRoundedRect(d, {x - 0.06f, -0.42f}, {x + 0.06f, -0.1f}, 0.03f,
                        x < -0.3f || x > 0.1f ? p::kRhino : dark, 0.025f);
  }
  outlinedPolygon(d, {{-0.38f, 0.0f}, {-0.49f, 0.1f}, {-0.44f, -0.08f}}, p::kRhino, 0.02f);
  outlinedRoundedRect(d, {-0.42f, -0.2f}, {0.22f, 0.2f}, 0.14f, p::kRhino, 0.04f);
  // Gold-edged plates over the back and a spike row.
  for (int i = 0; i < 3; ++i) {
    // Plates are 0.2 wide but set 0.19 apart, so each overlaps the one before it and no gap shows
    // between them.
    const float x = -0.38f + 0.19f * static_cast<float>(i);
    outlinedRoundedRect(d, {x, -0.04f}, {x + 0.2f, 0.26f}, 0.08f, p::kBrass, 0.025f);
    // The grey plate is only slightly smaller than the brass inside its ink, about 0.01 at the
    // sides, and what is left showing is the gold edge. A larger inset here widens it.
    d.roundedRect({x + 0.035f, -0.01f}, {x + 0.165f, 0.22f}, 0.06f, p::kGunmetalLight);
    outlinedPolygon(d, {{x + 0.05f, 0.22f}, {x + 0.1f, 0.36f}, {x + 0.15f, 0.22f}}, p::kSteel,
                    0.02f);
  }
  outlinedPolygon(d,
                  {{0.12f, 0.12f},
                   {0.3f, 0.14f},
                   {0.44f, 0.0f},
                   {0.44f, -0.14f},
                   {0.3f, -0.18f},
                   {0.12f, -0.14f}},
                  p::kRhino, 0.035f);
  outlinedPolygon(d, {{0.34f, 0.02f}, {0.49f, 0.24f}, {0.44f, -0.02f}}, p::kIvory, 0.022f);
  outlinedPolygon(d, {{0.26f, 0.08f}, {0.32f, 0.2f}, {0.32f, 0.07f}}, p::kIvory, 0.018f);
  angryEye(d, {0.26f, 0.0f}, 0.03f, p::kEvilEye);
  d.circle({0.42f, -0.08f}, 0.015f, p::kInk);
  return d;
}

VectorDrawing golem() {
  VectorDrawing d;
  groundShadow(d, 0.44f);
  const Color dark = shade(p::kGolem, 0.7f);
  // The arm behind, then legs, torso, head and the fist held forward.
  outlinedRoundedRect(d, {-0.4f, -0.2f}, {-0.22f, 0.16f}, 0.06f, dark);
  for (const float x : {-0.18f, 0.08f}) {
    outlinedRoundedRect(d, {x - 0.1f, -0.42f}, {x + 0.1f, -0.14f}, 0.04f, dark);
  }
  outlinedPolygon(d,
                  {{-0.3f, -0.18f},
                   {0.22f, -0.18f},
                   {0.3f, 0.1f},
                   {0.18f, 0.3f},
                   {-0.22f, 0.32f},
                   {-0.34f, 0.08f}},
                  p::kGolem, 0.04f);
  d.line({-0.2f, 0.22f}, {-0.1f, 0.08f}, 0.025f, p::kMagma);
  d.line({-0.1f, 0.08f}, {-0.16f, -0.08f}, 0.025f, p::kMagma);
  d.line({0.12f, -0.12f}, {0.2f, 0.0f}, 0.025f, p::kMagma);
  // The core is built outwards in: a translucent halo, the inked disc, then a small bright spot
  // off centre.
  d.circle({-0.02f, 0.06f}, 0.12f, withAlpha(p::kMagma, 90));
  outlinedCircle(d, {-0.02f, 0.06f}, 0.08f, p::kMagma, 0.025f);
  d.circle({-0.04f, 0.08f}, 0.03f, p::kFlashInner);
  outlinedRoundedRect(d, {0.0f, 0.24f}, {0.22f, 0.42f}, 0.04f, p::kGolem, 0.03f);
  angryEye(d, {0.15f, 0.32f}, 0.03f, p::kMagma);
  outlinedRoundedRect(d, {0.2f, -0.14f}, {0.34f, 0.16f}, 0.05f, p::kGolem, 0.03f);
  // The fist overlaps the forearm's front and is drawn after it, so it seems to be nearer.
  outlinedRoundedRect(d, {0.28f, -0.2f}, {0.48f, 0.0f}, 0.06f, p::kGolem, 0.035f);
  d.rect({0.3f, -0.1f}, {0.46f, -0.085f}, dark);
  highlight(d, {-0.14f, 0.24f}, 0.1f, 0.035f);
  return d;
}

VectorDrawing boss() {
  VectorDrawing d;
  // Two translucent discs lie on top of each other, so the glow is denser within 0.42 and fades at
  // the rim out to 0.5.
  d.circle({0, 0}, 0.5f, withAlpha(p::kCape, 60));
  d.circle({0, 0}, 0.42f, withAlpha(p::kCape, 50));
  groundShadow(d, 0.42f);
  // The cape streaming out behind.
  outlinedPolygon(d,
                  {{-0.1f, 0.2f},
                   {-0.32f, 0.14f},
                   {-0.48f, -0.2f},
                   {-0.38f, -0.34f},
                   {-0.3f, -0.26f},
                   {-0.2f, -0.38f},
                   {-0.04f, -0.2f}},
                  p::kCape, 0.035f);
  for (const float x : {-0.12f, 0.1f}) {
    outlinedRoundedRect(d, {x - 0.08f, -0.43f}, {x + 0.08f, -0.16f}, 0.04f,
                        shade(p::kBossSkin, 0.6f), 0.03f);
  }
  outlinedPolygon(d,
                  {{-0.22f, -0.24f},
                   {0.22f, -0.24f},
                   {0.3f, 0.02f},
                   {0.2f, 0.18f},
                   {-0.2f, 0.18f},
                   {-0.28f, 0.0f}},
                  p::kBossSkin, 0.04f);
  d.polygon(ellipsePoints({0.0f, -0.06f}, 0.14f, 0.1f, 16), shade(p::kBossSkin, 0.75f));
  // Spiked shoulder plates.
  for (const float x : {-0.22f, 0.2f}) {
    outlinedPolygon(d, {{x - 0.04f, 0.22f}, {x + 0.02f, 0.36f}, {x + 0.06f, 0.2f}}, p::kSteel,
                    0.02f);
    // The round pad covers the base of its spike, so the spike has to be drawn first.
    outlinedCircle(d, {x, 0.14f}, 0.1f, p::kGunmetal, 0.03f);
  }
  // The head: horns first, the crown between them.
  outlinedPolygon(
      d, {{-0.1f, 0.3f}, {-0.26f, 0.38f}, {-0.3f, 0.49f}, {-0.16f, 0.42f}, {-0.04f, 0.36f}},
      p::kIvory, 0.022f);
  outlinedPolygon(d, {{0.14f, 0.36f}, {0.3f, 0.4f}, {0.34f, 0.49f}, {0.38f, 0.36f}, {0.18f, 0.28f}},
                  p::kIvory, 0.022f);
  outlinedCircle(d, {0.06f, 0.26f}, 0.16f, p::kBossSkin, 0.035f);
  // The crown follows the head so that its band lies across the forehead. Its middle point reaches
  // y = 0.49, close to the top of the square.
  outlinedPolygon(d,
                  {{-0.06f, 0.36f},
                   {0.18f, 0.36f},
                   {0.2f, 0.48f},
                   {0.13f, 0.42f},
                   {0.06f, 0.49f},
                   {-0.01f, 0.42f},
                   {-0.08f, 0.48f}},
                  p::kGold, 0.022f);
  d.circle({0.06f, 0.39f}, 0.02f, p::kEvilEye);
  angryEye(d, {0.04f, 0.27f}, 0.032f, p::kGlowEye);
  angryEye(d, {0.14f, 0.27f}, 0.032f, p::kGlowEye);
  d.polygon({{0.0f, 0.18f}, {0.2f, 0.18f}, {0.17f, 0.13f}, {0.03f, 0.13f}}, p::kInk);
  // The teeth hang from the upper edge of the mouth and end at 0.14, just inside its lower edge at
  // 0.13.
  for (const float x : {0.04f, 0.1f, 0.16f}) {
    d.polygon({{x - 0.02f, 0.18f}, {x + 0.02f, 0.18f}, {x, 0.14f}}, p::kWhite);
  }
  // A clawed fist reaching forward.
  outlinedBar(d, {0.18f, 0.04f}, {0.38f, -0.06f}, 0.1f, p::kBossSkin, 0.03f);
  outlinedCircle(d, {0.4f, -0.07f}, 0.075f, shade(p::kBossSkin, 0.8f), 0.03f);
  for (const float dy : {-0.04f, 0.0f, 0.04f}) {
    outlinedPolygon(d, {{0.44f, -0.07f + dy}, {0.49f, -0.09f + dy}, {0.45f, -0.05f + dy}},
                    p::kIvory, 0.01f);
  }
  return d;
}

} // namespace

// Compares the name exactly with each table entry and draws a fresh picture on a match. An empty
// result means the name is not an enemy's, which lets artFor go on to the next family.
std::optional<VectorDrawing> enemyArt(const std::string_view name) {
  using Draw = VectorDrawing (*)();
  struct Look {
    std::string_view name;
    Draw draw;
  };
  // The table holds function pointers, so nothing is drawn until a name matches. A new enemy needs
  // its function above and an entry here.
  static constexpr Look kLooks[] = {
      {"Enemies/Walker1", &slime},         {"Enemies/Walker2", &beetle},
      {"Enemies/Walker3", &imp},           {"Enemies/Walker4", &crab},
      {"Enemies/Walker5", &robot},         {"Enemies/Walker6", &beast},
      {"Enemies/Super1", &armouredBeetle}, {"Enemies/Super2", &armouredRhino},
      {"Enemies/Super3", &golem},          {"Enemies/Boss", &boss},
  };
  for (const Look& look : kLooks) {
    if (look.name == name) {
      return look.draw();
    }
  }
  return std::nullopt;
}

} // namespace mw::art
