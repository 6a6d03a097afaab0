#pragma once

#include "engine/audio.h"
#include "engine/screen.h"
#include "game_api/replay_game.h"
#include "render/canvas_layout.h"
#include "render/draw_list.h"
#include "render/scene_renderer.h"
#include "replay/replay.h"
#include "replay/replay_playback.h"
#include "session/player_session.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace mw {

// Watching a replay: the match plays again on a world of its own, at 1x, 2x, 4x or 8x (more of
// the same fixed frames per drawn frame, as the game's speed button gives, never longer ones),
// or paused, with a progress bar. The board is seen through a view of the viewer's own, which
// follows the recorded camera until the watcher drags or zooms it; neither touches the
// recorded camera or input, so the match stays the one recorded. At the end it shows what the
// match came to and whether that is what was recorded.
class ReplayViewer {
public:
  enum class Control { Pause, Speed1, Speed2, Speed4, Speed8, Progress, Follow, Close, Again };

  // Sounds go to `audio` at 1x only; it must outlive the viewer.
  ReplayViewer(std::shared_ptr<const Replay> replay, const ReplayGame& game, AudioOutput& audio,
               std::string title);

  // One pass of the front end's loop: the pointer as the pass left it (window pixels) and the
  // real time since the last. The controls keep out of a phone's cut-outs (window pixels), the
  // match shows under them.
  void step(const PointerFrame& pointer, float seconds, Vec2 windowSize, float pixelsPerPoint,
            const SafeInsets& cutOuts);
  void draw(Vec2 windowSize, float pixelsPerPoint, const SafeInsets& cutOuts, DrawList& out);
  // Where the match's texts and the viewer's own are put in the player's language.
  void setTexts(ShownTexts* texts);

  bool closed() const { return closed_; }
  bool paused() const { return paused_; }
  int speed() const { return speed_; }
  bool following() const { return following_; }
  // What the viewer shows above its bar, in English.
  const std::string& title() const { return title_; }
  ReplayPlayback& playback() { return *playback_; }
  // What the end shows, once the match is over.
  std::optional<std::string> endText() const;
  // Whether the match came to what was recorded; none before the end or without a record.
  std::optional<bool> matched() const;

  // Where a control is in a window of that size.
  static WindowRect controlRect(Control control, Vec2 windowSize, float pixelsPerPoint,
                                const SafeInsets& cutOuts);
  void press(Control control);

  static constexpr std::array<int, 4> kSpeeds{1, 2, 4, 8};
  // What the end says of a replay in which a script did what no player can.
  static constexpr std::string_view kPlayedByAScript = "Played by a script";

private:
  class GatedAudio final : public AudioOutput {
  public:
    explicit GatedAudio(AudioOutput& real) : real_(real) {}
    void play(const AudioSource& source) override;
    void stop(const AudioSource& source) override { real_.stop(source); }
    void release(const AudioSource& source) override { real_.release(source); }
    void volumeChanged(const AudioSource& source) override { real_.volumeChanged(source); }
    // The recorded match's settings would set the player's own volumes: the player's stay.
    void groupVolumeChanged(const AudioMixerGroup&) override {}
    bool on = true;

  private:
    AudioOutput& real_;
  };

  void restart();
  std::optional<Control> controlAt(Vec2 windowPoint, Vec2 windowSize, float pixelsPerPoint,
                                   const SafeInsets& cutOuts) const;
  std::optional<CameraView> view(Vec2 windowSize);
  void drawControls(Vec2 windowSize, float pixelsPerPoint, const SafeInsets& cutOuts,
                    DrawList& out) const;
  void drawEnd(Vec2 windowSize, float pixelsPerPoint, const SafeInsets& cutOuts,
               DrawList& out) const;

  // Shared with every playback of it, never copied.
  std::shared_ptr<const Replay> replay_;
  const ReplayGame& game_;
  GatedAudio audio_;
  std::string title_;
  ShownTexts* texts_ = nullptr;
  std::unique_ptr<ReplayPlayback> playback_;
  SceneRenderer renderer_{SceneRenderer::Drawings::AsSprites};
  // The match as it last stood, once its scene has gone.
  std::optional<DrawList> lastPicture_;
  Vec2 lastWindow_{1, 1};
  int speed_ = 1;
  bool paused_ = false;
  bool closed_ = false;
  double owed_ = 0;
  // The viewer's own view onto the board, in world units.
  bool following_ = true;
  Vec2 center_;
  float halfHeight_ = 5;
  // The pointer as the viewer last saw it, in window pixels.
  bool held_ = false;
  Vec2 last_;
  std::optional<Control> pressed_;
  bool dragging_ = false;
};

} // namespace mw
