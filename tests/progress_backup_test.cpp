// Backups of a player's progress: to a file and a link and back, all of it or nothing, and
// every backup this game should not restore refused with its reason and nothing changed.

#include "app/desktop_backups.h"
#include "cards/overlay_cards.h"
#include "engine/ui_components.h"
#include "engine/world.h"
#include "frontend/front_end.h"
#include "game/game_replays.h"
#include "game/game_scenes.h"
#include "game/match/rules_version.h"
#include "game/menu/kept_keys.h"
#include "replay/replay_bytes.h"
#include "replay/replay_storage.h"
#include "replay_fixture.h"
#include "script/object_locator.h"
#include "services/store/replayed_store.h"
#include "session/player_backups.h"
#include "session/progress_backup.h"
#include "store_fixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <set>

namespace mw {
namespace {

using test::fs::path;

// Every kept key as a store holds it, to compare two stores by.
std::map<std::string, double> everyKey(PersistentStore& store) {
  std::map<std::string, double> values;
  for (const KeptKey& key : keptKeys()) {
    values[std::string(key.name)] = key.kind == StoredValue::Kind::Int
                                        ? static_cast<double>(store.getInt(key.name))
                                        : static_cast<double>(store.getFloat(key.name));
  }
  return values;
}

// A value other than 0 for every key, within what the game keeps there, and different per
// key, so that a key read into another's place shows.
void fillEveryKey(PersistentStore& store, const std::int32_t offset) {
  std::int32_t next = offset;
  for (const KeptKey& key : keptKeys()) {
    ++next;
    if (key.kind == StoredValue::Kind::Float) {
      store.setFloat(key.name, static_cast<float>(next) + 0.25f);
    } else {
      store.setInt(key.name,
                   key.most <= 1 ? 1 : std::min(next, static_cast<std::int32_t>(key.most)));
    }
  }
}

// Sharing that keeps what it was given and hands out a backup when asked for one.
class KeptBackups final : public BackupSharing {
public:
  std::string share(const std::span<const std::uint8_t> backup, std::string_view name) override {
    shared.emplace_back(backup.begin(), backup.end());
    names.emplace_back(name);
    return "Shared";
  }
  void askForBackup(const std::function<void(std::vector<std::uint8_t>, std::string)>& open,
                    const std::function<void(std::string)>& tell) override {
    if (toHand.empty()) {
      tell("Nothing to hand");
    } else {
      open(toHand, "the test");
    }
  }
  std::vector<std::vector<std::uint8_t>> shared;
  std::vector<std::string> names;
  std::vector<std::uint8_t> toHand;
};

// The bytes with their check made again, as a writer of the changed content would have.
std::vector<std::uint8_t> resealed(std::vector<std::uint8_t> bytes) {
  bytes.resize(bytes.size() - 4);
  ByteWriter check;
  check.word32(crc32(bytes));
  bytes.insert(bytes.end(), check.bytes().begin(), check.bytes().end());
  return bytes;
}

std::vector<std::uint8_t> backupOf(std::vector<KeptValue> values,
                                   const std::uint32_t rules = kRulesVersion) {
  return encodeProgressBackup(ProgressBackup{rules, std::move(values)});
}

class ProgressBackupTest : public test::StoreTest {
protected:
  const GameScenes scenes;
  const ReplayGame game = gameReplays(scenes);
  OverlayCards cards;
  int restores = 0;
  const ReplayClock clock{[] { return std::int64_t{1714572000}; }, [](std::int64_t) { return 0; }};

  PlayerBackups backupsOf(PersistentStore& store, BackupSharing& sharing) {
    return PlayerBackups(game, store, sharing, cards, clock, [this] { ++restores; });
  }

