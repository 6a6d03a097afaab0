#pragma once

#include "drivers/sdl/sdl_audio_output.h"
#include "drivers/sdl/sdl_text.h"
#include "engine/world.h"
#include "render/draw_list.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

namespace mw {

struct WindowedGameOptions {
  std::string title = "Mergewave";
  // The window's first size, in points.
  int width = 1280;
  int height = 720;
  // Sounds are read from here: "Sounds/s_Tank" is <assets>/Sounds/s_Tank.wav.
  std::string assetsDirectory = "assets";
  std::string fontPath = kDefaultFontPath;
  Color background{0, 0, 0, 255};
  // F12 saves the frame as screenshot-<frame>.png here.
  std::string screenshotDirectory = ".";
  // Unattended runs: stop after this many frames (0 runs until the window closes) and, when
  // a path is given, save the last frame there.
  int frameLimit = 0;
  std::string finalScreenshotPath;
};

struct WindowedGameCallbacks {
  // Makes the game's world on the loop's audio output, which outlives it. `screen` is the
  // window's size in pixels, for the world to have before its first scene is built. Null ends
  // the run.
  std::function<std::unique_ptr<World>(SdlAudioOutput& audio, const Screen& screen)> makeWorld;
  // Fills `out`, already empty, with the frame for a window of the given pixel size.
  std::function<void(World& world, int pixelWidth, int pixelHeight, DrawList& out)> buildDrawList;
};

// Opens the window and plays until it is closed: each frame polls events, queues pointer
// input, runs one world frame on the real frame time (at most 0.1 s, so a hitch never
// teleports anything), then draws what buildDrawList asks for. Returns the process exit code;
// problems go to `log`.
int runWindowedGame(const WindowedGameOptions& options, const WindowedGameCallbacks& callbacks,
                    std::ostream& log);

} // namespace mw
