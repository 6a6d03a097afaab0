/*
 * Tests the renderer that turns one track of a score into samples, with each layer as its own
 * stereo pair. A renderer moves forward with every call, so comparisons start from a fresh one,
 * and reaching the loop means rendering the intro first. A small score using every tone covers
 * repeatability and the loop's seam, while the game's own score is used for the stings' endings
 * and for loudness. Low sample rates keep the long renders quick.
 */
#include "music/track_renderer.h"
#include "music_fixture.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace mw {
namespace {

using music::TrackRenderer;

// A small loop with a note of every kind of tone, two bars a turn.
constexpr const char* kEveryTone = R"(patch pad pad
patch keys keys echo=0.3
patch pluck pluck
patch bass bass
patch lead lead
patch kick kick
patch snare snare
patch hat hat
patch clap clap
patch shaker shaker
patch tom tom
patch crash crash
pattern held chord /1 x
pattern line melody /8 1 3 5 8 5 3 1 .
pattern low tones /4 1 - 5 .
pattern hit hits /4 x . x o
track all loop
tempo 140
key D dorian
layers one two
part pad pad one octave=3
part keys keys one
part pluck pluck two octave=5
part bass bass one octave=2
part lead lead two
part kick kick one
part snare snare two
part hat hat two
part clap clap one
part shaker shaker two
part tom tom one
part crash crash two
section a 2
chords Dm7 G7
play pad held
play keys held
play pluck line
play bass low
play lead line
play kick hit
play snare hit
play hat hit
play clap hit
play shaker hit
play tom hit
play crash hit
form a |: a
)";

// `frames` frames of every layer, asked for in pieces of `piece`.
std::vector<float> rendered(TrackRenderer& renderer, const std::size_t frames,
                            const std::size_t piece) {
  // One frame holds two floats for each layer. The buffer starts at -7, far outside full scale, so
  // a sample the renderer fails to write stands out.
  std::vector<float> out(frames * renderer.layerCount() * 2, -7);
  for (std::size_t done = 0; done < frames; done += piece) {
    // The last piece is cut to what is left: 80000 frames in pieces of 4099 end with one of 2119.
    renderer.render(out.data() + done * renderer.layerCount() * 2, std::min(piece, frames - done));
  }
  return out;
}

