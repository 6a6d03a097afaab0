#include "colour_vision/simulation.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace mw::colour_vision {
namespace {

// No one loses black, white or a grey: the simulation takes colour away, never light.
TEST(ColourVisionTest, GreysLookTheSameToEveryone) {
  for (const Deficiency deficiency : kDeficiencies) {
    for (const std::uint8_t v : {0, 1, 60, 128, 200, 255}) {
      const Rgb seen = simulate(deficiency, {v, v, v});
      for (const std::uint8_t channel : seen) {
        EXPECT_NEAR(channel, v, 1) << nameOf(deficiency) << " " << int{v};
      }
    }
  }
}

// The hue of a colour in degrees, 0 to 360.
double hueOf(const Rgb c) {
  const double r = c[0];
  const double g = c[1];
  const double b = c[2];
  const double hi = std::max({r, g, b});
  const double span = hi - std::min({r, g, b});
  if (span == 0) {
    return 0;
  }
  const double h = 60 * (r == hi   ? (g - b) / span
                         : g == hi ? 2 + (b - r) / span
                                   : 4 + (r - g) / span);
  return h < 0 ? h + 360 : h;
}

double huesApart(const Rgb a, const Rgb b) {
  const double d = std::fabs(hueOf(a) - hueOf(b));
  return std::min(d, 360 - d);
}

// The confusions each kind is known for: red against green for the first two (both turn a
// shade of yellow), blue against a sea green for the third, while what the others confuse
// stays apart in hue.
TEST(ColourVisionTest, EachKindConfusesTheHuesItIsKnownToConfuse) {
  // The board's "can place" green and "taken" red; a sky blue and a sea green.
  const Rgb green{104, 236, 120};
  const Rgb red{240, 70, 70};
  const Rgb blue{70, 140, 230};
  const Rgb teal{40, 180, 150};
  ASSERT_GT(huesApart(green, red), 100);
  ASSERT_GT(huesApart(blue, teal), 40);
  const struct {
    Deficiency deficiency;
    Rgb a;
    Rgb b;
    bool confused;
  } cases[] = {
      {Deficiency::Protanopia, green, red, true},    {Deficiency::Deuteranopia, green, red, true},
      {Deficiency::Tritanopia, green, red, false},   {Deficiency::Tritanopia, blue, teal, true},
      {Deficiency::Deuteranopia, blue, teal, false}, {Deficiency::Protanopia, blue, teal, false},
  };
  for (const auto& c : cases) {
    const double after = huesApart(simulate(c.deficiency, c.a), simulate(c.deficiency, c.b));
    if (c.confused) {
      EXPECT_LT(after, 15) << nameOf(c.deficiency);
    } else {
      EXPECT_GT(after, 90) << nameOf(c.deficiency);
    }
  }
}

TEST(ColourVisionTest, PixelsKeepTheirAlphaAndChangeAsTheirColourDoes) {
  std::vector<std::uint8_t> pixels = {240, 70, 70, 255, 104, 236, 120, 17};
  simulatePixels(Deficiency::Deuteranopia, pixels);
  const Rgb first = simulate(Deficiency::Deuteranopia, {240, 70, 70});
  const Rgb second = simulate(Deficiency::Deuteranopia, {104, 236, 120});
  EXPECT_EQ(pixels, (std::vector<std::uint8_t>{first[0], first[1], first[2], 255, second[0],
                                               second[1], second[2], 17}));
}

} // namespace
} // namespace mw::colour_vision
