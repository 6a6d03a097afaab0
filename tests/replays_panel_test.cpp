/*
 * Checks that the replay list's previous and next buttons are active only where another page
 * exists. Each case lends the world a shelf with a given number of entries, opens the panel by
 * script and reads both buttons, then pages forward and reads them again. The shelf is a local of
 * the test, so it is taken back from the world before the test ends.
 */
#include "layout_fixture.h"
#include "listed_shelf.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mw::test {
namespace {

std::vector<ReplayEntry> entries(const int count) {
  std::vector<ReplayEntry> listed;
  for (int i = 0; i < count; ++i) {
    listed.push_back(ReplayEntry{"id" + std::to_string(i), "2024-05-01 14:03", {i, 1, 0}});
  }
  return listed;
}

struct PagingCase {
  const char* name;
  int replays;
  // What the panel shows on its first page, and on its last after paging through.
  const char* firstPage;
  const char* lastPage;
};

class ReplaysPanelPagingTest : public ::testing::TestWithParam<PagingCase> {};

// "previous next" as each shows: "true false" offers the way back only.
std::string pagingButtons(ScriptedGame& game) {
  std::string shown = game.run("get \"@Replays Previous.activeInHierarchy\"") +
                      game.run("get \"@Replays Next.activeInHierarchy\"");
  std::replace(shown.begin(), shown.end(), '\n', ' ');
  // Each get ends its value with a line break, so "true\nfalse\n" has become "true false " and the
  // last space is cut off.
  return shown.substr(0, shown.size() - 1);
}

TEST_P(ReplaysPanelPagingTest, OffersAPageOnlyWhereThereIsOne) {
  ListedShelf shelf(entries(GetParam().replays));
  ScriptedGame game;
  lendReplayShelf(game.world(), &shelf);
  game.run("store set int privacy 1\nscene 0\nframe\nclick \"@Replays Button\"\nframe");
  EXPECT_EQ(pagingButtons(game), GetParam().firstPage);
  // Four steps are more than even 12 replays need, so this also checks that NextPage on the last
  // page changes nothing.
  for (int page = 0; page < 4; ++page) {
    game.run("call ReplaysPanel.NextPage\nframe");
  }
  EXPECT_EQ(pagingButtons(game), GetParam().lastPage);
  lendReplayShelf(game.world(), nullptr);
}

// Five entries fill a page: 5 fit on one, and 6 need a second.
INSTANTIATE_TEST_SUITE_P(Shelves, ReplaysPanelPagingTest,
                         ::testing::Values(PagingCase{"None", 0, "false false", "false false"},
                                           PagingCase{"OnePage", 5, "false false", "false false"},
                                           PagingCase{"TwoPages", 6, "false true", "true false"},
                                           PagingCase{"ThreePages", 12, "false true",
                                                      "true false"}),
                         [](const ::testing::TestParamInfo<PagingCase>& param) {
                           return std::string(param.param.name);
                         });

} // namespace
} // namespace mw::test
