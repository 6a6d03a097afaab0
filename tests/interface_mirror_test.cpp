#include "engine/ui_components.h"
#include "frontend/interface_mirror.h"
#include "game/match/game_controller.h"
#include "game/ui/interface_words.h"
#include "person_fixture.h"
#include "session/replay_viewer.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace mw {
namespace {

// The mirror of a person's game on a 1280 x 720 canvas, looked at after every pass as the page
// looks after every frame it drew.
struct MirroredGame {
  explicit MirroredGame(const int scene, const std::string& language = "") {
    game.frontEnd.setLanguages(language, {});
    EXPECT_TRUE(game.start(scene));
    passes(5);
  }

  void passes(const int count) {
    for (int i = 0; i < count; ++i) {
      game.passes(1);
      mirror.refresh(game.window());
    }
  }
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const InterfaceMirror::Control& c : mirror.controls()) {
      out.push_back(c.name);
    }
    return out;
  }
  std::vector<std::string> figures() {
    std::vector<std::string> out;
    for (const InterfaceMirror::Figure& f : mirror.figures()) {
      out.push_back(f.text);
    }
    return out;
  }
  // The control of that name, which must show.
  const InterfaceMirror::Control& control(const std::string& name) {
    const auto& shown = mirror.controls();
    const auto found =
        std::find_if(shown.begin(), shown.end(), [&name](const auto& c) { return c.name == name; });
    EXPECT_NE(found, shown.end()) << name;
    return found != shown.end() ? *found : shown.front();
  }
  bool press(const std::string& name) {
    const bool pressed = mirror.press(control(name).id, game.window());
    passes(3);
    return pressed;
  }
  GameController& controller() {
    return *game.world().findWithTag("GameController")->getComponent<GameController>();
  }

  test::PersonGame game;
  InterfaceMirror mirror{game.frontEnd, gameInterfaceWords()};
};

bool has(const std::vector<std::string>& all, const std::string& one) {
  return std::find(all.begin(), all.end(), one) != all.end();
}

TEST(InterfaceMirrorTest, TheMenusButtonsShowAsTheyAreDrawnInThePlayersLanguageInTheScenesOrder) {
  struct Case {
    std::string language;
    std::vector<std::string> inOrder;
    std::string hidden;
  };
  for (const Case& c :
       {Case{"", {"Play", "Shop", "Settings", "Daily match Not played today"}, "Close"},
        Case{"de", {"Spielen", "Shop", "Einstellungen", "Wiederholungen"}, "Schließen"}}) {
    MirroredGame menu(kMainMenuScene, c.language);
    const std::vector<std::string> names = menu.names();
    std::size_t last = 0;
    for (const std::string& name : c.inOrder) {
      const auto at = std::find(names.begin(), names.end(), name);
      ASSERT_NE(at, names.end()) << name << " in " << c.language;
      EXPECT_GE(static_cast<std::size_t>(at - names.begin()), last) << name;
      last = static_cast<std::size_t>(at - names.begin());
    }
    // The shop's close button is there, hidden with its panel.
    EXPECT_FALSE(has(names, c.hidden)) << c.language;
    std::set<std::string> ids;
    for (const auto& control : menu.mirror.controls()) {
      EXPECT_TRUE(ids.insert(control.id).second) << control.id;
      EXPECT_GT(control.rect.width, 0) << control.name;
    }
  }
}

TEST(InterfaceMirrorTest, TheMatchsFiguresAndSymbolButtonsAreReadWithWhatTheyAre) {
  struct Case {
    std::string language;
    std::vector<std::string> figures;
    std::vector<std::string> controls;
    std::string goldMeans;
  };
  for (const Case& c :
       {Case{"",
             {"Gold: 680", "Mana: 0", "Energy: 0", "Round: Training", "Score: 0", "Hit points: 30"},
             {"Tower 170 gold", "Pause", "Zoom in", "Zoom out", "Game speed 1\u00d7"},
             "Gold buys towers. Kills earn it."},
        Case{"de",
             {"Gold: 680", "Mana: 0", "Energie: 0", "Runde: Training", "Punkte: 0",
              "Lebenspunkte: 30"},
             {"Turm 170 Gold", "Pause", "Hineinzoomen", "Herauszoomen", "Spieltempo 1\u00d7"},
             "Gold kauft Türme. Abschüsse bringen es."}}) {
    MirroredGame match(kMatchScene, c.language);
    const std::vector<std::string> figures = match.figures();
    ASSERT_GE(figures.size(), c.figures.size());
    EXPECT_TRUE(std::equal(c.figures.begin(), c.figures.end(), figures.begin()))
        << c.language << ": " << figures[0] << " | " << figures[3] << " | " << figures[5];
    for (const std::string& name : c.controls) {
      EXPECT_TRUE(has(match.names(), name)) << name;
    }
    // A figure's touch area is a button named as the figure and described by its line, which
    // the figure in the live region carries too.
    const InterfaceMirror::Control& gold = match.control(c.figures[0]);
    EXPECT_EQ(gold.description, c.goldMeans) << c.language;
    EXPECT_EQ(match.mirror.figures()[0].explanation, c.goldMeans) << c.language;
  }
}

