/*
 * Looks up each colour's three bytes in a table of linear light, multiplies them by the
 * deficiency's matrix and encodes the result back into bytes. simulatePixels does this pixel by
 * pixel over a whole buffer. The table, built on first use, is the only state kept between calls.
 */
#include "colour_vision/simulation.h"

#include <algorithm>
#include <cmath>

namespace mw::colour_vision {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado et al. 2009, severity 1.0, rows giving red, green and blue of linear light.
constexpr Matrix kProtanopia = {{{0.152286, 1.052583, -0.204868},
                                 {0.114503, 0.786281, 0.099216},
                                 {-0.003882, -0.048116, 1.051998}}};
// Each row adds up to 1 within rounding, as in the other two matrices, so greys stay grey.
constexpr Matrix kDeuteranopia = {{{0.367322, 0.860646, -0.227968},
                                   {0.280085, 0.672501, 0.047413},
                                   {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia = {{{1.255528, -0.076749, -0.178779},
                                 {-0.078411, 0.930809, 0.147602},
                                 {0.004733, 0.691367, 0.303900}}};

const Matrix& matrixOf(const Deficiency deficiency) {
  switch (deficiency) {
  case Deficiency::Protanopia:
    return kProtanopia;
  case Deficiency::Deuteranopia:
    return kDeuteranopia;
  case Deficiency::Tritanopia:
    // Leaves the switch for the return below, so every path returns a matrix.
    break;
  }
  return kTritanopia;
}

double toLinear(const std::uint8_t value) {
  const double v = value / 255.0;
  // The curve is straight near black: 10 (0.0392) is divided by 12.92, while 11 (0.0431) takes the
  // power.
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

std::uint8_t toSrgb(const double linear) {
  // The matrices can leave the range: pure red under tritanopia gives 1.2555 for red and -0.0784
  // for green. Unclamped, these would wrap in the byte conversion.
  const double v = std::clamp(linear, 0.0, 1.0);
  const double encoded = v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
  return static_cast<std::uint8_t>(std::lround(encoded * 255));
}

// Every 8-bit value in linear light, worked out once.
const std::array<double, 256>& linearTable() {
  // A static local is initialised once, even when several threads call first.
  static const std::array<double, 256> table = [] {
    std::array<double, 256> t{};
    for (std::size_t i = 0; i < t.size(); ++i) {
      t[i] = toLinear(static_cast<std::uint8_t>(i));
    }
    return t;
  }();
  return table;
}

} // namespace

const char* nameOf(const Deficiency deficiency) {
  switch (deficiency) {
  case Deficiency::Protanopia:
    return "protanopia";
  case Deficiency::Deuteranopia:
    return "deuteranopia";
  case Deficiency::Tritanopia:
    break;
  }
  return "tritanopia";
}

Rgb simulate(const Deficiency deficiency, const Rgb colour) {
  const Matrix& m = matrixOf(deficiency);
  const std::array<double, 256>& linear = linearTable();
  const std::array<double, 3> in = {linear[colour[0]], linear[colour[1]], linear[colour[2]]};
  Rgb out{};
  for (std::size_t row = 0; row < 3; ++row) {
    out[row] = toSrgb(m[row][0] * in[0] + m[row][1] * in[1] + m[row][2] * in[2]);
  }
  return out;
}

void simulatePixels(const Deficiency deficiency, std::vector<std::uint8_t>& rgba) {
  // Bytes after the last whole pixel are left untouched.
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    const Rgb seen = simulate(deficiency, {rgba[i], rgba[i + 1], rgba[i + 2]});
    std::copy(seen.begin(), seen.end(), rgba.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

} // namespace mw::colour_vision