// Comparing bytes is stricter than comparing floats, since 0 and -0 count as different. The sizes
// are checked first so that memcmp stays within both buffers.
bool sameBits(const std::vector<float>& a, const std::vector<float>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

TEST(TrackRendererTest, TheSameScoreGivesTheSameSamplesHoweverTheyAreAskedFor) {
  const music::Score score = scoreOf(kEveryTone);
  constexpr int kRate = 16000;
  // Five seconds run past the first pass of the section, 8 beats at 140 a minute or about 3.4 s,
  // so the step from the intro into the loop is compared too.
  constexpr std::size_t kFrames = 5 * kRate;
  TrackRenderer whole(score, 0, kRate);
  const std::vector<float> reference = rendered(whole, kFrames, kFrames);
  double energy = 0;
  for (const float s : reference) {
    energy += static_cast<double>(s) * s;
  }
  ASSERT_GT(energy, 1.0); // it plays
  for (const std::size_t piece :
       {std::size_t{1}, std::size_t{37}, std::size_t{64}, std::size_t{512}, std::size_t{4099}}) {
    // A renderer keeps its place between calls, so each piece size needs its own, starting from
    // the first frame.
    TrackRenderer again(score, 0, kRate);
    EXPECT_TRUE(sameBits(rendered(again, kFrames, piece), reference)) << "in pieces of " << piece;
  }
  // Two layers, each with sound of its own.
  ASSERT_EQ(whole.layerCount(), 2u);
  for (std::size_t layer = 0; layer < 2; ++layer) {
    double heard = 0;
    for (std::size_t f = 0; f < kFrames; ++f) {
      // Two layers of two channels make 4 floats a frame; `2 * layer` picks the first channel of
      // that layer.
      heard += std::fabs(reference[f * 4 + 2 * layer]);
    }
    EXPECT_GT(heard, 10.0) << "layer " << layer;
  }
}

TEST(TrackRendererTest, ALoopComesRoundWithoutASeamAndNeverEnds) {
  const music::Score score = scoreOf(kEveryTone);
  constexpr int kRate = 8000;
  TrackRenderer renderer(score, 0, kRate);
  // The form `a |: a` plays the section once as an intro and then loops it, so the loop starts
  // exactly one turn in.
  const std::size_t start = renderer.loopStartFrame();
  const std::size_t turn = renderer.loopFrames();
  // Two bars at 140 beats a minute, to the frame.
  EXPECT_NEAR(static_cast<double>(turn), 8 * 60.0 / 140 * kRate, 1);
  EXPECT_NEAR(static_cast<double>(start), static_cast<double>(turn), 1);
  const std::vector<float> out = rendered(renderer, start + 6 * turn, 256);
  // Each turn is the one before, the tails of the turn before ringing into it as they do into
  // every turn, once the intro's have died away (a crash rings for two turns).
  const std::size_t width = renderer.layerCount() * 2;
  double difference = 0;
  double signal = 0;
  // Compares the sixth turn of the loop with the fifth, sample by sample. By then the intro's
  // tails are long gone, so what remains should differ only by rounding: the limit of 1e-10 of the
  // energy is 100 dB below the signal.
  for (std::size_t i = (start + 5 * turn) * width; i < (start + 6 * turn) * width; ++i) {
    const double d = out[i] - out[i - turn * width];
    difference += d * d;
    signal += static_cast<double>(out[i]) * out[i];
  }
  ASSERT_GT(signal, 1.0);
  EXPECT_LT(difference, signal * 1e-10);
  EXPECT_FALSE(renderer.finished());
}

TEST(TrackRendererTest, AStingEndsOnceItsTailHasDiedAndThenIsSilent) {
  const music::Score score = gameScore();
  for (std::size_t t = 0; t < score.tracks.size(); ++t) {
    if (score.tracks[t].loops) {
      continue;
    }
    constexpr int kRate = 8000;
    TrackRenderer sting(score, t, kRate);
    // The block holds one second, so each call to `render` below counts as one second.
    std::vector<float> block(kRate * sting.layerCount() * 2);
    int seconds = 0;
    double heard = 0;
    // The limit of 30 turns a sting that never finishes into a failed check instead of an endless
    // test.
    while (!sting.finished() && seconds < 30) {
      sting.render(block.data(), kRate);
      for (const float s : block) {
        heard += std::fabs(s);
      }
      ++seconds;
    }
    EXPECT_TRUE(sting.finished()) << score.tracks[t].name;
    EXPECT_LT(seconds, 14) << score.tracks[t].name;
    EXPECT_GT(heard, 100.0) << score.tracks[t].name;
    sting.render(block.data(), kRate);
    // Highest and lowest both at zero means the whole block is silent, and also that `render`
    // overwrote what the block held before.
    EXPECT_EQ(*std::max_element(block.begin(), block.end()), 0.0f);
    EXPECT_EQ(*std::min_element(block.begin(), block.end()), 0.0f);
  }
}

TEST(TrackRendererTest, TheGameTracksStayUnderFullScaleAndCarryNoOffset) {
  const music::Score score = gameScore();
  constexpr int kRate = 16000;
  for (const char* name : {"menu", "match", "extra"}) {
    std::size_t index = 0;
    while (score.tracks[index].name != name) {
      ++index;
    }
    TrackRenderer renderer(score, index, kRate);
    // A stretch of the loop with every layer playing.
    const std::size_t frames = 20 * kRate;
    // This output is thrown away; the call only moves the renderer past the intro, so that the
    // next one begins at the loop.
    rendered(renderer, renderer.loopStartFrame(), 4096);
    const std::vector<float> out = rendered(renderer, frames, 4096);
    const std::size_t width = renderer.layerCount() * 2;
    double sum = 0;
    double energy = 0;
    float peak = 0;
    for (std::size_t f = 0; f < frames; ++f) {
      float mix = 0;
      for (std::size_t l = 0; l < renderer.layerCount(); ++l) {
        // Adds the first channel of all layers at full gain, the loudest setting of a track whose
        // layers are otherwise faded one by one.
        mix += out[f * width + 2 * l];
      }
      sum += mix;
      energy += static_cast<double>(mix) * mix;
      peak = std::max(peak, std::fabs(mix));
    }
    const double rms = std::sqrt(energy / frames);
    EXPECT_LT(peak, 0.9f) << name;
    // The RMS level must lie between about 0.063 and 0.2 of full scale, which keeps the three
    // tracks within 10 dB of each other.
    EXPECT_GT(20 * std::log10(rms), -24) << name;
    EXPECT_LT(20 * std::log10(rms), -14) << name;
    EXPECT_LT(std::fabs(sum / frames), 1e-3) << name;
  }
}

} // namespace
} // namespace mw
