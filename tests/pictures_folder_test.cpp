/*
 * Checks how the pictures folder is chosen and how a screenshot gets its file name there. The
 * first test runs a table of cases through picturesFolder, handing it lookups that answer from
 * each case's maps, so neither the real environment nor a real user-dirs file decides the result.
 * The second calls freeScreenshotPath on a real scratch folder, because its answer depends on
 * which files already exist there.
 */
#include "app/pictures_folder.h"
#include "scratch_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace mw {
namespace {

struct PicturesCase {
  const char* what;
  std::map<std::string, std::string> environment;
  // The user-dirs files there are, by path.
  std::map<std::string, std::string> files;
  // nullopt means that no folder may be found at all, which differs from falling back to Pictures
  // under the home folder.
  std::optional<std::string> folder;
};

TEST(PicturesFolderTest, TheFolderIsTheOneTheDesktopNames) {
  // Each case changes what the choice rests on. In the one with a broken line, the unquoted value
  // and the longer key XDG_PICTURES_DIRS must both be passed over, which leaves
  // /home/ann/Pictures.
  const PicturesCase cases[] = {
      {"nothing set", {{"HOME", "/home/ann"}}, {}, "/home/ann/Pictures"},
      {"the environment first",
       {{"HOME", "/home/ann"}, {"XDG_PICTURES_DIR", "/data/shots"}},
       {{"/home/ann/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"}},
       "/data/shots"},
      {"a relative value in the environment does not count",
       {{"HOME", "/home/ann"}, {"XDG_PICTURES_DIR", "shots"}},
       {},
       "/home/ann/Pictures"},
      {"the user-dirs file, under $HOME",
       {{"HOME", "/home/ann"}},
       {{"/home/ann/.config/user-dirs.dirs",
         "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "  XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"}},
       "/home/ann/Bilder"},
      {"the user-dirs file, an absolute path, the last line counting",
       {{"HOME", "/home/ann"}},
       {{"/home/ann/.config/user-dirs.dirs",
         "XDG_PICTURES_DIR=\"$HOME/Old\"\nXDG_PICTURES_DIR=\"/srv/pictures\"\n"}},
       "/srv/pictures"},
      {"$HOME alone is the home folder",
       {{"HOME", "/home/ann"}},
       {{"/home/ann/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/\"\n"}},
       "/home/ann"},
      {"the user-dirs file under XDG_CONFIG_HOME",
       {{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "/etc/ann"}},
       {{"/home/ann/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Wrong\"\n"},
        {"/etc/ann/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Right\"\n"}},
       "/home/ann/Right"},
      {"a file without the line, or with a broken one",
       {{"HOME", "/home/ann"}},
       {{"/home/ann/.config/user-dirs.dirs",
         "XDG_MUSIC_DIR=\"$HOME/Music\"\nXDG_PICTURES_DIR=$HOME/Bare\nXDG_PICTURES_DIRS=\"/x\"\n"}},
       "/home/ann/Pictures"},
      {"no home at all", {}, {}, std::nullopt},
      {"only the environment's folder", {{"XDG_PICTURES_DIR", "/data/shots"}}, {}, "/data/shots"},
  };
  for (const PicturesCase& c : cases) {
    const EnvironmentLookup environment =
        [&c](const std::string& name) -> std::optional<std::string> {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? std::nullopt
                                          : std::optional<std::string>(found->second);
    };
    // Paths are matched as exact text, so a file is found only when it is asked for under the very
    // spelling used in the case. Any other path reads as a missing file.
    const ReadTextFile read =
        [&c](const std::filesystem::path& path) -> std::optional<std::string> {
      const auto found = c.files.find(path.string());
      return found == c.files.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    const std::optional<std::filesystem::path> folder = picturesFolder(environment, read);
    EXPECT_EQ(folder.has_value(), c.folder.has_value()) << c.what;
    // The check above does not stop the test when it fails, so both sides must hold a value before
    // they are dereferenced.
    if (folder && c.folder) {
      EXPECT_EQ(folder->string(), *c.folder) << c.what;
    }
  }
}

TEST(PicturesFolderTest, AScreenshotTakesAFreeNameInAFolderMadeForIt) {
  const ScratchFolder scratch("pictures-folder");
  const std::filesystem::path& root = scratch.path();
  const std::filesystem::path folder = root / "Pictures";
  std::string error;
  const std::optional<std::filesystem::path> first = freeScreenshotPath(folder, error);
  ASSERT_TRUE(first) << error;
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(*first, folder / "mergewave-1.png");
  // The temporary stream closes at the end of the statement, so the file exists before the next
  // call. With 1 and 2 both taken, the next free number is 3.
  std::ofstream(*first) << "taken";
  std::ofstream(folder / "mergewave-2.png") << "taken";
  EXPECT_EQ(freeScreenshotPath(folder, error), folder / "mergewave-3.png");

  // A plain file stands where a parent folder is needed, so creating the folder below it has to
  // fail.
  std::ofstream(root / "a-file") << "not a folder";
  EXPECT_FALSE(freeScreenshotPath(root / "a-file" / "Pictures", error));
  EXPECT_NE(error.find("cannot make the folder"), std::string::npos) << error;
}

} // namespace
} // namespace mw
