/*
 * Runs the window loop on a real GameWindow over SDL's dummy drivers and checks what it asks of a
 * play and what reaches the window and the files. Each test hands runWindow a small scripted play
 * and a WindowRun giving the count of pictures, a flag and an optional path for the last picture.
 * The plays record the calls made to them, so pacing, skipping and stopping are read from those
 * records afterwards. Colours read back from the saved files and the renderer tell whether a
 * picture, or the notice over it, was really drawn. The last test needs no window and steps
 * WindowNotice by hand.
 */
#include "app/game_window.h"
#include "app/window_loop.h"
#include "app/window_notice.h"
#include "drivers/sdl/png_file.h"
#include "scratch_folder.h"
#include "sdl_fixture.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace mw {
namespace {

// The saved pictures are compared with these bytes exactly, so a change here has to be made in the
// expected values too.
constexpr Color kGreen{10, 200, 30, 255};
constexpr Color kWhite{250, 250, 250, 255};

// Plays what it is told, one answer a picture, and notes what the loop gave it.
class ScriptedPlay final : public WindowPlay {
public:
  // Needs at least one answer: with an empty list the index in advance would wrap below zero.
  explicit ScriptedPlay(std::vector<Next> answers) : answers_(std::move(answers)) {}

  void handle(const SDL_Event&) override {}
  Next advance(const float realSeconds) override {
    seconds.push_back(realSeconds);
    // The call is recorded first, so the size is at least 1, and the last answer repeats for good.
    // With {Picture, Ended} the calls read index 0, then 1, then 1 again.
    const std::size_t at = std::min(seconds.size(), answers_.size()) - 1;
    return answers_[at];
  }
  double pictureSeconds() const override { return 1.0 / 60.0; }
  void draw(const Vec2 size, DrawList& out) override {
    sizes.push_back(size);
    out.add(FilledPolygon{{{0, 0}, {size.x, 0}, {size.x, size.y}, {0, size.y}}, kGreen});
    out.add(FilledCircle{{size.x / 2, size.y / 2}, 10, kWhite});
    // The size was pushed just above, so this holds for the first picture alone. The sleep falls
    // between the first and second advance, which makes seconds[1] the long one.
    if (sizes.size() == 1) {
      // A hitch far longer than the cap.
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
  }

  std::vector<float> seconds;
  std::vector<Vec2> sizes;

private:
  std::vector<Next> answers_;
};

class WindowLoopTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The drivers have to be chosen before the window opens, or SDL would look for a real display.
    useDummySdlDrivers();
    window = GameWindow::open(160, 90, false, log, log);
    ASSERT_NE(window, nullptr) << log.str();
  }

  // Declared before the window that is opened with it, so it is destroyed after it.
  std::ostringstream log;
  std::unique_ptr<GameWindow> window;
  // One file per test: CTest runs them at once, and one test checks its file is not made.
  const ScratchFolder scratch{"window-loop"};
  // Built from scratch, so it must stay declared below it: members are initialised in order of
  // declaration.
  const std::filesystem::path shot = scratch / "shot.png";
};

TEST_F(WindowLoopTest, PicturesComeOnCappedRealTimeAndTheLastIsSaved) {
  std::filesystem::remove(shot);
  ScriptedPlay play({WindowPlay::Next::Picture});
  ASSERT_TRUE(runWindow(*window, play, WindowRun{3, true, shot.string()})) << log.str();

  ASSERT_EQ(play.seconds.size(), 3u);
  // The 150 ms sleep exceeds the cap, so the play is told exactly 0.1 s. The next frame has no
  // sleep before it and must come out shorter.
  EXPECT_FLOAT_EQ(play.seconds[1], 0.1f);
  EXPECT_LT(play.seconds[2], 0.1f);
  for (const Vec2 size : play.sizes) {
    EXPECT_EQ(size.x, 160);
    EXPECT_EQ(size.y, 90);
  }
  std::string error;
  const std::optional<RgbaImage> png = readPng(shot.string(), error);
  ASSERT_TRUE(png) << error;
  ASSERT_EQ(png->width, 160);
  ASSERT_EQ(png->height, 90);
  // (3, 3) lies far outside the circle of radius 10 around (80, 45), so it shows the background,
  // and the centre shows the circle.
  const std::uint8_t* corner = png->at(3, 3);
  EXPECT_EQ((std::vector<int>{corner[0], corner[1], corner[2]}), (std::vector<int>{10, 200, 30}));
  const std::uint8_t* middle = png->at(80, 45);
  EXPECT_EQ((std::vector<int>{middle[0], middle[1], middle[2]}), (std::vector<int>{250, 250, 250}));
  std::filesystem::remove(shot);
}

