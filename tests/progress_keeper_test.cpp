/*
 * Checks that trouble in a SqliteStore reaches the player as cards. Each test hands a store and an
 * OverlayCards to a ProgressKeeper, lets time pass with advance, then looks at the open cards. The
 * trouble is either a directory in the place of the progress file or a simulated full disk.
 */
#include "cards/overlay_cards.h"
#include "faulty_vfs.h"
#include "frontend/progress_keeper.h"
#include "store_fixture.h"
#include "strings/languages.h"
#include "strings/translator.h"

#include <gtest/gtest.h>

namespace mw {
namespace {

using namespace mw::test;

TEST_F(StoreTest, WhatTheStoreHasToTellThePlayerOpensACardOverTheGame) {
  // A directory stands where the database file should be, so SQLite cannot open it and progress
  // stays in memory.
  fs::create_directory(path_);
  const std::unique_ptr<SqliteStore> store = openStore();
  OverlayCards cards;
  ProgressKeeper keeper(*store, cards);
  keeper.advance(1.0f / 60.0f);
  ASSERT_TRUE(cards.isOpen());
  EXPECT_EQ(cards.front()->title, "Progress");
  EXPECT_NE(cards.front()->text.find("Cannot read progress in '" + path_ + "'"), std::string::npos)
      << cards.front()->text;
  EXPECT_NE(cards.front()->text.find("kept in memory"), std::string::npos);
  keeper.advance(1.0f / 60.0f);
  EXPECT_EQ(cards.openCount(), 1u) << "told once";
}

// The store's news reaches the player in their language, the path as the store said it.
TEST_F(StoreTest, WhatTheStoreTellsIsInTheTablesAndShowsInThePlayersLanguage) {
  fs::create_directory(path_);
  const std::unique_ptr<SqliteStore> store = openStore();
  OverlayCards cards;
  ProgressKeeper keeper(*store, cards);
  keeper.advance(1.0f / 60.0f);
  ASSERT_TRUE(cards.isOpen());
  Translator german(germanTexts());
  EXPECT_EQ(german.translate(cards.front()->title), "Fortschritt");
  const std::string shown(german.translate(cards.front()->text));
  EXPECT_TRUE(shown.starts_with("Der Fortschritt in \u201e" + path_ + "\u201c kann nicht gelesen"))
      << shown;
}

TEST_F(StoreTest, WhatTheStoreTellsOfAFullDiskIsInTheTables) {
  // Declared before the store, so it is there when the store opens and is destroyed after it.
  FaultyVfs vfs;
  const std::unique_ptr<SqliteStore> full = openStore();
  OverlayCards later;
  ProgressKeeper keeping(*full, later);
  vfs.faults.diskFull = true;
  full->setInt("Gems", 40);
  keeping.advance(0.5f);
  vfs.faults.diskFull = false;
  keeping.advance(ProgressKeeper::kRetrySeconds);
  ASSERT_EQ(later.openCount(), 2u);
  constexpr Vec2 kWindow{1920, 1080};
  while (later.isOpen()) {
    EXPECT_TRUE(isKnownEnglish(later.front()->text)) << later.front()->text;
    // A press and release in the middle of the first button must close the front card, or this
    // loop never ends.
    const WindowRect ok = OverlayCards::layOut(*later.front(), kWindow, 1).buttons.at(0);
    const Vec2 middle{ok.left + ok.width / 2, ok.top + ok.height / 2};
    later.pointerDown(middle, kWindow, 1);
    later.pointerUp(middle, kWindow, 1);
  }
}

TEST_F(StoreTest, ChangesLeftWaitingBySomeFaultAreSavedAFewSecondsAfterItPasses) {
  FaultyVfs vfs;
  const std::unique_ptr<SqliteStore> store = openStore();
  OverlayCards cards;
  ProgressKeeper keeper(*store, cards);
  vfs.faults.diskFull = true;
  store->setInt("Gems", 40);
  keeper.advance(0.5f);
  EXPECT_EQ(cards.openCount(), 1u);

  vfs.faults.diskFull = false;
  // Half the wait must not save yet; the second half completes kRetrySeconds and does.
  keeper.advance(ProgressKeeper::kRetrySeconds / 2);
  EXPECT_TRUE(store->hasUnsavedChanges()) << "not at every frame";
  keeper.advance(ProgressKeeper::kRetrySeconds / 2);
  EXPECT_FALSE(store->hasUnsavedChanges());
  EXPECT_EQ(cards.openCount(), 2u) << "and says it is saved again";
  // A second store on the same path reads 40, so the value reached the file, not just the first
  // store's memory.
  EXPECT_EQ(openStore()->getInt("Gems"), 40);
}

} // namespace
} // namespace mw
