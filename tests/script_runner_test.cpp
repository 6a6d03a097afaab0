/*
 * Runs scripts in memory and compares output, error text and exit status. The scene is built by
 * hand around a probe behaviour with fields, properties and operations of many types, so commands
 * and messages can be checked without the game's content. The fixture gives each script new
 * streams and hands the runner the scenes and assets to build its world from. Later tests go
 * through the command line, split single lines without a world, and watch when output is flushed.
 * Many expected values rest on the starting values and creation order in the scene builder.
 */
#include "app/script_command.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/number_format.h"
#include "engine/random.h"
#include "engine/render_components.h"
#include "engine/ui_components.h"
#include "fixture.h"
#include "script/script_commands.h"
#include "script/script_lexer.h"
#include "script/script_line_reader.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>
#include <streambuf>

namespace mw {
namespace {

// An asset with two reflected numbers, so that paths can lead through an asset reference:
// Probe.definition.damage reads 3 from Towers/basic. The fields are registered as public, yet a
// script cannot set them; the error cases expect "read-only".
class TestDefinition final : public Asset {
public:
  // Error messages print this name, as in "takes a TestDefinition", so changing it changes
  // expected texts.
  static constexpr std::string_view kAssetType = "TestDefinition";
  TestDefinition(std::string name, const std::int32_t damageValue, const float rangeValue)
      : Asset(std::move(name)), damage(damageValue), range(rangeValue) {}
  std::string_view assetType() const override { return kAssetType; }
  void reflect(Reflection& r) override {
    r.field("damage", damage, kPublic);
    r.field("range", range, kPublic);
  }

  std::int32_t damage;
  float range;
};

class Mover final : public ComponentOf<Mover> {
public:
  static constexpr std::string_view kTypeName = "Mover";
  void reflect(Reflection& r) override { r.field("velocity", velocity, kPublic); }
  // The walker starts at x 1.5 with velocity 1 0 0. A default frame of 1/60 s takes it to about
  // 1.5167, and a frame of 0.5 s adds 0.5.
  void update() override { transform().translate(velocity * world().time().deltaTime()); }
  void onTap() override { world().log().write("Mover tapped " + gameObject().name()); }

  Vec3 velocity;
};

// A behaviour with a field of every kind and an operation for every kind of argument.
class Probe final : public ComponentOf<Probe> {
public:
  static constexpr std::string_view kTypeName = "Probe";

  // The strings are the segments a script writes after "Probe.", so renaming one breaks paths in
  // the tables below. Private access does not keep scripts out: secret, frames and level can be
  // read, and secret and level are also set by a test.
  void reflect(Reflection& r) override {
    r.field("score", score, kPublic);
    r.field("speed", speed, kPublic);
    r.field("armed", armed, kPublic);
    r.field("title", title, kPublic);
    r.field("offset", offset, kPublic);
    r.field("home", home, kPublic);
    r.field("drift", drift, kPublic);
    r.field("limit", limit, kPublic);
    r.field("target", target, kPublic);
    r.field("scoreLabel", scoreLabel, kPublic);
    r.field("partner", partner, kPublic);
    r.field("speaker", speaker, kPublic);
    r.field("button", button, kPublic);
    r.field("gruntTemplate", gruntTemplate, kPublic);
    r.field("spawned", spawned, kPublic);
    r.field("rows", rows, kPublic);
    r.field("definition", definition, kPublic);
    r.field("secret", secret_, kPrivate);
    r.field("frames", frames_, kPrivate);
    // No setter is given, and that makes the property read-only: setting Probe.doubled is an
    // error. The getter works from the current score, so 7 gives 14.
    r.property(
        "doubled", [this] { return ComputedValue{score * 2}; }, kPublic);
    r.property(
        "level", [this] { return ComputedValue{level_}; },
        [this](const ComputedValue& v) {
          // Only a 32-bit integer is taken. For another type the setter returns false and level_
          // stays as it was.
          const auto* level = std::get_if<std::int32_t>(&v);
          if (level != nullptr) {
            level_ = *level;
          }
          return level != nullptr;
        },
        kPrivate);
    // These three read the world's input at the moment of the query. Through them the tests see
    // that pointer events wait for a frame, and that a tap puts the over-UI flag back.
    r.property(
        "held", [this] { return ComputedValue{world().input().pointerHeld()}; }, kPublic);
    r.property(
        "pointerX", [this] { return ComputedValue{world().input().pointerPosition().x}; }, kPublic);
    r.property(
        "overUi", [this] { return ComputedValue{world().input().pointerOverUi()}; }, kPublic);

    // The registering call decides which argument a script must give, and the error texts follow
    // from it: reset takes none, add an integer, rename a quoted text and follow an object.
    r.operation(
        "reset", [this] { score = 0; }, kPublic);
    r.operationInt(
        "add",
        [this](const std::int32_t n) {
          score += n;
          world().log().write("add " + std::to_string(n));
        },
        kPublic);
    // A float operation also takes a whole number: from 352.8, boost 1.5 and boost 2 lead to
    // 356.3. It is private, and call reaches it all the same.
    r.operationFloat(
        "boost", [this](const float f) { speed += f; }, kPrivate);
    r.operationText(
        "rename", [this](const std::string& t) { title = t; }, kPublic);
    r.operationObject(
        "follow", [this](const ObjectRef o) { target = o; }, kPublic);
    r.operation(
        "spawn",
        [this] {
          // The list is null until the first spawn. Scripts see a null list as an empty one,
          // printed as [] with a count of 0, and the tests read it in that state too.
          if (!spawned) {
            spawned = makeObjectList();
          }
          // The copies stand at the origin, which the test camera shows in the middle of the
          // screen, so the pointer test can press on one.
          spawned->push_back(world().instantiate(gruntTemplate, {0, 0, 0}));
        },
        kPublic);
    // The number comes from the world's own generator, so a test can seed a Random alike, make the
    // same draw and compare.
    r.operation(
        "roll", [this] { score = world().random().rangeInt(0, 1000000); }, kPublic);
    r.operation(
        "destroyTarget", [this] { world().destroy(target); }, kPublic);
    r.operationFloat(
        "destroyTargetAfter", [this](const float s) { world().destroyAfter(target, s); }, kPublic);
    r.operationObject(
        "followInTwoFrames",
        [this](const ObjectRef o) {
          // The change is left to update(), which swaps the target on its second call from here.
          // That gives the until test a reference that changes while it is being watched.
          nextTarget_ = o;
          framesToRetarget_ = 2;
        },
        kPublic);
    r.operationFloat(
        "setTimeScale", [this](const float s) { world().time().setTimeScale(s); }, kPublic);
    // As the match sets it from GameController.SpeedGame, which a script may set to anything.
    r.operation(
        "speedToTimeScale", [this] { world().time().setTimeScale(speed); }, kPublic);
    r.operation(
        "loadAd",
        [this] {
          // This makes the handle that showAd uses, so it has to run first. The load is only asked
          // for here; it is finished when the script says "ads complete".
          world().ads().initialise({});
          ad_ = world().ads().create(AdFormat::Rewarded, "unit-r");
          world().ads().load(ad_);
        },
        kPublic);
    r.operation(
        "showAd",
        [this] {
          // The ads test calls showAd once before the load is finished and expects no "show" line
          // from that call.
          if (world().ads().isLoaded(ad_)) {
            world().ads().show(ad_);
          }
        },
        kPublic);
    r.operationText(
        "openLink", [this](const std::string& url) { world().links().open(url); }, kPublic);
    r.operation(
        "playSound", [this] { speaker->play(); }, kPublic);
    r.operationText(
        "buy",
        [this](const std::string& product) {
          // The callback keeps its own copy of product, because the parameter is a reference that
          // may be gone when the answer comes. Only the callback writes to the log, so a log line
          // shows the answer and not just the request.
          world().purchases().purchase(product, [this, product](const bool granted) {
            world().log().write((granted ? "granted " : "refused ") + product);
          });
        },
        kPublic);
  }

