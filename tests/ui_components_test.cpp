/*
 * Drives Button and Image in a headless world and checks what they leave behind. Target turns an
 * operation into one log line, so a test binds calls to it by component and operation name, clicks
 * the button, and compares the drained log with the lines it expects in order. Draining empties
 * the log, so a comparison covers what happened since the drain before it. The Image tests need no
 * log: they set a value and read it back from the component, through reflection, or from an
 * instantiated copy.
 */
#include "engine/reflection.h"
#include "engine/sprite.h"
#include "engine/ui_components.h"
#include "engine/world.h"
#include "fixture.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mw {
namespace {

using Lines = std::vector<std::string>;

// A click target: every operation writes "<operation> <object name>[ argument]" to the log.
class Target final : public ComponentOf<Target> {
public:
  static constexpr std::string_view kTypeName = "Target";
  // Button::bind reaches these operations by the component name and the operation name, both plain
  // strings. The lambdas hold this, so they are good for as long as the component lives.
  void reflect(Reflection& r) override {
    r.operation(
        "Open", [this] { note("Open"); }, kPublic);
    r.operationInt(
        "Add", [this](const std::int32_t n) { note("Add " + std::to_string(n)); }, kPublic);
    r.operationObject(
        "Pick", [this](const ObjectRef o) { note("Pick " + (o ? o->name() : "none")); }, kPublic);
  }

private:
  // The object's name is read when the operation runs, not when it is bound. The copy test depends
  // on this: its copy is renamed after instantiation and logs as "Copy".
  void note(const std::string& what) const {
    world().log().write(what + " " + gameObject().name());
  }
};

class ButtonTest : public ::testing::Test {
protected:
  World& world() { return fx.world(); }
  Lines journal() { return world().log().drain(); }

  ObjectRef target(std::string name, const ObjectRef parent = {}) {
    const ObjectRef o = world().create(std::move(name), parent);
    o->addComponent<Target>();
    return o;
  }
  // The handler holds the fixture's this and looks the world up when it runs, so it must not
  // outlive the test.
  std::function<void()> listener(std::string line) {
    return [this, line = std::move(line)] { world().log().write(line); };
  }

  test::HeadlessFixture fx;
};

TEST_F(ButtonTest, ClickRunsSceneBoundCallsInOrderThenAddedHandlers) {
  const ObjectRef menu = target("Menu");
  Button& button = world().create("Play")->addComponent<Button>();
  // Adding and binding alternate here on purpose: if both went into one shared list, "first
  // handler" would come before "Open Menu".
  button.addListener(listener("first handler"));
  button.bind(menu, "Target", "Open");
  button.addListener(listener("second handler"));
  button.bind(menu, "Target", "Add", std::int32_t{3});
  button.click();
  EXPECT_EQ(journal(), (Lines{"Open Menu", "Add 3 Menu", "first handler", "second handler"}));
}

TEST_F(ButtonTest, RemoveAllListenersKeepsTheSceneBoundCalls) {
  const ObjectRef menu = target("Menu");
  Button& button = world().create("Play")->addComponent<Button>();
  button.bind(menu, "Target", "Open");
  button.addListener(listener("handler"));
  button.removeAllListeners();
  EXPECT_EQ(button.listenerCount(), 0u);
  button.addListener(listener("new handler"));
  button.click();
  EXPECT_EQ(journal(), (Lines{"Open Menu", "new handler"}));
}

TEST_F(ButtonTest, CallThatCannotRunIsSkippedAndTheRestStillRun) {
  const ObjectRef gone = target("Gone");
  const ObjectRef menu = target("Menu");
  Button& button = world().create("Play")->addComponent<Button>();
  // Four calls that fail for different reasons: a target destroyed before the click, an operation
  // Target does not have, a component the menu does not have, and a string given to an operation
  // that takes an int.
  button.bind(gone, "Target", "Open");
  button.bind(menu, "Target", "Missing");
  button.bind(menu, "Label", "Open");
  button.bind(menu, "Target", "Add", std::string("three"));
  button.bind(menu, "Target", "Open");
  button.addListener(listener("handler"));
  world().destroy(gone);
  fx.frames(1);
  button.click();
  EXPECT_EQ(journal(), (Lines{"Open Menu", "handler"}));
}

TEST_F(ButtonTest, InactiveButtonOrButtonUnderInactiveParentDoesNothing) {
  const ObjectRef menu = target("Menu");
  const ObjectRef panel = world().create("Panel");
  const ObjectRef play = world().create("Play", panel);
  Button& button = play->addComponent<Button>();
  button.bind(menu, "Target", "Open");
  button.addListener(listener("handler"));

  play->setActive(false);
  button.click();
  EXPECT_TRUE(journal().empty());

  // The button itself is active again and just its parent is off, so this click tests the state
  // inherited from above. Clicks made while inactive are dropped, not saved up: the last click
  // logs one pair of lines.
  play->setActive(true);
  panel->setActive(false);
  button.click();
  EXPECT_TRUE(journal().empty());

  panel->setActive(true);
  button.click();
  EXPECT_EQ(journal(), (Lines{"Open Menu", "handler"}));
}

TEST_F(ButtonTest, HandlerThatRebindsTheButtonTakesEffectFromTheNextClick) {
  const ObjectRef menu = target("Menu");
  Button& button = world().create("Play")->addComponent<Button>();
  button.bind(menu, "Target", "Open");
  // The handler removes itself and changes both lists while click() is running them, so click()
  // must not depend on the lists staying as they were when it began.
  button.addListener([&] {
    button.removeAllListeners();
    button.addListener(listener("replacement"));
    button.bind(menu, "Target", "Add", std::int32_t{1});
  });
  button.click();
  EXPECT_EQ(journal(), (Lines{"Open Menu"}));
  button.click();
  EXPECT_EQ(journal(), (Lines{"Open Menu", "Add 1 Menu", "replacement"}));
}

TEST_F(ButtonTest, CopiedButtonCallsIntoItsOwnCopyAndKeepsCallsLeavingTheTree) {
  const ObjectRef hud = target("Hud");
  const ObjectRef card = world().createTemplate("Card");
  card->addComponent<Target>();
  const ObjectRef face = world().create("Face", card);
  Button& original = face->addComponent<Button>();
  original.bind(card, "Target", "Open");
  // The target lies outside the copied tree but the argument lies inside it. In the copy the
  // target stays the hud while the argument becomes the copy, which gives "Pick Copy Hud".
  original.bind(hud, "Target", "Pick", card);
  original.addListener(listener("runtime handler"));

  const ObjectRef copy = world().instantiate(card, {});
  copy->setName("Copy");
  auto* copied = copy->transform().child(0)->getComponent<Button>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->listenerCount(), 0u);
  ASSERT_EQ(copied->boundCalls().size(), 2u);
  EXPECT_EQ(copied->boundCalls()[0].target, copy);
  EXPECT_EQ(copied->boundCalls()[1].target, hud);
  // The result is dropped: this empties the log so that the next comparison sees the click alone.
  journal();
  copied->click();
  EXPECT_EQ(journal(), (Lines{"Open Copy", "Pick Copy Hud"}));
}