// An achievement's banner is told as it shows, with what it is, in the player's language.
TEST(InterfaceMirrorTest, AnAchievementsBannerIsReadOutAsItShows) {
  struct Case {
    std::string language;
    std::string said;
  };
  for (const Case& c :
       {Case{"", "New achievement: Bring it on"}, Case{"de", "Neuer Erfolg: Nur her damit"}}) {
    MirroredGame match(kMatchScene, c.language);
    EXPECT_FALSE(has(match.figures(), c.said)) << c.language;
    match.controller().BuyButton1();
    match.passes(3);
    EXPECT_TRUE(has(match.figures(), c.said)) << c.language;
  }
}

// The game gives a figure's explanation in the English it shows it in; the mirror reads it in
// the player's language, as the figure's description.
TEST(InterfaceMirrorTest, AFiguresExplanationIsReadInThePlayersLanguage) {
  test::PersonGame game;
  game.frontEnd.setLanguages("de", {});
  ASSERT_TRUE(game.start(kMatchScene));
  game.passes(5);
  static constexpr SpokenElement kExplained[] = {{"Gold", "spoken.gold", "Tap a free cell"},
                                                 {"Mana", "spoken.mana"}};
  InterfaceMirror mirror(game.frontEnd, InterfaceWords{{}, kExplained});
  mirror.refresh(game.window());
  ASSERT_EQ(mirror.figures().size(), 2u);
  EXPECT_EQ(mirror.figures()[0].text, "Gold: 680");
  EXPECT_EQ(mirror.figures()[0].explanation, "Tippe auf ein freies Feld");
  EXPECT_EQ(mirror.figures()[1].explanation, "");
}

TEST(InterfaceMirrorTest, EachVersionMovesOnOnlyWithWhatItCovers) {
  MirroredGame match(kMatchScene);
  const InterfaceMirror::Versions before = match.mirror.versions();
  match.mirror.refresh(match.game.window());
  EXPECT_EQ(match.mirror.versions().controls, before.controls);
  EXPECT_EQ(match.mirror.versions().places, before.places);
  EXPECT_EQ(match.mirror.versions().figures, before.figures);

  // What the match tells in passing is read out, and presses nothing.
  match.game.named("Income Pop-up Text")->getComponent<Label>()->text = "Gold Income: 40";
  match.game.named("Income Pop-up")->setActive(true);
  match.mirror.refresh(match.game.window());
  EXPECT_EQ(match.mirror.versions().figures, before.figures + 1);
  EXPECT_EQ(match.mirror.versions().controls, before.controls);

  // A countdown is not read out, but its touch area is named by it.
  match.game.named("Wave Timer")->getComponent<Label>()->text = "Next wave in: 12";
  match.mirror.refresh(match.game.window());
  EXPECT_EQ(match.mirror.versions().figures, before.figures + 1);
  EXPECT_EQ(match.mirror.versions().controls, before.controls + 1);

  match.mirror.refresh({1600, 900});
  EXPECT_EQ(match.mirror.versions().places, before.places + 2);
  EXPECT_EQ(match.mirror.versions().controls, before.controls + 1) << "the same controls, moved";
}

TEST(InterfaceMirrorTest, APressIsAFingersTapAtTheCentreAndNothingWhereSomethingIsOverIt) {
  MirroredGame menu(kMainMenuScene);
  ASSERT_TRUE(menu.press("Play"));
  EXPECT_EQ(menu.game.world().currentScene(), kMatchScene);

  MirroredGame& match = menu;
  match.passes(3);
  const std::string build = match.control("Tower 170 gold").id;
  ASSERT_TRUE(match.press("Tower 170 gold"));
  ASSERT_TRUE(match.controller().wantCreate) << "build mode";
  ASSERT_TRUE(match.press("Cancel"));
  ASSERT_FALSE(match.controller().wantCreate);

  // The pause panel comes over the build bar: its buttons go from the mirror, and a press of
  // one does nothing.
  ASSERT_TRUE(match.press("Pause"));
  ASSERT_TRUE(match.game.named("Pause Panel")->activeInHierarchy());
  EXPECT_FALSE(has(match.names(), "Tower 170 gold"));
  EXPECT_FALSE(match.mirror.press(build, match.game.window()));
  match.passes(3);
  ASSERT_TRUE(match.press("Resume"));
  EXPECT_FALSE(match.controller().wantCreate);
  EXPECT_FALSE(match.mirror.press("b99999.1", match.game.window()));

  // The tap went in as a finger's, in the recording too.
  EXPECT_EQ(match.game.replayed("get GameController.wantCreate\nget \"@Pause Panel.active\"\n"),
            "false\nfalse\n");
}

