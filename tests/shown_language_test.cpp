/*
 * Checks which language a player reads, from the choice among the languages on offer to the texts
 * that reach the screen. A fixture runs a whole front end with silent drivers, and its draw list
 * is searched for translated texts while script lines read the labels' own fields, which keep
 * their English. The choice itself is tested apart from any front end, on plain lists of device
 * languages and on a made-up environment. Languages have to be handed over before play starts, and
 * a few frames must run after a click before the screen is read.
 */
#include "app/desktop_languages.h"
#include "frontend/front_end.h"
#include "frontend/shown_language.h"
#include "game/game_replays.h"
#include "game/game_scenes.h"
#include "game_api/language_choice.h"
#include "replay/replay_storage.h"
#include "replay_fixture.h"
#include "script/script_line_session.h"
#include "services/store/replayed_store.h"

#include <gtest/gtest.h>
#include <map>

namespace mw {
namespace {

constexpr Vec2 kCanvas{2220, 1080};

class SilentAudio final : public AudioOutput {
public:
  void play(const AudioSource&) override {}
  void stop(const AudioSource&) override {}
  void release(const AudioSource&) override {}
  void volumeChanged(const AudioSource&) override {}
  void groupVolumeChanged(const AudioMixerGroup&) override {}
};

class NoLinks final : public LinkOpener {
public:
  void open(const std::string&) override {}
};

// A person's front end on a phone whose device asks for `languages`.
struct PlayerFixture {
  // The languages are set before the scene starts, and the frames after it, ten at a fiftieth of a
  // second, give the menu 0.2 s before anything is read. An EXPECT stands here because a
  // constructor cannot use gtest's ASSERT macros.
  explicit PlayerFixture(std::vector<std::string> languages, std::string override = "") {
    frontEnd.setLanguages(std::move(override), std::move(languages));
    frontEnd.world().screen() = Screen{2220, 1080, 3};
    EXPECT_TRUE(frontEnd.startPlaying(1, kMainMenuScene, kMainMenuScene));
    frames(10);
  }

  void frames(const int count) {
    for (int i = 0; i < count; ++i) {
      frontEnd.step(PointerFrame{}, 1.0f / 50);
    }
  }

  // Every text the frame shows, lines joined with spaces.
  std::vector<std::string> shown() {
    // Reads the texts back from the frame's draw list, not from the labels, so it sees them as
    // they are after translation.
    DrawList list;
    frontEnd.draw(kCanvas, list);
    std::vector<std::string> texts;
    for (const DrawList::Entry& entry : list.entries()) {
      if (entry.kind == DrawList::Kind::Text) {
        std::string text = list.text(entry).text;
        std::replace(text.begin(), text.end(), '\n', ' ');
        texts.push_back(text);
      }
    }
    return texts;
  }

  // Only a whole text counts as a match: a longer text that merely contains the words does not.
  bool shows(const std::string& text) {
    const std::vector<std::string> texts = shown();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }

