/*
 * Tests that reading a named file reports absent, unreadable and readable files by fixed wording
 * and a `missing` flag. The cases live in a scratch folder, which is removed at the end.
 */
#include "files/named_file.h"
#include "scratch_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace mw {
namespace {

struct NamedFileCase {
  std::string path;
  std::string problem;
  bool missing;
};

TEST(NamedFileTest, EachProblemWithANamedFileIsSaidInTheSameWords) {
  const ScratchFolder scratch("named-file");
  const std::filesystem::path& dir = scratch.path();
  const std::filesystem::path fine = dir / "fine.bin";
  // The length is given because the bytes contain a zero, where a plain literal would end. The
  // temporary stream closes with this statement, so the file is complete before it is read.
  std::ofstream(fine, std::ios::binary) << std::string("ab\0c", 4);
  const NamedFileCase cases[] = {
      {(dir / "none").string(), "no such file", true},
      {(dir / "none" / "deeper").string(), "no such file", true},
      {dir.string(), "it is a folder", false},
      // Opens, and fails at the first read.
      {"/proc/self/mem", "input/output error", false},
  };
  for (const NamedFileCase& c : cases) {
    const NamedFile file = readNamedFile(c.path);
    EXPECT_EQ(file.problem, c.problem) << c.path;
    EXPECT_EQ(file.missing, c.missing) << c.path;
    EXPECT_TRUE(file.bytes.empty()) << c.path;
  }
  EXPECT_EQ(whyUnopenable(dir.string()), "it is a folder");
  EXPECT_EQ(whyUnopenable((dir / "none").string()), "no such file");
  // An empty text means that nothing stands in the way of opening.
  EXPECT_EQ(whyUnopenable(fine.string()), "");
  const NamedFile read = readNamedFile(fine.string());
  EXPECT_EQ(read.problem, "");
  EXPECT_EQ(read.bytes, (std::vector<std::uint8_t>{'a', 'b', 0, 'c'}));
  std::filesystem::remove_all(dir);
}

} // namespace
} // namespace mw