TEST(InterfaceMirrorTest, ACardsButtonsAndThenTheViewersControlsTakeTheGamesPlace) {
  MirroredGame match(kMatchScene, "de");
  ASSERT_TRUE(match.press("Pause"));
  ASSERT_TRUE(match.press("Hauptmenü"));
  ASSERT_TRUE(match.game.frontEnd.cards().isOpen());
  EXPECT_EQ(match.names(), (std::vector<std::string>{"Ja", "Nein"}));
  ASSERT_EQ(match.mirror.figures().size(), 1u);
  EXPECT_EQ(match.mirror.figures()[0].id, "card");
  EXPECT_NE(match.mirror.figures()[0].text.find("Partie"), std::string::npos)
      << match.mirror.figures()[0].text;
  ASSERT_TRUE(match.press("Ja"));
  match.passes(5);
  ASSERT_EQ(match.game.world().currentScene(), kMainMenuScene);

  const std::vector<ReplayEntry> kept = match.game.frontEnd.replays().replays();
  ASSERT_EQ(kept.size(), 1u);
  match.game.frontEnd.replays().watch(kept[0].id);
  match.passes(2);
  EXPECT_EQ(match.names(), (std::vector<std::string>{"Pause", "1\u00d7", "2\u00d7", "4\u00d7",
                                                     "8\u00d7", "Folgen", "Schließen"}));
  EXPECT_EQ(match.mirror.figures().at(0).id, "viewer");
  ASSERT_TRUE(match.press("Pause"));
  ReplayViewer* const viewer = match.game.frontEnd.replays().viewer();
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(viewer->paused());
  // The same control, named as the viewer now draws it.
  EXPECT_EQ(match.names().at(0), match.game.frontEnd.texts().translate("Play"));
  EXPECT_EQ(match.mirror.controls().at(0).id, "v0");
  EXPECT_EQ(match.mirror.figures().at(1).text, "Pause") << "the viewer's state, read out";
  ASSERT_TRUE(match.press(match.names().at(0)));
  EXPECT_FALSE(viewer->paused());
  EXPECT_EQ(match.mirror.figures().at(1).text, "Läuft mit 1\u00d7");
  ASSERT_TRUE(match.press("8\u00d7"));
  EXPECT_EQ(viewer->speed(), 8);
}

TEST(InterfaceMirrorTest, WhileAScriptDrivesNothingShowsAndNothingIsPressed) {
  MirroredGame menu(kMainMenuScene);
  const std::string play = menu.control("Play").id;
  menu.game.frontEnd.beginScript(0, FrontEnd::ScriptMatches::NotKept);
  menu.mirror.refresh(menu.game.window());
  EXPECT_TRUE(menu.mirror.controls().empty());
  EXPECT_TRUE(menu.mirror.figures().empty());
  EXPECT_FALSE(menu.mirror.press(play, menu.game.window()));
}

} // namespace
} // namespace mw

namespace mw {
namespace {

// The battery saver is a setting like the others: a screen reader finds it by its name and
// state in the player's language, a press chooses it, the store keeps it under its own key and
// the next scene's frames are shown as it says.
TEST(InterfaceMirrorTest, TheBatterySaverIsNamedChosenAndKeptLikeTheOtherSettings) {
  for (const auto& [language, off, on] :
       {std::tuple{"", "Battery saver: Off", "Battery saver: On"},
        std::tuple{"de", "Akku sparen: Aus", "Akku sparen: An"}}) {
    MirroredGame menu(kMainMenuScene, language);
    ASSERT_TRUE(menu.press(language[0] == '\0' ? "Settings" : "Einstellungen")) << language;
    ASSERT_TRUE(has(menu.names(), off)) << language;
    EXPECT_FALSE(menu.game.world().preferences().batterySaver);
    ASSERT_TRUE(menu.press(off)) << language;
    EXPECT_TRUE(has(menu.names(), on)) << language;
    EXPECT_EQ(menu.game.world().store().getInt("Settings.BatterySaver"), 1);
    EXPECT_TRUE(menu.game.world().preferences().batterySaver);
    menu.game.world().requestSceneLoad(kMatchScene);
    menu.passes(3);
    ASSERT_EQ(menu.game.world().currentScene(), kMatchScene);
    EXPECT_TRUE(menu.game.world().preferences().batterySaver) << language;
  }
}

} // namespace
} // namespace mw
