#pragma once

#include <array>
#include <cstdint>
#include <vector>

// How a picture looks to someone who lacks one kind of cone: the simulation of Machado, Oliveira
// and Fernandes (2009) at full severity, applied to linear light and brought back to sRGB.
namespace mw::colour_vision {

enum class Deficiency { Protanopia, Deuteranopia, Tritanopia };

inline constexpr std::array<Deficiency, 3> kDeficiencies = {
    Deficiency::Protanopia, Deficiency::Deuteranopia, Deficiency::Tritanopia};

const char* nameOf(Deficiency deficiency);

using Rgb = std::array<std::uint8_t, 3>;

// One sRGB colour as seen with the deficiency.
Rgb simulate(Deficiency deficiency, Rgb colour);

// Straight RGBA pixels, four bytes each, in place; alpha is kept.
void simulatePixels(Deficiency deficiency, std::vector<std::uint8_t>& rgba);

} // namespace mw::colour_vision