  // Presses button `index` of the card that shows, as a player does.
  void press(const std::size_t index) {
    ASSERT_TRUE(cards.isOpen());
    const Vec2 window{1280, 720};
    const CardLayout layout = OverlayCards::layOut(*cards.front(), window, 1);
    ASSERT_LT(index, layout.buttons.size());
    const WindowRect& r = layout.buttons[index];
    const Vec2 middle{r.left + r.width / 2, r.top + r.height / 2};
    cards.pointerDown(middle, window, 1);
    cards.pointerUp(middle, window, 1);
  }
};

// The desktop's way round: the progress to a file in the folder and a link, the file into a
// fresh store on another machine, where every key comes back as it was, and stays after the
// store is opened again.
TEST_F(ProgressBackupTest, ABackupFileRestoresEveryKeyIntoAFreshStore) {
  const std::unique_ptr<SqliteStore> first =
      SqliteStore::openFile((path(folder_) / "first.db").string(), warnings_);
  fillEveryKey(*first, 40);
  DesktopBackupSharing desktop(folder_, "https://mergewave.example/play/");
  PlayerBackups(game, *first, desktop, cards, clock, {}).backUp();
  ASSERT_TRUE(cards.isOpen());
  EXPECT_EQ(cards.front()->title, "Progress backed up");
  EXPECT_EQ(desktop.lastWritten(),
            (path(folder_) / "mergewave-progress-2024-05-01.mwprogress").string());
  EXPECT_NE(cards.front()->text.find(desktop.lastWritten()), std::string::npos);
  press(0);
  const std::vector<std::uint8_t> file = [&] {
    const std::string bytes = test::readBytes(desktop.lastWritten());
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
  }();
  EXPECT_EQ(progressFromLink(desktop.lastLink()), file);
  EXPECT_TRUE(desktop.lastLink().starts_with("https://mergewave.example/play/#progress="));

  const std::string secondPath = (path(folder_) / "second.db").string();
  {
    const std::unique_ptr<SqliteStore> second = SqliteStore::openFile(secondPath, warnings_);
    fillEveryKey(*second, 7);
    PlayerBackups backups = backupsOf(*second, desktop);
    const OutsideReplay outside = readOutsideBackup(desktop.lastWritten());
    ASSERT_EQ(outside.error, "");
    backups.open(outside.bytes, outside.from);
    ASSERT_TRUE(cards.isOpen());
    const Card& asked = *cards.front();
    EXPECT_EQ(asked.title, "Restore this progress?");
    EXPECT_EQ(asked.text, "Gems: 41\nBest score: 42\nUpgrades bought: 4 of 4\n"
                          "It replaces the progress you have now.");
    ASSERT_EQ(asked.buttons.size(), 2u);
    EXPECT_EQ(asked.buttons[0].caption, "Keep my progress");
    EXPECT_EQ(asked.buttons[1].caption, "Restore");
    press(1);
    EXPECT_EQ(restores, 1);
  }
  const std::unique_ptr<SqliteStore> reopened = SqliteStore::openFile(secondPath, warnings_);
  EXPECT_EQ(everyKey(*reopened), everyKey(*first));
  EXPECT_EQ(warnings_.str(), "");
}

// The answer that loses nothing comes first, and changes nothing.
TEST_F(ProgressBackupTest, KeepingMyProgressChangesNothing) {
  ReplayedStore store;
  fillEveryKey(store, 3);
  const std::map<std::string, double> before = everyKey(store);
  KeptBackups sharing;
  sharing.toHand = backupOf({{"Gems", StoredValue::ofInt(9000)}});
  PlayerBackups backups = backupsOf(store, sharing);
  backups.restore();
  ASSERT_TRUE(cards.isOpen());
  EXPECT_EQ(cards.front()->title, "Restore this progress?");
  press(0);
  EXPECT_FALSE(cards.isOpen());
  EXPECT_EQ(everyKey(store), before);
  EXPECT_EQ(restores, 0);
}

// What an older backup did not have is gone, as a reset would leave it: every kept key is
// written, the missing ones as 0.
TEST_F(ProgressBackupTest, AKeyTheBackupLacksIsRestoredAsZero) {
  ReplayedStore store;
  fillEveryKey(store, 100);
  KeptBackups sharing;
  PlayerBackups backups = backupsOf(store, sharing);
  backups.open(backupOf({{"Gems", StoredValue::ofInt(12)}, {"buy2", StoredValue::ofInt(1)}}),
               "old.mwprogress");
  press(1);
  for (const auto& [key, value] : everyKey(store)) {
    EXPECT_EQ(value, key == "Gems" ? 12 : key == "buy2" ? 1 : 0) << key;
  }
}

// Everything a restore writes is one transaction of the store's own writes.
class WritesInOrder final : public PersistentStore {
public:
  std::int32_t getInt(std::string_view) override { return 0; }
  float getFloat(std::string_view) override { return 0; }
  void setInt(const std::string_view key, std::int32_t) override {
    said("set " + std::string(key));
  }
  void setFloat(const std::string_view key, float) override { said("set " + std::string(key)); }
  void beginTransaction() override { said("begin"); }
  void commitTransaction() override { said("commit"); }
  void said(std::string what) { events.push_back(std::move(what)); }
  std::vector<std::string> events;
};

TEST_F(ProgressBackupTest, ARestoreWritesEveryKeptKeyInOneTransaction) {
  WritesInOrder store;
  KeptBackups sharing;
  PlayerBackups backups = backupsOf(store, sharing);
  backups.open(backupOf({{"Gems", StoredValue::ofInt(12)}}), "a file");
  press(1);
  std::vector<std::string> expected{"begin"};
  for (const KeptKey& key : keptKeys()) {
    expected.push_back("set " + std::string(key.name));
  }
  expected.emplace_back("commit");
  EXPECT_EQ(store.events, expected);
}

// Damaged, foreign, newer and out-of-range backups: each refused with its reason on a card,
// and not one key changed.
TEST_F(ProgressBackupTest, BackupsThisGameShouldNotRestoreAreRefusedWithTheirReason) {
  const std::vector<std::uint8_t> good = backupOf({{"Gems", StoredValue::ofInt(500)},
                                                   {"buy1", StoredValue::ofInt(1)},
                                                   {"BonusAttack", StoredValue::ofFloat(10)}});
  std::vector<std::uint8_t> damaged = good;
  damaged[damaged.size() / 2] ^= 0x10;
  std::vector<std::uint8_t> newerFormat = good;
  ASSERT_EQ(newerFormat[4], kProgressBackupFormat);
  newerFormat[4] = kProgressBackupFormat + 1;
  const std::string text = "a shopping list";
  const std::string replayLink = "https://mergewave.example/#replay=TVdSUAE";
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"one byte changed", damaged, "it is damaged: its check does not match its contents"},
      {"cut short", {good.begin(), good.begin() + 6}, "it is damaged: it ends too soon"},
      {"another file", {text.begin(), text.end()}, "it is not a Mergewave progress backup"},
      {"a replay link",
       {replayLink.begin(), replayLink.end()},
       "it is not a Mergewave progress backup"},
      {"a newer format", resealed(newerFormat),
       "it was made by a newer version of the game: update this one first"},
      {"newer rules", backupOf({{"Gems", StoredValue::ofInt(5)}}, kRulesVersion + 1),
       "it was made by a newer version of the game: update this one first"},
      {"gems below 0", backupOf({{"Gems", StoredValue::ofInt(-1)}}),
       "it holds -1 for \"Gems\", which this game never keeps there"},
      {"a flag of 2", backupOf({{"buy3", StoredValue::ofInt(2)}}),
       "it holds 2 for \"buy3\", which this game never keeps there"},
      {"a bonus that is no number",
       backupOf({{"BonusAttack", StoredValue::ofFloat(std::numeric_limits<float>::quiet_NaN())}}),
       "it holds nan for \"BonusAttack\", which this game never keeps there"},
      {"an endless bonus",
       backupOf({{"BonusAttack", StoredValue::ofFloat(std::numeric_limits<float>::infinity())}}),
       "it holds inf for \"BonusAttack\", which this game never keeps there"},
      {"a key the game does not keep", backupOf({{"Diamonds", StoredValue::ofInt(5)}}),
       "it holds \"Diamonds\", which this game does not keep"},
      {"an integer kept as a float", backupOf({{"Gems", StoredValue::ofFloat(5)}}),
       "it holds \"Gems\" as the wrong kind of number"},
      {"a key twice",
       backupOf({{"Gems", StoredValue::ofInt(5)}, {"Gems", StoredValue::ofInt(50000)}}),
       "it holds \"Gems\" twice"},
      {"entries past the count", resealed([&] {
         std::vector<std::uint8_t> more = good;
         more.insert(more.end() - 4, {0, 0});
         return more;
       }()),
       "it is damaged: its entries do not read as a backup's"},
  };
  for (const Case& c : cases) {
    ReplayedStore store;
    fillEveryKey(store, 20);
    const std::map<std::string, double> before = everyKey(store);
    KeptBackups sharing;
    PlayerBackups backups = backupsOf(store, sharing);
    backups.open(c.bytes, "backup.mwprogress");
    ASSERT_EQ(cards.openCount(), 1u) << c.name;
    EXPECT_EQ(cards.front()->title, "Cannot restore this progress") << c.name;
    EXPECT_EQ(cards.front()->text,
              "backup.mwprogress holds no progress this game can restore: " + std::string(c.says))
        << c.name;
    EXPECT_EQ(progressRefusal(c.bytes, game), c.says) << c.name;
    press(0);
    EXPECT_EQ(everyKey(store), before) << c.name;
  }
  EXPECT_EQ(restores, 0);
  EXPECT_EQ(progressRefusal(good, game), std::nullopt);
}