  // The front end is built from the members above it and the script session from the front end, so
  // this order of declaration must stay. Destruction runs the other way, and the drivers outlive
  // their user.
  SilentAudio audio;
  NoLinks links;
  ReplayedStore store;
  MemoryReplayStorage replayStorage;
  GameScenes scenes;
  ReplayGame replayGame = gameReplays(scenes);
  test::KeptSharing sharing;
  FrontEnd frontEnd{replayGame, FrontEndDrivers{store, audio, links, replayStorage, sharing, {}}};
  ScriptLineSession lines{frontEnd};
};

TEST(ShownLanguageTest, APlayerSeesTheDevicesLanguageWhileTheFieldsAndScriptsKeepEnglish) {
  // Japanese is passed over, "de-DE" gives "de", and the later "fr" is not reached.
  PlayerFixture german({"ja-JP", "de-DE", "fr"});
  EXPECT_EQ(german.frontEnd.languageCode(), "de");
  EXPECT_TRUE(german.shows("Zustimmen")) << "the privacy panel's button";
  EXPECT_FALSE(german.shows("Accept"));
  // The label's field still says "Accept" while the screen says "Zustimmen", so translation leaves
  // the field alone and scripts can compare against English.
  EXPECT_EQ(german.lines.runLine("get \"@Accept Button Text.Label.text\""), "Accept\n");

  // Starting a script turns the shown language to English although the device's list is still the
  // German one.
  german.frontEnd.beginScript(0, FrontEnd::ScriptMatches::NotKept);
  german.lines.runLine("scene 0");
  german.lines.runLine("frame");
  EXPECT_EQ(german.frontEnd.languageCode(), "en");
  EXPECT_TRUE(german.shows("Accept")) << "a script sees what the runner does";
}

TEST(ShownLanguageTest, TheSettingsChoiceWinsOverTheDeviceAndTheOverrideOverBoth) {
  PlayerFixture player({"de"});
  player.lines.runLine("click \"@Accept Button\"");
  player.lines.runLine("click \"@Game Settings Button\"");
  player.frames(2);
  EXPECT_TRUE(player.shows("Wie das Gerät")) << "the language row says the device's is used";
  // The first choice after the device's is English, the next Spanish.
  player.lines.runLine("click \"@Language Button\"");
  player.frames(2);
  // The stored choice counts from the device's own language at 0, so one click stores 1.
  EXPECT_EQ(player.store.getInt(kLanguageChoiceKey), 1);
  EXPECT_EQ(player.frontEnd.languageCode(), "en");
  EXPECT_TRUE(player.shows("Language"));
  player.lines.runLine("click \"@Language Button\"");
  player.frames(2);
  EXPECT_EQ(player.frontEnd.languageCode(), "es");
  EXPECT_TRUE(player.shows("Idioma"));
  EXPECT_TRUE(player.shows("Espa\u00f1ol"));
  // A language is listed under its own name, so here the field itself holds the Spanish word.
  EXPECT_EQ(player.lines.runLine("get \"@Language Button Text.Label.text\""), "Espa\u00f1ol\n");

  // This player has a store of its own with no choice in it, so the override is up against the
  // device's "de" alone.
  PlayerFixture forced({"de"}, "pseudo");
  EXPECT_EQ(forced.frontEnd.languageCode(), "pseudo");
}

TEST(ShownLanguageTest, ChoicesComeInTheirOrderOfPrecedence) {
  const std::vector<std::string> device = {"xx", "fr-CA", "de"};
  // "xx" matches no language and is skipped, and "fr-CA" falls back to its plain "fr". Choice 0
  // leaves the decision to this list.
  EXPECT_EQ(shownLanguage("", 0, device).code(), "fr");
  EXPECT_EQ(shownLanguage("", 4, device).code(), "de") << "the settings' fourth";
  EXPECT_EQ(shownLanguage("ru", 4, device).code(), "ru");
  EXPECT_EQ(shownLanguage("pseudo", 4, device).code(), "pseudo");
  // 99 lies past the last choice and counts as none; with no device languages either, English is
  // what remains.
  EXPECT_EQ(shownLanguage("", 99, {}).code(), "en") << "a choice no longer shipped";
  // These are the names of the plain system locales, which ask for no language.
  EXPECT_EQ(shownLanguage("", 0, std::vector<std::string>{"C", "POSIX"}).code(), "en");
}

TEST(ShownLanguageTest, TheDesktopReadsLanguageThenLcAllThenLcMessagesThenLang) {
  // LANGUAGE may hold several languages parted by colons, so this one value yields two entries of
  // the list.
  std::map<std::string, std::string> environment = {{"LANGUAGE", "pt_BR:de"},
                                                    {"LC_ALL", "fr_FR.UTF-8"},
                                                    {"LC_MESSAGES", "es_ES"},
                                                    {"LANG", "ru_RU.UTF-8"},
                                                    {"MERGEWAVE_LANGUAGE", "pseudo"}};
  const EnvironmentReader read = [&environment](const char* name) -> const char* {
    const auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.c_str();
  };
  // Every variable adds its languages in turn; the first one set does not hide the rest. The
  // override is read separately and stays out of the list.
  EXPECT_EQ(desktopLanguages(read),
            (std::vector<std::string>{"pt_BR", "de", "fr_FR.UTF-8", "es_ES", "ru_RU.UTF-8"}));
  EXPECT_EQ(desktopLanguageOverride(read), "pseudo");
  // The reader holds the map by reference, so it sees both removals. LC_MESSAGES is then the first
  // left, and "es_ES" wins over Russian in LANG.
  environment.erase("LANGUAGE");
  environment.erase("LC_ALL");
  EXPECT_EQ(shownLanguage("", 0, desktopLanguages(read)).code(), "es");
}

TEST(ShownLanguageTest, CardsAreShownInThePlayersLanguage) {
  PlayerFixture russian({"ru"});
  // The card is opened with its English title, text and button, and all three must come out in
  // Russian when the frame is drawn.
  russian.frontEnd.cards().open(Card{"Cannot show this replay", "It is gone.", {{"OK", {}}}});
  EXPECT_TRUE(russian.shows("Эту запись нельзя показать"));
  EXPECT_TRUE(russian.shows("Её больше нет."));
  EXPECT_TRUE(russian.shows("ОК"));
}

} // namespace
} // namespace mw