  void awake() override { world().log().write("Probe awake"); }
  void start() override {
    world().log().write("Probe start");
    // The listener is added at start() and not at awake(), so Button.handlers is 0 right after
    // loading and 1 after the first frame. The captured this ties the listener to the probe's
    // lifetime.
    button->addListener([this] { world().log().write("listener"); });
  }
  void update() override {
    ++frames_;
    // The first test keeps the counter from going below 0, so each request swaps the target once.
    // With 2 set, one update leaves 1 and the next reaches 0 and swaps.
    if (framesToRetarget_ > 0 && --framesToRetarget_ == 0) {
      target = nextTarget_;
    }
  }
  void onTap() override {
    // The flag is read while the handler runs. A get after the tap may print something else, since
    // tap and tap-ui set the flag for the tap alone.
    world().log().write(std::string("Probe tapped, over ui ") +
                        (world().input().pointerOverUi() ? "true" : "false"));
  }

  // The expected output of many tests repeats these starting values, the 7 above all: a click that
  // adds 5 must print 12. Change one and the tables have to follow.
  std::int32_t score = 7;
  float speed = 352.8f;
  bool armed = true;
  std::string title = "Tower of Babel";
  Vec2 offset{1.6f, 4.6f};
  Vec3 home{0.2f, 0.2f, 1};
  // Negative zero must print as 0, without its sign, and the infinity on the next line as inf.
  float drift = -0.0f;
  float limit = std::numeric_limits<float>::infinity();
  ObjectRef target;
  ComponentRef<Label> scoreLabel;
  ComponentRef<Mover> partner;
  ComponentRef<AudioSource> speaker;
  ComponentRef<Button> button;
  ObjectRef gruntTemplate;
  ObjectList spawned;
  ObjectListList rows;
  AssetRef<TestDefinition> definition;

private:
  std::int32_t secret_ = 42;
  std::int32_t frames_ = 0;
  std::int32_t level_ = 1;
  ObjectRef nextTarget_;
  std::int32_t framesToRetarget_ = 0;
  AdHandle ad_;
};

// There are two definitions so that a changed reference can be seen through its fields: setting
// Probe.definition to Towers/strong turns the damage from 3 into 9. The sprite also serves as the
// asset of the wrong type in the error cases.
void registerTestAssets(Resources& resources) {
  resources.add(std::make_unique<Sprite>("Sprites/icon", 64.0f, 32.0f));
  resources.add(std::make_unique<AudioClip>("Sounds/beep"));
  resources.add(std::make_unique<TestDefinition>("Towers/basic", 3, 2.5f));
  resources.add(std::make_unique<TestDefinition>("Towers/strong", 9, 4.0f));
}

// Builds scene 0. The order of creation counts: #Enemy[1] and Mover[1] go by it, so Walker has to
// be made before Sleeper. The probe's references are filled in at the end, when the objects they
// point to exist.
void buildTestScene(World& world) {
  const Resources& assets = world.resources();
  const ObjectRef controller = world.create("Controller");
  controller->setTag("GameController");
  auto& probe = controller->addComponent<Probe>();

  const ObjectRef score = world.create("Score");
  score->addComponent<RectTransform>();
  score->addComponent<Label>().text = "Score: 0";
  // A real line break in the text: get prints it as a backslash and an n, so that one value stays
  // on one line of output.
  world.create("Banner")->addComponent<Label>().text = "Wave\n3";

  const ObjectRef icon = world.create("Icon");
  icon->addComponent<RectTransform>().size = {64, 32};
  icon->addComponent<Image>().sprite = assets.load<Sprite>("Sprites/icon");

  const ObjectRef play = world.create("PlayButton");
  auto& button = play->addComponent<Button>();
  // A click on this button calls add with 5. A bound call is not part of Button.handlers, which
  // prints 0 until the probe's start() adds its listener.
  button.bind(controller, "Probe", "add", Argument{std::int32_t{5}});

  auto& source = world.create("Speaker")->addComponent<AudioSource>();
  source.clip = assets.load<AudioClip>("Sounds/beep");
  source.priority = 64;

  const ObjectRef camera = world.create("Main Camera");
  camera->setTag("MainCamera");
  // With x and y at 0, the middle of the screen shows the origin, where spawned grunts appear.
  camera->transform().setPosition({0, 0, -10});
  camera->addComponent<Camera>();

  const ObjectRef walker = world.create("Walker");
  walker->setTag("Enemy");
  walker->transform().setPosition({1.5f, -2, 0});
  walker->transform().setEulerAngles({0, 0, 90});
  auto& walkerMover = walker->addComponent<Mover>();
  walkerMover.velocity = {1, 0, 0};

  const ObjectRef sleeper = world.create("Sleeper");
  sleeper->setTag("Enemy");
  sleeper->addComponent<Mover>();
  // An inactive object is still live: selectors find it and count includes it, but a tap on it
  // does nothing. It stays at x 0, which the until test waits for once the walker is gone.
  sleeper->setActive(false);

  // A template is not a live object: get @Grunt fails and count #Enemy gives 2 until spawn makes
  // copies. The copies carry the tag and both components.
  const ObjectRef grunt = world.createTemplate("Grunt");
  grunt->setTag("Enemy");
  grunt->addComponent<Mover>();
  grunt->addComponent<TapArea>();

  probe.target = walker;
  probe.scoreLabel = score->getComponent<Label>();
  probe.partner = &walkerMover;
  probe.speaker = &source;
  probe.button = &button;
  probe.gruntTemplate = grunt;
  // One filled row and one empty one, so that nested indexes, a count of 0 and the printed form
  // [[Walker, Sleeper], []] can all be checked.
  probe.rows = std::make_shared<std::vector<ObjectList>>(
      std::vector<ObjectList>{makeObjectList({walker, sleeper}), makeObjectList()});
  probe.definition = assets.load<TestDefinition>("Towers/basic");
}

// Scene 1 has a Mover and no Probe, so a count of 0 probes after loading it shows that the objects
// of scene 0 are gone.
void buildOtherScene(World& world) {
  world.create("Lonely")->addComponent<Mover>();
}

// The status is 0 when the script ran and its expectations held, 1 when an expectation failed, and
// 2 when an error stopped it. The two streams are kept apart so that tests can check that an error
// prints nothing to standard output.
struct ScriptRun {
  int status;
  std::string out;
  std::string err;
};

class ScriptRunnerTest : public ::testing::Test {
protected:
  // Calls the runner without a command line, so errors start with "line N:". The store is in
  // memory unless the options say otherwise, so one run leaves nothing for the next.
  ScriptRun run(const std::string& script, const ScriptOptions& options = {}) const {
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    const int status = runScript(in, out, err, scenes_, registerTestAssets, options);
    return {status, out.str(), err.str()};
  }

  // Goes through the command line, which adds the options and the script FILE to what is tested.
  // stdinText is the script when there is no FILE or when it is "-".
  ScriptRun command(const std::vector<std::string>& args, const std::string& stdinText = "") const {
    std::istringstream in(stdinText);
    std::ostringstream out;
    std::ostringstream err;
    const int status = runScriptCommand(args, in, out, err, scenes_, registerTestAssets);
    return {status, out.str(), err.str()};
  }

  // What `get PATH` prints in a fresh test scene, or the error when it fails.
  std::string getInScene(const std::string& path, const std::string& before = "") const {
    // before must be empty or end in a line break, because get is joined straight on to it.
    // Returning the error text lets a failed comparison show why the path did not work.
    const ScriptRun r = run("scene 0\n" + before + "get " + path + "\n");
    return r.status == 0 ? r.out : r.err;
  }

  // Every case is line 2 of a script that goes on with a query, which must not run.
  template <class Case, std::size_t N> void expectErrors(const Case (&cases)[N]) const {
    for (const Case& c : cases) {
      const ScriptRun r = run("scene 0\n" + std::string(c.line) + "\nget Probe.score\n");
      EXPECT_EQ(r.status, 2) << c.line;
      EXPECT_EQ(r.out, "") << c.line;
      EXPECT_EQ(r.err, "line 2: " + std::string(c.message) + "\n") << c.line;
    }
  }