// Any one byte changed anywhere is refused: the check catches damage wherever it falls.
TEST_F(ProgressBackupTest, EveryChangedByteIsRefused) {
  ReplayedStore store;
  fillEveryKey(store, 1);
  const std::vector<std::uint8_t> good =
      encodeProgressBackup(backUpProgress(store, keptKeys(), kRulesVersion));
  ASSERT_EQ(progressRefusal(good, game), std::nullopt);
  for (std::size_t at = 0; at < good.size(); ++at) {
    std::vector<std::uint8_t> changed = good;
    changed[at] ^= 0x01;
    EXPECT_NE(progressRefusal(changed, game), std::nullopt) << "byte " << at;
  }
}

// A store that remembers every key written to it.
class RememberingStore final : public PersistentStore {
public:
  std::int32_t getInt(const std::string_view key) override { return ints[std::string(key)]; }
  float getFloat(const std::string_view key) override { return floats[std::string(key)]; }
  void setInt(const std::string_view key, const std::int32_t value) override {
    ints[std::string(key)] = value;
    written.emplace(key);
  }
  void setFloat(const std::string_view key, const float value) override {
    floats[std::string(key)] = value;
    written.emplace(key);
  }
  void beginTransaction() override {}
  void commitTransaction() override {}
  std::map<std::string, std::int32_t> ints;
  std::map<std::string, float> floats;
  std::set<std::string> written;
};