TEST_F(WindowLoopTest, UnattendedTheRunStopsOnceThePlayHasEndedWithItsPicture) {
  std::filesystem::remove(shot);
  ScriptedPlay play({WindowPlay::Next::Picture, WindowPlay::Next::Ended});
  // A count of 0 sets no limit here. The play would answer Ended for ever, so only the loop's own
  // stop ends the test.
  ASSERT_TRUE(runWindow(*window, play, WindowRun{0, true, shot.string()})) << log.str();
  EXPECT_EQ(play.seconds.size(), 2u);
  EXPECT_EQ(play.sizes.size(), 2u);
  EXPECT_TRUE(std::filesystem::exists(shot));
  std::filesystem::remove(shot);
}

TEST_F(WindowLoopTest, AStopEndsTheRunWithoutAnotherPicture) {
  // A picture left from before would make the check that none is saved fail.
  std::filesystem::remove(shot);
  ScriptedPlay play({WindowPlay::Next::Picture, WindowPlay::Next::Stop});
  EXPECT_TRUE(runWindow(*window, play, WindowRun{0, true, shot.string()}));
  // The second advance answers Stop, so only the first picture is drawn. The run still counts as a
  // success, though nothing is saved.
  EXPECT_EQ(play.sizes.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(shot));
}

// Draws one picture for its first pictures, then another.
class ChangingPlay final : public WindowPlay {
public:
  // Counts pictures from 1, since draw increments before it compares: with 5, pictures 1 to 4 are
  // green and the fifth is the first white one.
  explicit ChangingPlay(const std::size_t changeAt) : changeAt_(changeAt) {}
  void handle(const SDL_Event&) override {}
  Next advance(float) override { return Next::Picture; }
  double pictureSeconds() const override { return 1.0 / 240.0; }
  void draw(const Vec2 size, DrawList& out) override {
    ++drawn_;
    out.add(FilledPolygon{{{0, 0}, {size.x, 0}, {size.x, size.y}},
                          drawn_ < changeAt_ ? kGreen : kWhite});
  }

private:
  std::size_t changeAt_;
  std::size_t drawn_ = 0;
};

TEST_F(WindowLoopTest, APictureTheWindowShowsAlreadyIsNotDrawnAgainButTheLastIs) {
  // Pictures 2 to 4 repeat the first, and 6 and 7 repeat the fifth, so five of the eight never
  // reach the window.
  ChangingPlay play(5);
  ASSERT_TRUE(runWindow(*window, play, WindowRun{8, false, std::nullopt})) << log.str();
  // The first, the changed fifth, and the eighth that ends the run.
  EXPECT_EQ(window->presented(), 3u);
}

// A play that changes its picture every frame, with the battery saver chosen or not.
class SavingPlay final : public WindowPlay {
public:
  explicit SavingPlay(const bool saving) : saving_(saving) {}
  void handle(const SDL_Event&) override {}
  Next advance(float) override {
    ++advanced;
    return Next::Picture;
  }
  double pictureSeconds() const override { return 1.0 / 240.0; }
  bool savesBattery() const override { return saving_; }
  void draw(const Vec2 size, DrawList& out) override {
    // Notes how many advances had run when each picture was drawn, which shows the frames that ran
    // without one.
    drawnAfter.push_back(advanced);
    // The radius grows with every advance, so no two pictures are alike and none is skipped for
    // being on the window already.
    out.add(FilledCircle{{size.x / 2, size.y / 2}, static_cast<float>(advanced), kWhite});
  }

  int advanced = 0;
  std::vector<int> drawnAfter;

private:
  bool saving_;
};

