#include "cards/overlay_cards.h"
#include "faulty_vfs.h"
#include "frontend/progress_keeper.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

namespace mw {
namespace {

using namespace mw::test;

TEST_F(StoreTest, WhatTheStoreHasToTellThePlayerOpensACardOverTheGame) {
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
  keeper.advance(ProgressKeeper::kRetrySeconds / 2);
  EXPECT_TRUE(store->hasUnsavedChanges()) << "not at every frame";
  keeper.advance(ProgressKeeper::kRetrySeconds / 2);
  EXPECT_FALSE(store->hasUnsavedChanges());
  EXPECT_EQ(cards.openCount(), 2u) << "and says it is saved again";
  EXPECT_EQ(openStore()->getInt("Gems"), 40);
}

} // namespace
} // namespace mw