bool isUnder(const GameObject& object, const std::string_view panel) {
  for (const GameObject* at = object.parent().get(); at != nullptr; at = at->parent().get()) {
    if (at->name() == panel) {
      return true;
    }
  }
  return false;
}

// Every key the game comes to keep must be in the list a backup carries: every button of the
// settings panel, the shop and the privacy panel clicked, a match's speed changed and the
// match played to game over, and not one key written that the list lacks, but the ones the
// replays keep.
TEST_F(ProgressBackupTest, EveryKeyTheGameWritesIsOneABackupCarries) {
  KeptBackups sharing;
  test::KeptSharing replaySharing;
  RememberingStore store;
  MemoryReplayStorage replays;
  struct Silence final : AudioOutput {
    void play(const AudioSource&) override {}
    void stop(const AudioSource&) override {}
    void release(const AudioSource&) override {}
    void volumeChanged(const AudioSource&) override {}
    void groupVolumeChanged(const AudioMixerGroup&) override {}
  } silence;
  struct NoLinks final : LinkOpener {
    void open(const std::string&) override {}
  } links;
  FrontEnd frontEnd(game, FrontEndDrivers{store, silence, links, replays, replaySharing, clock,
                                          nullptr, &sharing});
  ASSERT_TRUE(frontEnd.startPlaying(5, kMainMenuScene, kMainMenuScene));
  World& world = frontEnd.world();
  world.screen() = Screen{1280, 720, 1};
  const auto run = [&](const int frames) {
    for (int i = 0; i < frames; ++i) {
      frontEnd.step(PointerFrame{}, 1.0f / 60);
      // OK, or the last answer, to every card: a restore's too.
      while (frontEnd.cards().isOpen()) {
        const CardLayout layout = OverlayCards::layOut(*frontEnd.cards().front(), {1280, 720}, 1);
        const WindowRect& r = layout.buttons.back();
        const Vec2 at{r.left + r.width / 2, r.top + r.height / 2};
        frontEnd.cards().pointerDown(at, {1280, 720}, 1);
        frontEnd.cards().pointerUp(at, {1280, 720}, 1);
      }
    }
  };
  const auto named = [&](const std::string_view name) -> Button* {
    for (GameObject* const object : world.objects()) {
      if (object->name() == name && object->activeInHierarchy()) {
        return object->getComponent<Button>();
      }
    }
    return nullptr;
  };
  const auto buttonsUnder = [&](const std::string_view panel) {
    std::vector<std::string> names;
    for (GameObject* const object : world.objects()) {
      if (object->getComponent<Button>() != nullptr && isUnder(*object, panel)) {
        names.push_back(object->name());
      }
    }
    return names;
  };
  // Each button on a menu of its own, since some load the menu again.
  const auto clickEach = [&](const std::string& opener, const std::string& panel) {
    run(2);
    for (const std::string& name : buttonsUnder(panel)) {
      for (int again = 0; again < 2; ++again) {
        if (Button* const open = named(opener)) {
          open->click();
          run(2);
        }
        Button* const button = named(name);
        ASSERT_NE(button, nullptr) << name;
        button->click();
        run(2);
      }
    }
  };
  sharing.toHand = backupOf({{"Gems", StoredValue::ofInt(5000)}});
  clickEach("Game Settings Button", "Settings Panel");
  // Its last buttons backed the progress up and restored the backup handed to them.
  ASSERT_EQ(sharing.shared.size(), 2u);
  EXPECT_EQ(sharing.names[0], "progress-2024-05-01");
  EXPECT_EQ(progressRefusal(sharing.shared[0], game), std::nullopt);
  EXPECT_EQ(store.ints["Gems"], 5000);
  clickEach("Shop Button", "Shop Panel");
  clickEach("Settings Button", "Privacy Panel");

  world.requestSceneLoad(game.matchScene);
  run(2);
  Button* const speed = named("Speed Button");
  ASSERT_NE(speed, nullptr);
  speed->click();
  for (int frame = 0; frame < 400'000 && named("Play Again Button") == nullptr; ++frame) {
    run(1);
  }
  ASSERT_NE(named("Play Again Button"), nullptr) << "the match never ended";

  std::set<std::string> carried;
  for (const KeptKey& key : keptKeys()) {
    carried.emplace(key.name);
  }
  for (const std::string& key : store.written) {
    EXPECT_TRUE(carried.contains(key) || key.starts_with("Resume."))
        << key << " is written by the game but no backup carries it: add it to keptKeys()";
  }
  for (const char* key : {"Gems", "MaxScore", "BonusAttack", "buy4", "privacy",
                          "Settings.GameSpeed", "Settings.Language", "Settings.TipsDone"}) {
    EXPECT_TRUE(store.written.contains(key)) << key << " was never written: the test missed it";
  }
}

} // namespace
} // namespace mw