  // The place in this list is the scene's number: 0 is the test scene and 1 the other one.
  test::FunctionScenes scenes_{{buildTestScene, buildOtherScene}};
};

struct ErrorCase {
  const char* line;
  const char* message;
};

// printed leaves out the final line break. The until tests reuse this type and put whole script
// lines into path.
struct PathCase {
  const char* path;
  const char* printed;
};

// A file that is no script (a device that never ends, a binary without line breaks) stops at
// the first line past the bound, having run the lines before it; a line at the bound still runs.
TEST_F(ScriptRunnerTest, ALineLongerThanAnyScriptsStopsTheRunnerAsTooLarge) {
  // The "# " takes two characters, so the line is exactly kLongestScriptLine long, and the one x
  // added further down puts it past the bound. As a comment it has no effect when it runs.
  const std::string atBound = "# " + std::string(kLongestScriptLine - 2, 'x');
  const ScriptRun kept = run("scene 0\n" + atBound + "\nget Probe.score\n");
  EXPECT_EQ(kept.status, 0) << kept.err;
  EXPECT_EQ(kept.out, "7\n");

  const ScriptRun endless = run("scene 0\nget Probe.score\n" + atBound + "x\nget Probe.score\n");
  EXPECT_EQ(endless.status, 2);
  EXPECT_EQ(endless.out, "7\n") << "the lines before it ran, none after";
  EXPECT_NE(endless.err.find("line 3: too large"), std::string::npos) << endless.err;

  const ScriptRun device = command({"/dev/zero"});
  EXPECT_EQ(device.status, 2);
  EXPECT_NE(device.err.find("line 1: too large"), std::string::npos) << device.err;
}

TEST_F(ScriptRunnerTest, GetPrintsEveryKindOfValue) {
  // Each path is read in a new scene before any frame has run. A list prints in brackets, a label
  // reference prints the label's text, a reference to a Mover prints its object's name, and an
  // asset prints its path. Objects can be reached by behaviour, by @Name or by #Tag, with [n] for
  // a later match, and a name with a space needs quotes.
  const PathCase cases[] = {
      {"Probe.score", "7"},
      {"Probe.speed", "352.8"},
      {"Probe.armed", "true"},
      {"Probe.title", "Tower of Babel"},
      {"Probe.offset", "1.6 4.6"},
      {"Probe.home", "0.2 0.2 1"},
      {"Probe.drift", "0"},
      {"Probe.limit", "inf"},
      {"Probe.secret", "42"},
      {"Probe.doubled", "14"},
      {"Probe.level", "1"},
      {"Probe.target", "Walker"},
      {"Probe.scoreLabel", "Score: 0"},
      {"Probe.partner", "Walker"},
      {"Probe.spawned", "[]"},
      {"Probe.spawned.count", "0"},
      {"Probe.rows", "[[Walker, Sleeper], []]"},
      {"Probe.rows.count", "2"},
      {"Probe.rows[0]", "[Walker, Sleeper]"},
      {"Probe.rows[0][1]", "Sleeper"},
      {"Probe.rows[1].count", "0"},
      {"Probe.rows[0][1].active", "false"},
      {"Probe.definition", "Towers/basic"},
      {"Probe.definition.damage", "3"},
      {"Probe.definition.range", "2.5"},
      {"Probe", "Controller"},
      {"Probe.name", "Controller"},
      {"Probe.tag", "GameController"},
      {"Probe.active", "true"},
      {"Probe.up", "0 1 0"},
      {"Probe.target.Mover.velocity", "1 0 0"},
      {"Probe.partner.velocity", "1 0 0"},
      {"Probe.partner.x", "1.5"},
      {"Probe.scoreLabel.fontSize", "32"},
      {"@Walker.position", "1.5 -2 0"},
      {"@Walker.x", "1.5"},
      {"@Walker.y", "-2"},
      {"@Walker.z", "0"},
      {"@Walker.scale", "1 1 1"},
      {"@Walker.rotation", "0 0 90"},
      {"#Enemy", "Walker"},
      {"#Enemy[1]", "Sleeper"},
      {"#Enemy[1].active", "false"},
      {"Mover[1]", "Sleeper"},
      {"@Score.Label", "Score: 0"},
      {"@Score.Label.text", "Score: 0"},
      {"@Banner.Label", "Wave\\n3"},
      {"@Icon.Image.fillAmount", "1"},
      {"@Icon.Image.sprite", "Sprites/icon"},
      {"@Icon.Image.width", "64"},
      {"@Icon.Image.height", "32"},
      {"@Speaker.AudioSource.clip", "Sounds/beep"},
      {"@Speaker.AudioSource.volume", "1"},
      {"@Speaker.AudioSource.pitch", "1"},
      {"@Speaker.AudioSource.priority", "64"},
      {"@Speaker.AudioSource.group", "none"},
      {"@Speaker.AudioSource.plays", "0"},
      {"Camera.orthographicSize", "5"},
      {"Camera.orthographic", "true"},
      {"Camera.aspect", "1.7777778"},
      {"\"@Main Camera.z\"", "-10"},
      {"@PlayButton.Button.handlers", "0"},
  };
  for (const PathCase& c : cases) {
    EXPECT_EQ(getInScene(c.path), std::string(c.printed) + "\n") << c.path;
  }
}

// line runs first, then path is read back. The two often differ, so that a change is seen where it
// takes effect: renaming the walker is read through Probe.target.
struct SetCase {
  const char* line;
  const char* path;
  const char* printed;
};

TEST_F(ScriptRunnerTest, SetAssignsFieldsAndObjectSegments) {
  // Some cases show conversions. A fill amount of 2 is held at 1. Setting the walker's x to 2.5
  // leaves y and z alone, giving 2.5 -2 0. An object given to a component field becomes that
  // object's component, and a component given to an object field becomes its owner, so
  // Probe.scoreLabel gives Score. Two spaces stay as they are in a text, while a tab separates the
  // numbers of a vector.
  const SetCase cases[] = {
      {"set Probe.score -2", "Probe.score", "-2"},
      {"set Probe.speed 0.1", "Probe.speed", "0.1"},
      {"set Probe.speed 3", "Probe.speed", "3"},
      {"set Probe.armed false", "Probe.armed", "false"},
      {"set Probe.title \"two  words\"", "Probe.title", "two  words"},
      {"set Probe.offset \"3 -4.5\"", "Probe.offset", "3 -4.5"},
      {"set Probe.home \"1\t2 3\"", "Probe.home", "1 2 3"},
      {"set Probe.secret 5", "Probe.secret", "5"},
      {"set Probe.level 4", "Probe.level", "4"},
      {"set Probe.target @Sleeper", "Probe.target", "Sleeper"},
      {"set Probe.target #Enemy[1]", "Probe.target", "Sleeper"},
      {"set Probe.target Probe.scoreLabel", "Probe.target", "Score"},
      {"set Probe.target Camera", "Probe.target", "Main Camera"},
      {"set Probe.target none", "Probe.target", "none"},
      {"set Probe.partner @Sleeper", "Probe.partner", "Sleeper"},
      {"set Probe.scoreLabel @Banner", "Probe.scoreLabel", "Wave\\n3"},
      {"set Probe.definition Towers/strong", "Probe.definition.damage", "9"},
      {"set Probe.definition none", "Probe.definition", "none"},
      {"set Probe.rows[0][0] @Score", "Probe.rows", "[[Score, Sleeper], []]"},
      {"set @Walker.x 2.5", "@Walker.position", "2.5 -2 0"},
      {"set @Walker.y 7", "@Walker.position", "1.5 7 0"},
      {"set @Walker.z -1", "@Walker.position", "1.5 -2 -1"},
      {"set @Walker.position \"1 2 3\"", "@Walker.position", "1 2 3"},
      {"set @Walker.scale \"2 2 1\"", "@Walker.scale", "2 2 1"},
      {"set @Walker.rotation \"0 0 180\"", "@Walker.rotation", "0 0 180"},
      {"set @Walker.name Runner", "Probe.target", "Runner"},
      {"set @Walker.tag Boss", "#Boss", "Walker"},
      {"set @Walker.active false", "#Enemy[0].active", "false"},
      {"set @Sleeper.active true", "Mover[1].active", "true"},
      {"set @Icon.Image.fillAmount 0.25", "@Icon.Image.fillAmount", "0.25"},
      {"set @Icon.Image.fillAmount 2", "@Icon.Image.fillAmount", "1"},
      {"set @Speaker.AudioSource.volume 0.5", "@Speaker.AudioSource.volume", "0.5"},
      {"set @Speaker.AudioSource.clip none", "@Speaker.AudioSource.clip", "none"},
      {"set @Score.Label.text \"Score: 9\"", "Probe.scoreLabel", "Score: 9"},
      {"set Camera.orthographicSize 7.5", "Camera.orthographicSize", "7.5"},
  };
  for (const SetCase& c : cases) {
    // The value is read in the same run with no frame in between, so an assignment has to take
    // effect at once.
    EXPECT_EQ(getInScene(c.path, std::string(c.line) + "\n"), std::string(c.printed) + "\n")
        << c.line;
  }
}

TEST_F(ScriptRunnerTest, SetRejectsValuesOfTheWrongKind) {
  // The cases cover text that does not fit the field's type, references to the wrong type or to
  // nothing, and targets that cannot be assigned, such as a list, a whole object or a read-only
  // value. A 1.5 for an integer field is refused and not cut down to 1.
  const ErrorCase cases[] = {
      {"set Probe.score abc", "'Probe.score' takes an integer, got 'abc'"},
      {"set Probe.score 1.5", "'Probe.score' takes an integer, got '1.5'"},
      {"set Probe.speed fast", "'Probe.speed' takes a number, got 'fast'"},
      {"set Probe.armed yes", "'Probe.armed' takes true or false, got 'yes'"},
      {"set Probe.offset \"1 2 3\"", "'Probe.offset' takes two numbers (\"X Y\"), got '1 2 3'"},
      {"set Probe.home 1", "'Probe.home' takes three numbers (\"X Y Z\"), got '1'"},
      {"set @Walker.x left", "'@Walker.x' takes a number, got 'left'"},
      {"set Probe.level high", "'Probe.level' takes an integer, got 'high'"},
      {"set Probe.partner @Score",
       "'Probe.partner' takes an object with a Mover, and object 'Score' has none"},
      {"set Probe.definition Sprites/icon",
       "'Probe.definition' takes a TestDefinition, and asset 'Sprites/icon' is a Sprite"},
      {"set Probe.definition Towers/missing", "there is no asset 'Towers/missing'"},
      {"set Probe.doubled 3", "'Probe.doubled' is read-only"},
      {"set Probe.definition.damage 9", "'Probe.definition.damage' is read-only"},
      {"set @Walker.up \"0 1 0\"", "'@Walker.up' is read-only"},
      {"set Probe.spawned @Walker", "'Probe.spawned' is a list: set its entries"},
      {"set @Walker 3", "'@Walker' is an object, not a value: set one of its fields"},
      {"set Probe.target @Nobody",
       "path '@Nobody' does not resolve: no live object named 'Nobody'"},
      {"set Probe.target Probe.score", "selector 'Probe.score' does not end on an object"},
  };
  expectErrors(cases);
}

TEST_F(ScriptRunnerTest, CommandsThatCannotRunStopTheScriptWithTheirLine) {
  // An index is checked against what is there: two live objects are tagged Enemy, so #Enemy[2] is
  // the first one out of range. The arguments of call keep their type, so neither 1.5 nor the
  // quoted "1" passes for an integer, and a bare hello is no text. Screen cut-outs add up across
  // the width: 60 on the left and 40 on the right use up all 100 pixels.
  const ErrorCase cases[] = {
      {"bogus 1", "unknown command 'bogus'"},
      {"get", "usage: get PATH (got 0 arguments)"},
      {"frame 1 2 3", "usage: frame [DT [N]] (got 3 arguments)"},
      {"get Probe.gld", "path 'Probe.gld' does not resolve: no field or segment 'gld' on Probe"},
      {"get Nothing.x", "path 'Nothing.x' does not resolve: no live object carrying 'Nothing'"},
      {"get @Grunt", "path '@Grunt' does not resolve: no live object named 'Grunt'"},
      {"get #Enemy[2]",
       "path '#Enemy[2]' does not resolve: index 2 is out of range: 2 live objects tagged "
       "'Enemy'"},
      {"get Probe.rows[2]",
       "path 'Probe.rows[2]' does not resolve: index 2 is out of range: 'Probe.rows' has 2 "
       "entries"},
      {"get Probe.rows[0][2]",
       "path 'Probe.rows[0][2]' does not resolve: index 2 is out of range: 'Probe.rows[0]' has 2 "
       "entries"},
      {"get Camera[1]",
       "path 'Camera[1]' does not resolve: index 1 is out of range: 1 live object carrying "
       "'Camera'"},
      {"get Probe.spawned[0]",
       "path 'Probe.spawned[0]' does not resolve: index 0 is out of range: 'Probe.spawned' has "
       "0 entries"},
      {"get Probe.score.x", "path 'Probe.score.x' does not resolve: 'Probe.score' has no segment "
                            "'x'"},
      {"get Probe.score[0]", "path 'Probe.score[0]' does not resolve: 'Probe.score' is not a list"},
      {"get @Walker.speed",
       "path '@Walker.speed' does not resolve: no segment or component 'speed' on object "
       "'Walker'"},
      {"get Probe.definition.cost",
       "path 'Probe.definition.cost' does not resolve: no field 'cost' on asset 'Towers/basic'"},
      {"get Probe.", "path 'Probe.' is malformed: an empty segment"},
      {"get Probe.rows[x]", "path 'Probe.rows[x]' is malformed: an index is written [digits]"},
      {"get \"unterminated", "unterminated quote starting at column 5"},
      {"get \"a\"b", "unexpected text after the closing quote at column 7"},
      {"scene 9", "there is no scene 9"},
      {"scene one", "a scene is given by its number, got 'one'"},
      {"seed -1", "a seed is an unsigned 64-bit decimal number, got '-1'"},
      {"frame soon", "a frame time is a number of seconds, at least 0, got 'soon'"},
      {"frame 0.1 -1", "a frame count is a whole number, at least 0, got '-1'"},
      {"tap none", "tap needs an object, not none"},
      {"click Probe.rows[1]", "selector 'Probe.rows[1]' does not end on an object"},
      {"tap @Nobody", "path '@Nobody' does not resolve: no live object named 'Nobody'"},
      {"click @Walker", "object 'Walker' has no Button"},
      {"call Probe", "call takes PATH.OP, got 'Probe'"},
      {"call Probe.nothing", "no operation 'nothing' on Probe"},
      {"call @Walker.add 1", "'@Walker' is not a behaviour"},
      {"call Probe.add", "operation 'Probe.add' takes an integer, got no argument"},
      {"call Probe.add 1.5", "operation 'Probe.add' takes an integer, got the float 1.5"},
      {"call Probe.add \"1\"", "operation 'Probe.add' takes an integer, got the text '1'"},
      {"call Probe.reset 3", "operation 'Probe.reset' takes no argument, got the integer 3"},
      {"call Probe.rename hello", "operation 'Probe.rename' takes a quoted text, got 'hello'"},
      {"call Probe.follow 3", "operation 'Probe.follow' takes an object, got the integer 3"},
      {"call Probe.follow @Nobody",
       "path '@Nobody' does not resolve: no live object named 'Nobody'"},
      {"call Probe.boost 1e5x", "'1e5x' is not an integer or a float"},
      {"count #Enemy[0]", "count takes a bare #Tag, @Name or behaviour name, not '#Enemy[0]'"},
      {"store get text k", "usage: store get int|float KEY, or store set int|float KEY VALUE"},
      {"store set int k", "usage: store get int|float KEY, or store set int|float KEY VALUE"},
      {"store set int k 2.5", "store set int takes a 32-bit integer, got '2.5'"},
      {"pointer sideways 1 2",
       "usage: pointer down X Y, pointer move X Y, pointer up, or pointer cancel"},
      {"zoom sideways", "usage: zoom in|out"},
      {"screen 100 100 9", "screen takes pixels per point from 0.25 to 8, got '9'"},
      {"pointer down 1 y", "pointer down takes two numbers (screen pixels), got '1 y'"},
      {"pointer-over-ui maybe", "usage: pointer-over-ui on|off"},
      {"screen 0 10", "screen takes a width and a height in pixels, both above 0, got '0 10'"},
      {"screen 100 100 1 10 0",
       "screen takes the pixels its cut-outs take at all four edges: LEFT TOP RIGHT BOTTOM"},
      {"screen 100 100 1 10 0 -1 0", "screen takes cut-outs of 0 pixels or more, got '-1'"},
      {"screen 100 100 1 60 0 40 0", "screen's cut-outs leave nothing of a 100 x 100 screen"},
      {"ads now", "usage: ads, or ads complete"},
      {"purchases refuse", "usage: purchases, or purchases refuse-next"},
      {"purchases refuse-next 2", "usage: purchases, or purchases refuse-next (got 2 arguments)"},
      {"timescale 2", "usage: timescale (got 1 argument)"},
      {"until Probe.score ~ 3", "until compares with ==, !=, <, <=, > or >=, got '~'"},
      {"until Probe.score < many", "'<' compares numbers, and 'many' is not one"},
      {"until Probe.title >= 3", "'>=' compares numbers, and 'Probe.title' is 'Tower of Babel'"},
      {"until Probe.score == 8 0", "until Probe.score == 8: still false after 0 frames"},
      {"until Probe.score == 8 5",
       "until Probe.score == 8: still false after 5 frames (last value '7')"},
      {"until Probe.title == Babel 3 0.5",
       "until Probe.title == Babel: still false after 3 frames (last value 'Tower of Babel')"},
  };
  // The until cases also settle how a wait that runs out is reported. A limit of 0 frames leaves
  // no value to show, while a limit of 5 adds the last value seen, 7.
  expectErrors(cases);
}

TEST_F(ScriptRunnerTest, ExpectReportsAMismatchAndGoesOn) {
  // 352.80 matches 352.8, so a number does not have to be spelt as it prints, but the extra space
  // in "Walker " is a mismatch. The label is expected in its printed form, with \n written out.
  // The get on the last line still prints 7, which shows that two failures did not stop the
  // script.
  const ScriptRun r = run("scene 0\n"
                          "expect Probe.score 7\n"
                          "expect Probe.score 8\n"
                          "expect Probe.speed 352.80\n"
                          "expect Probe.title \"Tower of Babel\"\n"
                          "expect Probe.target \"Walker \"\n"
                          "expect @Banner.Label \"Wave\\n3\"\n"
                          "get Probe.score\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "7\n");
  EXPECT_EQ(r.err, "line 3: Probe.score: expected 8, got 7\n"
                   "line 6: Probe.target: expected Walker , got Walker\n");
}

TEST_F(ScriptRunnerTest, ExitStatusSaysWhetherEveryExpectationHeld) {
  // An empty script succeeds, since nothing in it failed.
  EXPECT_EQ(run("").status, 0);
  EXPECT_EQ(run("scene 0\nexpect Probe.score 7\n").status, 0);
  EXPECT_EQ(run("scene 0\nexpect Probe.score 1\n").status, 1);
  // A failed expectation does not hide a later error.
  EXPECT_EQ(run("scene 0\nexpect Probe.score 1\nget Probe.nothing\n").status, 2);
  // A path that does not resolve is an error, 2, even inside expect, and not a mismatch, 1.
  EXPECT_EQ(run("scene 0\nexpect Probe.nothing 1\n").status, 2);
}

TEST_F(ScriptRunnerTest, FramesRunTheWorldWithTheGivenTime) {
  // A bare frame lasts 1/60 s, "frame 0.5 3" runs three frames of 0.5 s each, and a count of 0
  // runs none, so the counter still reads 4 at the end.
  const ScriptRun r = run("scene 0\n"
                          "frame\n"
                          "get Probe.frames\n"
                          "get @Walker.x\n"
                          "frame 0.5 3\n"
                          "get Probe.frames\n"
                          "get @Walker.x\n"
                          "frame 1 0\n"
                          "get Probe.frames\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const float afterOne = 1.5f + 1.0f / 60.0f;
  // Added one step at a time, as the mover does it: in float, adding 1.5 at once could round to
  // another number and print differently. The result is about 3.0167.
  const float afterFour = ((afterOne + 0.5f) + 0.5f) + 0.5f;
  EXPECT_EQ(r.out, "1\n" + formatShortestFloat(afterOne) + "\n4\n" +
                       formatShortestFloat(afterFour) + "\n4\n");
}

TEST_F(ScriptRunnerTest, UntilPrintsTheFramesItTookForTheConditionToHold) {
  // until runs a frame before its first check, so a title that matches from the beginning still
  // gives 1. The walker gains 0.5 a frame from 1.5: after one frame it is at 2, which meets <= 2,
  // and after three it is at 3, past 2.9. Probe.frames != 1 takes 2 frames, because the first one
  // makes the counter 1.
  const PathCase cases[] = {
      {"until Probe.frames == 10", "10"},     {"until Probe.frames >= 3 5", "3"},
      {"until @Walker.x > 2.9 100 0.5", "3"}, {"until @Walker.x <= 2 10 0.5", "1"},
      {"until Probe.title != Babel", "1"},    {"until Probe.title == \"Tower of Babel\" 1", "1"},
      {"until Probe.frames != 1", "2"},       {"until Probe.frames < 2", "1"},
  };
  for (const PathCase& c : cases) {
    const ScriptRun r = run(std::string("scene 0\n") + c.path + "\n");
    EXPECT_EQ(r.status, 0) << c.path << ": " << r.err;
    EXPECT_EQ(r.out, std::string(c.printed) + "\n") << c.path;
  }
}

TEST_F(ScriptRunnerTest, UntilFollowsWhatItsPathNamesAsObjectsGoAndReferencesChange) {
  // The path is looked up again after each frame; holding on to the first object found would miss
  // both changes. Frames last 1/60 s here: two make about 0.033 s and three make 0.05, so a delay
  // of 0.04 s runs out in the third.
  const PathCase cases[] = {
      // The walker goes at the end of frame 3; from then on the first enemy is the sleeper.
      {"call Probe.destroyTargetAfter 0.04\nuntil #Enemy[0].x == 0 10", "3"},
      {"call Probe.followInTwoFrames @Sleeper\nuntil Probe.target.name == Sleeper 10", "2"},
  };
  for (const PathCase& c : cases) {
    const ScriptRun r = run(std::string("scene 0\n") + c.path + "\n");
    EXPECT_EQ(r.status, 0) << c.path << ": " << r.err;
    EXPECT_EQ(r.out, std::string(c.printed) + "\n") << c.path;
  }
}

TEST_F(ScriptRunnerTest, UntilStopsWhenItsPathNoLongerResolves) {
  // The target is gone once frame 1 has run. The path then leads nowhere, which is an error and
  // not a false condition, so until stops there and names the frame instead of using up its limit.
  const ScriptRun r = run("scene 0\ncall Probe.destroyTarget\nuntil Probe.target.x > 5\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "line 3: path 'Probe.target.x' does not resolve: 'Probe.target' is none, so it "
                   "has no 'x' (after frame 1)\n");
}

TEST_F(ScriptRunnerTest, TapAndClickNeedAnObjectThatIsStillThere) {
  // The frame lets the destruction take effect, after which the reference reads as none. Clicking
  // none is an error, so a script cannot go on believing that it clicked something.
  const ScriptRun r = run("scene 0\ncall Probe.destroyTarget\nframe\nclick Probe.target\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "line 4: 'Probe.target' is none: there is nothing to click\n");
}

TEST_F(ScriptRunnerTest, CallRunsOperationsWithEachKindOfArgument) {
  // The numbers follow from the calls: 7 + 3 is 10, reset gives 0, and 352.8 + 1.5 + 2 is 356.3.
  // The # inside the quotes is part of the name and starts no comment. Following Probe.partner,
  // which is a component, makes the target that component's object, Walker.
  const ScriptRun r = run("scene 0\n"
                          "call Probe.add 3\n"
                          "get Probe.score\n"
                          "call Probe.reset\n"
                          "get Probe.score\n"
                          "call Probe.boost 1.5\n"
                          "call Probe.boost 2\n"
                          "get Probe.speed\n"
                          "call Probe.rename \"new # name\"\n"
                          "get Probe.title\n"
                          "call Probe.follow #Enemy[1]\n"
                          "get Probe.target\n"
                          "call Probe.follow none\n"
                          "get Probe.target\n"
                          "call Probe.follow Probe.partner\n"
                          "get Probe.target\n"
                          "call Probe.partner.reflect\n");
  EXPECT_EQ(r.out, "10\n0\n356.3\nnew # name\nSleeper\nnone\nWalker\n");
  // A component reference leads to its component's operations too.
  EXPECT_EQ(r.err, "line 17: no operation 'reflect' on Mover\n");
}

TEST_F(ScriptRunnerTest, CountAndSelectorsSeeLiveObjectsActiveOrNot) {
  // Walker and Sleeper are two enemies, and two grunts make four. The grunts come after them, so
  // #Enemy[3] is a Grunt. A name that nothing carries counts 0 and is no error. When the walker
  // has been destroyed, three are left, the row keeps its place as none, and a bare #Enemy now
  // means Sleeper.
  const ScriptRun r = run("scene 0\n"
                          "count #Enemy\n"
                          "count Mover\n"
                          "count @Walker\n"
                          "count Nothing\n"
                          "call Probe.spawn\n"
                          "call Probe.spawn\n"
                          "count #Enemy\n"
                          "count @Grunt\n"
                          "get Probe.spawned\n"
                          "get #Enemy[3]\n"
                          "call Probe.destroyTarget\n"
                          "frame\n"
                          "get Probe.target\n"
                          "get Probe.rows\n"
                          "count #Enemy\n"
                          "get #Enemy\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "2\n2\n1\n0\n4\n2\n[Grunt, Grunt]\nGrunt\nnone\n[[none, Sleeper], []]\n3\n"
                   "Sleeper\n");
}

TEST_F(ScriptRunnerTest, SceneReplacesTheObjectsAndRunsTheirLifeCycle) {
  // The first count runs before a scene is loaded and finds nothing. awake() runs during loading
  // and start() waits for the frame, as the logs on either side of it show. A log ends in a dot
  // and empties what it printed, so the one right after it is only the dot.
  const ScriptRun r = run("count Probe\n"
                          "scene 0\n"
                          "log\n"
                          "frame\n"
                          "log\n"
                          "log\n"
                          "scene 1\n"
                          "count Probe\n"
                          "get Mover\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "0\nProbe awake\n.\nProbe start\n.\n.\n0\nLonely\n");
}

TEST_F(ScriptRunnerTest, TapRunsTapHandlersWithThePointerFlagItNames) {
  // tap sets the over-UI flag to false for its handlers and tap-ui sets it to true, whatever
  // pointer-over-ui said before; afterwards the flag goes back, so the two gets print true and
  // then false. The script runs no frame, yet "Probe start" comes before the first tap's line: a
  // behaviour has had its start() by the time it is tapped.
  const ScriptRun r = run("scene 0\n"
                          "pointer-over-ui on\n"
                          "tap @Controller\n"
                          "get Probe.overUi\n"
                          "pointer-over-ui off\n"
                          "tap-ui Probe\n"
                          "get Probe.overUi\n"
                          "tap #Enemy\n"
                          "tap #Enemy[1]\n"
                          "log\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // The inactive Sleeper takes no tap.
  EXPECT_EQ(r.out, "true\nfalse\nProbe awake\nProbe start\nProbe tapped, over ui false\n"
                   "Probe tapped, over ui true\nMover tapped Walker\n.\n");
}

TEST_F(ScriptRunnerTest, ClickRunsBoundCallsThenAddedHandlersUnlessInactive) {
  // The frame at the beginning runs start(), which adds the listener that handlers counts. The
  // click takes the score from 7 to 12, and the log shows the bound add before the listener.
  // Clicking the inactive button is no error: the score stays at 12 and the log is empty.
  const ScriptRun r = run("scene 0\n"
                          "frame\n"
                          "get @PlayButton.Button.handlers\n"
                          "log\n"
                          "click @PlayButton\n"
                          "get Probe.score\n"
                          "log\n"
                          "set @PlayButton.active false\n"
                          "click @PlayButton\n"
                          "get Probe.score\n"
                          "log\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "1\nProbe awake\nProbe start\n.\n12\nadd 5\nlistener\n.\n12\n.\n");
}

TEST_F(ScriptRunnerTest, PointerEventsReachTheNextFrame) {
  // A press waits for the next frame, so held is false before it and true after it. The move and
  // the release are then given together and handled in a single frame, which leaves held false and
  // x at 100.
  const ScriptRun r = run("scene 0\n"
                          "call Probe.spawn\n"
                          "pointer down 960 540\n"
                          "get Probe.held\n"
                          "frame\n"
                          "get Probe.held\n"
                          "pointer move 100 200\n"
                          "pointer up\n"
                          "frame\n"
                          "get Probe.held\n"
                          "get Probe.pointerX\n"
                          "log\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // The spawned grunt sits at the centre of the view, where the pointer went down; the
  // release is where the pointer last moved to.
  EXPECT_EQ(r.out, "false\ntrue\nfalse\n100\nProbe awake\nProbe start\nMover tapped Grunt\n.\n");
}

TEST_F(ScriptRunnerTest, ScreenTimescaleAndSeedReachTheWorld) {
  // A generator of the test's own, seeded alike, supplies the number to expect, so no drawn value
  // is written down here.
  Random expected(5);
  const std::int32_t firstDraw = expected.rangeInt(0, 1000000);
  // The roll between the two seed lines moves the generator on, so the last draw can equal the
  // first only because seed starts the sequence again. The camera's aspect follows the screen:
  // 1000 by 500 gives 2.
  const ScriptRun r = run("scene 0\n"
                          "get Camera.aspect\n"
                          "screen 1000 500\n"
                          "get Camera.aspect\n"
                          "timescale\n"
                          "call Probe.setTimeScale 0.5\n"
                          "timescale\n"
                          "seed 5\n"
                          "call Probe.roll\n"
                          "get Probe.score\n"
                          "call Probe.roll\n"
                          "seed 5\n"
                          "call Probe.roll\n"
                          "get Probe.score\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string draw = std::to_string(firstDraw);
  EXPECT_EQ(r.out, "1.7777778\n2\n1\n0.5\n" + draw + "\n" + draw + "\n");

  // A seed in the options must give the same draw as the seed command; this script has no seed
  // line.
  ScriptOptions seeded;
  seeded.seed = 5;
  EXPECT_EQ(run("scene 0\ncall Probe.roll\nget Probe.score\n", seeded).out, draw + "\n");
}

TEST_F(ScriptRunnerTest, FramesAtATimeScaleThatGivesNoNumberOfSecondsAreRefused) {
  struct Case {
    const char* scale;
    const char* frame;
    const char* message;
  };
  // The first three scales are refused for what they are. The last one is finite, but 10 s times
  // 3.4e38 is 3.4e39, more than the largest float of about 3.4028e38, so there the product is
  // refused. Inside until, the message also names the frame that was about to run.
  const Case cases[] = {
      {"inf", "frame",
       "the time scale is inf, and game time runs only at a time scale that is a number, at least "
       "0"},
      {"-1", "frame 0.1 3",
       "the time scale is -1, and game time runs only at a time scale that is a number, at least "
       "0"},
      {"nan", "until Probe.score == 9",
       "the time scale is nan, and game time runs only at a time scale that is a number, at least "
       "0 (before frame 1)"},
      {"3.4e38", "frame 10",
       "a frame of 10 s at time scale 3.4e+38 is more game time than a "
       "float holds"},
  };
  for (const Case& c : cases) {
    const ScriptRun r = run("scene 0\nset Probe.speed " + std::string(c.scale) +
                            "\ncall Probe.speedToTimeScale\n" + c.frame + "\nget Probe.score\n");
    EXPECT_EQ(r.status, 2) << c.scale;
    EXPECT_EQ(r.out, "") << c.scale;
    EXPECT_EQ(r.err, "line 4: " + std::string(c.message) + "\n") << c.scale;
  }
  // A huge but finite scale runs, and a frame far past what adding a period can reach ends.
  const ScriptRun huge = run("scene 0\nset Probe.speed 3.4e38\ncall Probe.speedToTimeScale\n"
                             "frame 0.1\nset Probe.speed 1\ncall Probe.speedToTimeScale\n"
                             "frame 1e20\nget Probe.score\n");
  EXPECT_EQ(huge.status, 0) << huge.err;
}

TEST_F(ScriptRunnerTest, AdsLinksAndSoundAreRecorded) {
  // The first showAd comes while the ad is still loading and leaves no line; after "ads complete"
  // the second one does. Each listing prints what was recorded since the one before and ends in a
  // dot, so a second listing in a row is only the dot. Plays counts both playSound calls.
  const ScriptRun r = run("scene 0\n"
                          "ads\n"
                          "call Probe.loadAd\n"
                          "call Probe.showAd\n"
                          "ads\n"
                          "ads complete\n"
                          "call Probe.showAd\n"
                          "ads\n"
                          "ads\n"
                          "links\n"
                          "call Probe.openLink \"https://example.com/a b\"\n"
                          "links\n"
                          "links\n"
                          "call Probe.playSound\n"
                          "call Probe.playSound\n"
                          "get @Speaker.AudioSource.plays\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, ".\n"
                   "initialise\ncreate rewarded unit-r\nload rewarded unit-r\n.\n"
                   "loaded rewarded unit-r\nshow rewarded unit-r\n.\n"
                   ".\n"
                   ".\n"
                   "https://example.com/a b\n.\n"
                   ".\n"
                   "2\n");
}

TEST_F(ScriptRunnerTest, RefuseNextRefusesAsManyComingPurchasesAsItWasGivenThenGrantsAgain) {
  // Refusals add up: two refuse-next lines refuse the first two of three purchases, and the third
  // is granted. The purchases listing between them does not use one up. Refused purchases are
  // listed along with the granted one. The first log clears away "Probe awake", so the last one
  // holds only the answers.
  const ScriptRun r = run("scene 0\n"
                          "log\n"
                          "purchases refuse-next\n"
                          "purchases\n"
                          "purchases refuse-next\n"
                          "call Probe.buy \"gems-100\"\n"
                          "call Probe.buy \"gems-500\"\n"
                          "call Probe.buy \"gems-100\"\n"
                          "purchases\n"
                          "log\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Probe awake\n.\n"
                   ".\n"
                   "gems-100\ngems-500\ngems-100\n.\n"
                   "refused gems-100\nrefused gems-500\ngranted gems-100\n.\n");
}

TEST_F(ScriptRunnerTest, StoreReadsAndWritesKeys) {
  // A key that was never written reads as 0 and is no error. The last line reads coins as a float
  // though it was stored as an int, and gets 0 and not -40.
  const ScriptRun r = run("store get int coins\n"
                          "store get float volume\n"
                          "store set int coins -40\n"
                          "store set float volume 0.75\n"
                          "store get int coins\n"
                          "store get float volume\n"
                          "store get float coins\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "0\n0\n-40\n0.75\n0\n");
}

// Gives each test the path of a folder on disk. SetUp only removes what is there, so a test that
// writes a file of its own has to create the folder first.
class ScriptStoreFileTest : public ScriptRunnerTest {
protected:
  void SetUp() override {
    // Each test has a folder of its own: the test runner may run them side by side.
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("script_store_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that was cut short may have left its folder behind, and an old progress.db would
    // change what this run reads.
    std::filesystem::remove_all(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
};

TEST_F(ScriptStoreFileTest, StoreFileKeepsProgressBetweenRunsAndMemoryDoesNot) {
  // The folder does not exist yet, so --store is expected to make it along with the file. The
  // second command is a run of its own and still finds 12. Without --store, each run starts with
  // an empty store in memory and reads 0.
  const std::string path = (folder_ / "progress.db").string();
  EXPECT_EQ(command({"--store", path}, "store set int coins 12\n").status, 0);
  EXPECT_EQ(command({"--store", path}, "store get int coins\n").out, "12\n");
  EXPECT_EQ(command({}, "store set int coins 12\n").status, 0);
  EXPECT_EQ(command({}, "store get int coins\n").out, "0\n");
}

TEST_F(ScriptStoreFileTest, CommandLineReadsTheScriptFromAFileOrStandardInput) {
  std::filesystem::create_directories(folder_);
  const std::string file = (folder_ / "roll.mw").string();
  std::ofstream(file) << "scene 0\ncall Probe.roll\nget Probe.score\nexpect Probe.score -1\n";
  // This is 2^64 - 1, the largest seed there is; reading it as a signed or shorter number would
  // refuse it or change the draw.
  Random expected(18446744073709551615u);
  const std::string draw = std::to_string(expected.rangeInt(0, 1000000)) + "\n";

  const ScriptRun fromFile = command({"--seed", "18446744073709551615", file});
  EXPECT_EQ(fromFile.status, 1);
  EXPECT_EQ(fromFile.out, draw);
  EXPECT_EQ(fromFile.err, "line 4: Probe.score: expected -1, got " + draw);

  const ScriptRun fromStdin = command({"--seed", "18446744073709551615", "-"}, "scene 0\n"
                                                                               "call Probe.roll\n"
                                                                               "get Probe.score\n");
  EXPECT_EQ(fromStdin.status, 0);
  EXPECT_EQ(fromStdin.out, draw);
}

TEST_F(ScriptStoreFileTest, HelpPrintsTheUsageAndARepeatedSeedCountsAsGivenLast) {
  // --help wins over the other arguments, even over a seed that is no number, and the script
  // waiting on standard input is not run.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"-h"}, {"--seed", "x", "--help"}}) {
    const ScriptRun help = command(args, "scene 0\nget Probe.score\n");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, scriptUsage());
    EXPECT_EQ(help.err, "");
  }
  EXPECT_EQ(scriptUsage().rfind("usage: mergewave script [--store PATH] [--seed N] [FILE]\n", 0),
            0u);

  const std::string roll = "scene 0\ncall Probe.roll\nget Probe.score\n";
  // The expected draw comes from seed 7 alone, so the run must not use the 3 or mix the two.
  Random last(7);
  const ScriptRun twice = command({"--seed", "3", "--seed", "7"}, roll);
  EXPECT_EQ(twice.status, 0) << twice.err;
  EXPECT_EQ(twice.out, std::to_string(last.rangeInt(0, 1000000)) + "\n");
}

TEST_F(ScriptStoreFileTest, BadCommandLinesFailWithOneLine) {
  std::filesystem::create_directories(folder_);
  const std::string folder = folder_.string();
  const std::string missing = (folder_ / "missing.mw").string();
  // Each pair holds the arguments and the whole error line without its line break. These messages
  // begin with the program's name, as the fault lies in the arguments or the file and not in a
  // line of the script. 18446744073709551616 is 2^64, one more than the largest seed.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--seed"}, "mergewave script: --seed needs a number N"},
      {{"--seed", "-3"},
       "mergewave script: --seed takes an unsigned 64-bit decimal number, got '-3'"},
      {{"--seed", "18446744073709551616"},
       "mergewave script: --seed takes an unsigned 64-bit "
       "decimal number, got '18446744073709551616'"},
      {{"--store"}, "mergewave script: --store needs a PATH"},
      {{"--fast"},
       "mergewave script: unknown option '--fast' (usage: mergewave script [--store "
       "PATH] [--seed N] [FILE])"},
      {{"a.mw", "b.mw"},
       "mergewave script: only one script FILE may be given, got 'a.mw' and "
       "'b.mw'"},
      {{missing}, "mergewave script: cannot read '" + missing + "': no such file"},
      {{folder}, "mergewave script: cannot read '" + folder + "': it is a folder"},
      // Opens, and fails at the first read.
      {{"/proc/self/mem"}, "mergewave script: the script could not be read to its end"},
  };
  for (const auto& [args, message] : cases) {
    // A script that would print 7 waits on standard input, so the empty output shows that the
    // command does not turn to it when its arguments or FILE fail.
    const ScriptRun r = command(args, "scene 0\nget Probe.score\n");
    EXPECT_EQ(r.status, 2) << message;
    EXPECT_EQ(r.out, "") << message;
    EXPECT_EQ(r.err, message + "\n");
  }
}

// words holds the expected words with their quotes removed and escapes resolved; a comment leaves
// none.
struct SplitCase {
  const char* line;
  std::vector<std::string> words;
};

TEST(ScriptLexerTest, SplitsWordsQuotesAndComments) {
  // A # at the start of a word can open a comment or a tag selector, depending on whether the
  // command takes a selector there. count #Enemy keeps its tag, while the last word of "expect
  // #Enemy #Enemy" stands where a value goes and is dropped as a comment. Inside a word, as in
  // a#b, or inside quotes, # is plain text. Escaped quotes and backslashes are resolved, but \n
  // stays as written, which is how get prints a line break.
  const SplitCase cases[] = {
      {"", {}},
      {" \t ", {}},
      {"# a whole comment", {}},
      {"#no space after the mark", {}},
      {"get Probe.score   # trailing", {"get", "Probe.score"}},
      {"get\tProbe.score\t", {"get", "Probe.score"}},
      {"count #Enemy # the rest", {"count", "#Enemy"}},
      {"set #Enemy[1].name #Boss", {"set", "#Enemy[1].name", "#Boss"}},
      {"frame 1 #no-space comment", {"frame", "1"}},
      {"expect #Enemy #Enemy", {"expect", "#Enemy"}},
      {"get a#b", {"get", "a#b"}},
      {"call Probe.rename \"a \\\"b\\\" \\\\ c\"", {"call", "Probe.rename", "a \"b\" \\ c"}},
      {"set X \"# kept\" # dropped", {"set", "X", "# kept"}},
      {"set X \"\"", {"set", "X", ""}},
      {"set X \"keeps \\n as written\"", {"set", "X", "keeps \\n as written"}},
      {"frame # \"an unterminated quote in a comment", {"frame"}},
  };
  // Only the text of the words is compared here; the test after this one looks at the quoted flag.
  for (const SplitCase& c : cases) {
    const ScriptLine split = splitScriptLine(c.line, &ScriptSession::takesSelectorNext);
    EXPECT_EQ(split.error, "") << c.line;
    std::vector<std::string> words;
    for (const ScriptWord& w : split.words) {
      words.push_back(w.text);
    }
    EXPECT_EQ(words, c.words) << c.line;
  }
}

TEST(ScriptLexerTest, MarksQuotedWordsAndReportsBrokenQuotes) {
  // The text of both words is 5, so the flag alone tells them apart. call needs it: the quoted one
  // is a text and the other an integer.
  const ScriptLine split = splitScriptLine("call P.op \"5\" 5", &ScriptSession::takesSelectorNext);
  ASSERT_EQ(split.words.size(), 4u);
  EXPECT_TRUE(split.words[2].quoted);
  EXPECT_FALSE(split.words[3].quoted);
  // Columns count from 1, so after "get " the quote is at 5. In the next case the backslash makes
  // the second quote part of the text, and the first is never closed. In the last one, 7 is the
  // column of the closing quote itself.
  EXPECT_EQ(splitScriptLine("get \"open", {}).error, "unterminated quote starting at column 5");
  EXPECT_EQ(splitScriptLine("get \"a\\\"", {}).error, "unterminated quote starting at column 5");
  EXPECT_EQ(splitScriptLine("get \"a\"b", {}).error,
            "unexpected text after the closing quote at column 7");
}

TEST_F(ScriptRunnerTest, CommentsBlankLinesAndLineEndingsAreSkippedButCounted) {
  const ScriptRun r = run("# set up\n"
                          "\n"
                          "scene 0   # the test scene\r\n"
                          "\t\n"
                          "get Probe.score # seven\n"
                          "count #Enemy\n"
                          "get Probe.gold\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "7\n2\n");
  EXPECT_EQ(r.err, "line 7: path 'Probe.gold' does not resolve: no field or segment 'gold' on "
                   "Probe\n");
}

// Keeps what had been flushed, as a reader at the other end of a pipe would see it.
class FlushRecorder final : public std::stringbuf {
public:
  const std::string& flushed() const { return flushed_; }

protected:
  int sync() override {
    // A flush of the stream ends up here. Text written but not flushed is in str() and not yet in
    // flushed_, and that difference is what the test looks for.
    flushed_ = str();
    return 0;
  }

private:
  std::string flushed_;
};

// Hands out one line per read, noting what had been flushed when each line was asked for.
class LineByLineInput final : public std::streambuf {
public:
  // Keeps a reference to out, so the recorder has to outlive this buffer.
  LineByLineInput(std::vector<std::string> lines, const FlushRecorder& out)
      : lines_(std::move(lines)), out_(out) {}

  // One entry for each time the reader asked for more, in order.
  std::vector<std::string> flushedWhenAsked;

protected:
  int_type underflow() override {
    // Asking for more at the end of the input is noted too, so four lines give five entries and
    // the output of the last line is checked as well.
    if (next_ == lines_.size()) {
      flushedWhenAsked.push_back(out_.flushed());
      return traits_type::eof();
    }
    flushedWhenAsked.push_back(out_.flushed());
    // The text is kept in a member because setg stores pointers into it. They hold until the next
    // underflow, which comes when the reader has used up this line. The line break is put back so
    // that reading the line ends without asking for more.
    current_ = lines_[next_++] + "\n";
    setg(current_.data(), current_.data(), current_.data() + current_.size());
    // The conversion keeps a character with its high bit set from being taken for the end of the
    // input.
    return traits_type::to_int_type(current_[0]);
  }

private:
  std::vector<std::string> lines_;
  const FlushRecorder& out_;
  std::size_t next_ = 0;
  std::string current_;
};

TEST_F(ScriptRunnerTest, AnswersEachLineBeforeReadingTheNext) {
  // The recorder is made before the input buffer that refers to it, and both outlive the streams
  // built on them.
  FlushRecorder outBuffer;
  std::ostream out(&outBuffer);
  LineByLineInput inBuffer({"scene 0", "get Probe.score", "count #Enemy", "log"}, outBuffer);
  std::istream in(&inBuffer);
  std::ostringstream err;
  EXPECT_EQ(runScript(in, out, err, scenes_, registerTestAssets, {}), 0);
  // scene 0 prints nothing, so the first two entries are empty. The 7 is already flushed when the
  // third line is asked for, and the 2 when the fourth is. The last entry, taken at the end of the
  // input, has the log. If the runner flushed only at the end, a program that waits for each
  // answer before sending its next line would wait for good.
  EXPECT_EQ(inBuffer.flushedWhenAsked,
            (std::vector<std::string>{"", "", "7\n", "7\n2\n", "7\n2\nProbe awake\n.\n"}));
}

} // namespace
} // namespace mw
