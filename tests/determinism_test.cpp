#include "app/script_command.h"
#include "drivers/headless/silent_audio_output.h"
#include "engine/reflection.h"
#include "fixture.h"
#include "game/game_replays.h"
#include "game/game_scenes.h"
#include "game/match/rules_version.h"
#include "replay/replay_format.h"
#include "replay/replay_storage.h"
#include "replay/replay_verification.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace mw {
namespace {

// Wanders by random steps, turns toward its heading and now and then leaves a copy of itself:
// random draws, float arithmetic, square roots and template copies, all in one frame loop.
class Wanderer final : public ComponentOf<Wanderer> {
public:
  static constexpr std::string_view kTypeName = "Wanderer";

  void reflect(Reflection& r) override {
    r.field("offspring", offspring, kPublic);
    r.field("steps", steps, kPrivate);
  }

  void update() override {
    Random& random = world().random();
    const Vec3 heading{random.rangeFloat(-1, 1), random.rangeFloat(-1, 1), 0};
    transform().translate(normalized(heading) * (2.5f * world().time().deltaTime()));
    transform().setUp(lerp(transform().up(), heading, 0.25f));
    steps += 1;
    if (offspring && random.rangeInt(0, 90) == 0) {
      world().instantiate(offspring, transform().position(), transform().rotation());
    }
  }

  ObjectRef offspring;
  std::int32_t steps = 0;
};

void buildWanderers(World& world) {
  const ObjectRef original = world.createTemplate("Wanderer");
  original->setTag("Wanderer");
  auto& wanderer = original->addComponent<Wanderer>();
  wanderer.offspring = original;
  world.instantiate(original, {0, 0, 0});
}

std::string runWanderers(const std::uint64_t seed) {
  const test::FunctionScenes scenes({buildWanderers});
  std::istringstream script("scene 0\n"
                            "frame 0.016666668 600\n"
                            "count #Wanderer\n"
                            "get #Wanderer[0].position\n"
                            "get #Wanderer[0].up\n"
                            "get #Wanderer[3].position\n");
  std::ostringstream out;
  std::ostringstream err;
  ScriptOptions options;
  options.seed = seed;
  const int status = runScript(
      script, out, err, scenes, [](Resources&) {}, options);
  EXPECT_EQ(status, 0) << err.str();
  return out.str();
}

TEST(DeterminismTest, SameSeedAndInputsGiveTheSameWorld) {
  const std::string first = runWanderers(7);
  EXPECT_EQ(runWanderers(7), first);
  EXPECT_NE(runWanderers(8), first);
}

// The exact outcome for one seed, as every build must reproduce it. A change here means game
// state now depends on the compiler, its flags (contraction, fast-math) or the C library.
TEST(DeterminismTest, SeedSevenGivesTheRecordedWorld) {
  EXPECT_EQ(runWanderers(7), "163\n"
                             "1.048615 -0.08453441 0\n"
                             "-0.018472495 0.99982935 0\n"
                             "-0.38707873 0.30377826 0\n");
}

// A match recorded under the rules of this version plays again to the same end: the proof that
// a build keeps its rules, so that it plays every older replay of this version. When this
// fails the rules changed: raise kRulesVersion, and record the match again with
//   mergewave simulate --matches 1 --strategy sensible --waves 5 --extra 0 --seed 1 --replays DIR
// as tests/replays/rules_N_sensible.mwreplay.
TEST(DeterminismTest, AMatchRecordedUnderTheseRulesStillPlaysTheSame) {
  const std::filesystem::path file =
      std::filesystem::path(__FILE__).parent_path() / "replays" /
      ("rules_" + std::to_string(kRulesVersion) + "_sensible.mwreplay");
  const std::optional<std::vector<std::uint8_t>> bytes = readWholeFile(file.string());
  ASSERT_TRUE(bytes) << "no match recorded under rules " << kRulesVersion << " at " << file;
  ASSERT_EQ(parseReplay(*bytes).replay->start.rulesVersion, kRulesVersion);
  const GameScenes scenes;
  SilentAudioOutput silence;
  const Verification v = verifyReplay(*bytes, gameReplays(scenes), silence);
  EXPECT_EQ(v.outcome, Verification::Outcome::Agrees) << describeVerification(v);
  EXPECT_EQ(v.replayed, (MatchFigures{360, 6, 0}));
}

} // namespace
} // namespace mw