TEST_F(WindowLoopTest, TheBatterySaverShowsEveryOtherPictureAndRunsEveryFrame) {
  for (const bool saving : {false, true}) {
    SavingPlay play(saving);
    // Both rounds share one window and its count keeps growing, so each round is measured from
    // where it began.
    const std::size_t before = window->presented();
    ASSERT_TRUE(runWindow(*window, play, WindowRun{10, false, std::nullopt})) << log.str();
    EXPECT_EQ(play.advanced, 10) << saving;
    // Saving draws the odd frames, and the tenth as well because it ends the run: six pictures for
    // ten advances.
    const std::vector<int> drawn = saving ? std::vector<int>{1, 3, 5, 7, 9, 10}
                                          : std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(play.drawnAfter, drawn) << saving;
    EXPECT_EQ(window->presented() - before, play.drawnAfter.size()) << saving;
  }
}

// F12 saves into the person's pictures folder and the window says where; the notice is over
// the game on the screen and in no saved picture.
TEST_F(WindowLoopTest, F12SavesInThePicturesFolderAndTheNoticeShowsOnlyOnTheScreen) {
  const std::filesystem::path pictures = shot.parent_path() / (shot.stem().string() + "_pictures");
  // A picture from an earlier run could otherwise pass for the one this run saves.
  std::filesystem::remove_all(pictures);
  setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
  std::filesystem::remove(shot);
  SDL_Event f12{};
  f12.type = SDL_KEYDOWN;
  f12.key.type = SDL_KEYDOWN;
  f12.key.keysym.sym = SDLK_F12;
  // Queued before the loop starts, so the key is waiting when it first reads events. SDL returns 1
  // only for an event really queued; 0 means a filter dropped it.
  ASSERT_EQ(SDL_PushEvent(&f12), 1) << SDL_GetError();
  ScriptedPlay play({WindowPlay::Next::Picture});
  ASSERT_TRUE(runWindow(*window, play, WindowRun{3, true, shot.string()})) << log.str();
  // The environment belongs to the whole process, so the variable is removed before later tests
  // run.
  unsetenv("XDG_PICTURES_DIR");

  const std::filesystem::path saved = pictures / "mergewave-1.png";
  ASSERT_TRUE(std::filesystem::exists(saved)) << log.str();
  EXPECT_NE(log.str().find("saved " + saved.string()), std::string::npos) << log.str();
  // Inside the notice's band, clear of its text.
  const auto green = [](const std::uint8_t* p) {
    return p[0] == kGreen.r && p[1] == kGreen.g && p[2] == kGreen.b;
  };
  // Both the F12 picture and the run's last picture must show plain background where the notice
  // lies on the screen.
  for (const std::filesystem::path& picture : {saved, shot}) {
    std::string error;
    const std::optional<RgbaImage> png = readPng(picture.string(), error);
    ASSERT_TRUE(png) << error;
    EXPECT_TRUE(green(png->at(12, 70))) << picture;
  }
  std::string error;
  // Read after the run, so it holds the last picture presented, with the notice still up.
  const std::optional<RgbaImage> screen = readRendererPixels(window->window().renderer(), error);
  ASSERT_TRUE(screen) << error;
  EXPECT_FALSE(green(screen->at(12, 70))) << "the notice is not on the screen";
  // Outside the band the game still shows, so the notice covers only part of the window.
  EXPECT_TRUE(green(screen->at(3, 3)));
  std::filesystem::remove_all(pictures);
  std::filesystem::remove(shot);
}

TEST(WindowNoticeTest, ANoticeShowsForTwoSecondsOfRealTime) {
  WindowNotice notice;
  DrawList list;
  notice.draw({640, 360}, list);
  EXPECT_EQ(list.size(), 0u);
  notice.show("Screenshot saved as /somewhere/mergewave-1.png");
  notice.advance(1.0);
  notice.advance(0.75);
  ASSERT_TRUE(notice.showing());
  notice.draw({640, 360}, list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list.text(list.entries()[1]).text, "Screenshot saved as /somewhere/mergewave-1.png");
  // 1.0, 0.75 and 0.25 are exact in binary, so the sum is exactly 2: still showing at 1.75 s, gone
  // on reaching 2 s.
  notice.advance(0.25);
  EXPECT_FALSE(notice.showing());
  // draw adds to the list, so the two entries from before have to go first for the count of 0 to
  // mean anything.
  list.clear();
  notice.draw({640, 360}, list);
  EXPECT_EQ(list.size(), 0u);
}

} // namespace
} // namespace mw
