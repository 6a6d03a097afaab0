#include "game/ui/interface_words.h"

#include "game/scenes/match_explanations.h"

#include <array>
#include <vector>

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
    {"Vibration Button", "spoken.vibration"},
    {"Battery Saver Button", "spoken.battery_saver"},
    {"Language Button", "spoken.language"},
});

// The top bar's figures, as the bar reads from left to right: the label, the touch area over
// it that explains it, and its message. A figure whose number shows beside an icon or a caption
// is named; the others say what they are.
struct TopBarFigure {
  std::string_view label;
  std::string_view area;
  std::string_view textId;
  // Read out as it changes; a countdown that changes every second is not.
  bool readOut;
};
constexpr auto kTopBar = std::to_array<TopBarFigure>({
    {"Gold", "Gold Tip Area", "spoken.gold", true},
    {"Mana", "Mana Tip Area", "spoken.mana", true},
    {"Energy", "Energy Tip Area", "spoken.energy", true},
    {"Energy Price", "Energy Price Tip Area", "spoken.energy_price", false},
    {"Round", "Round Tip Area", "", true},
    {"Wave Timer", "Wave Timer Tip Area", "", false},
    {"Income Timer", "Income Timer Tip Area", "", false},
    {"Score", "Score Tip Area", "", true},
    {"Hit Points", "Hit Points Tip Area", "spoken.hit_points", true},
    {"Extra Score", "Extra Score Tip Area", "spoken.extra_score", false},
});

// What the match, and the menu, tell in passing, read out as it comes.
constexpr auto kPassing = std::to_array<SpokenElement>({
    {"Figure Tip Text", ""},
    {"Round Pop-up Text", ""},
    {"Income Pop-up Text", ""},
    {"Build Hint Text", ""},
    {"Refusal Notice Text", ""},
    {"Achievement Banner Name", "spoken.new_achievement"},
});

} // namespace

InterfaceWords gameInterfaceWords() {
  // A figure's touch area is a button that shows the figure's line: it is named as the figure,
  // and described by that line.
  static const std::vector<SpokenElement> buttons = [] {
    std::vector<SpokenElement> all(kButtons.begin(), kButtons.end());
    for (const TopBarFigure& figure : kTopBar) {
      all.push_back({figure.area, figure.textId, figureExplanation(figure.label)});
    }
    return all;
  }();
  static const std::vector<SpokenElement> figures = [] {
    std::vector<SpokenElement> all;
    for (const TopBarFigure& figure : kTopBar) {
      if (figure.readOut) {
        all.push_back({figure.label, figure.textId, figureExplanation(figure.label)});
      }
    }
    all.insert(all.end(), kPassing.begin(), kPassing.end());
    return all;
  }();
  return {buttons, figures};
}

} // namespace mw
