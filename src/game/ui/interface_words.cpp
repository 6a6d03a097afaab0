#include "game/ui/interface_words.h"

#include <array>

namespace mw {
namespace {

// Buttons whose captions say nothing on their own: a symbol, or a setting's value whose
// caption stands beside the button.
constexpr auto kButtons = std::to_array<SpokenElement>({
    {"Pause Button", "spoken.pause"},
    {"Zoom In Button", "spoken.zoom_in"},
    {"Zoom Out Button", "spoken.zoom_out"},
    {"Speed Button", "spoken.game_speed"},
    {"Effects Quieter", "spoken.effects_quieter"},
    {"Effects Louder", "spoken.effects_louder"},
    {"Music Quieter", "spoken.music_quieter"},
    {"Music Louder", "spoken.music_louder"},
    {"Sound Button", "spoken.sound"},
    {"Motion Button", "spoken.reduced_motion"},
    {"Frame Rate Button", "spoken.frame_rate"},
    {"Tips Button", "spoken.tips"},
    {"Language Button", "spoken.language"},
});

// The top bar's figures, as the bar reads from left to right, then what the match tells in
// passing. A figure whose number shows beside an icon is named; the others say what they are.
// The line that explains a figure, where the match has one to show on a touch, goes in the
// third column, in the English the match shows it in.
constexpr auto kFigures = std::to_array<SpokenElement>({
    {"Gold", "spoken.gold"},
    {"Mana", "spoken.mana"},
    {"Energy", "spoken.energy"},
    {"Round", ""},
    {"Score", ""},
    {"Hit Points", "spoken.hit_points"},
    {"Round Pop-up Text", ""},
    {"Income Pop-up Text", ""},
    {"Build Hint Text", ""},
    {"Refusal Notice Text", ""},
});

} // namespace

InterfaceWords gameInterfaceWords() {
  return {kButtons, kFigures};
}

} // namespace mw