// --- Images ---------------------------------------------------------------------------------

class ImageTest : public ::testing::Test {
protected:
  World& world() { return fx.world(); }
  test::HeadlessFixture fx;
};

struct FillCase {
  float requested;
  float kept;
};

class FillAmountTest : public ImageTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillAmountTest, FillAmountIsClampedToTheUnitRange) {
  const FillCase c = GetParam();
  Image& image = world().create("Bar")->addComponent<Image>();
  image.setFillAmount(c.requested);
  EXPECT_EQ(image.fillAmount(), c.kept);

  // Scenes and scripts set it by name and get the same clamping.
  Image& byName = world().create("Bar2")->addComponent<Image>();
  Reflection r;
  byName.reflect(r);
  const FieldInfo* field = r.findField("fillAmount");
  ASSERT_NE(field, nullptr);
  // std::get throws if the field is not a computed one. Setting reports success even when the
  // value is clamped: 1.5 is accepted and reads back as 1.
  const auto& computed = std::get<ComputedField>(field->target);
  ASSERT_TRUE(computed.set(ComputedValue{c.requested}));
  EXPECT_EQ(byName.fillAmount(), c.kept);
  EXPECT_EQ(std::get<float>(computed.get()), c.kept);
}

INSTANTIATE_TEST_SUITE_P(Fractions, FillAmountTest,
                         ::testing::Values(FillCase{-0.5f, 0}, FillCase{0, 0},
                                           FillCase{0.25f, 0.25f}, FillCase{1, 1},
                                           FillCase{1.5f, 1}, FillCase{1e9f, 1}));

TEST_F(ImageTest, FillAmountStartsFullAndIsCarriedToCopiesWithTheSprite) {
  const Sprite& sprite = world().resources().add(std::make_unique<Sprite>("UI/bar", 8, 8));
  const ObjectRef bar = world().createTemplate("Bar");
  Image& image = bar->addComponent<Image>();
  EXPECT_EQ(image.fillAmount(), 1.0f);
  image.setFillAmount(0.4f);
  image.sprite = &sprite;
  const ObjectRef copy = world().instantiate(bar, {});
  const Image* copied = copy->getComponent<Image>();
  EXPECT_EQ(copied->fillAmount(), 0.4f);
  // Compared by address: the copy shares the sprite resource and does not get one of its own.
  EXPECT_EQ(copied->sprite.get(), &sprite);
}

TEST_F(ImageTest, NativeSizeTakesTheSpritesPixelSize) {
  const Sprite& sprite = world().resources().add(std::make_unique<Sprite>("UI/heart", 64, 32));
  const ObjectRef icon = world().create("Icon");
  RectTransform& rect = icon->addComponent<RectTransform>();
  Image& image = icon->addComponent<Image>();
  image.sprite = &sprite;
  image.setNativeSize();
  EXPECT_EQ(rect.size, (Vec2{64, 32}));
  EXPECT_EQ(image.width(), 64);
  EXPECT_EQ(image.height(), 32);
}

TEST_F(ImageTest, NativeSizeWithoutASpriteLeavesTheSizeAlone) {
  const ObjectRef icon = world().create("Icon");
  RectTransform& rect = icon->addComponent<RectTransform>();
  // A size that is neither zero nor square, so that clearing it or swapping its sides would show.
  rect.size = {10, 20};
  Image& image = icon->addComponent<Image>();
  image.setNativeSize();
  EXPECT_EQ(rect.size, (Vec2{10, 20}));
}

} // namespace
} // namespace mw
