#include "engine/camera.h"
#include "engine/operation_call.h"
#include "engine/reflection.h"
#include "engine/render_components.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "fixture.h"
#include "game/camera/camera_controller.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace mw {
namespace {

// Two-decimal snapping plus float noise.
constexpr float kSnapTolerance = 0.0051f;

// A private float of the controller, read by name as scenes and scripts read it.
float privateFloat(Component& component, const std::string_view name) {
  // The float is reached through a pointer found in the reflected fields, so the value returned is
  // the one the component holds now. A missing or differently typed field is reported and read as
  // 0: the ASSERT macros need a void function, so the test carries on and may fail again on the
  // number.
  Reflection r;
  component.reflect(r);
  const FieldInfo* info = r.findField(name);
  if (info == nullptr || std::get_if<float*>(&info->target) == nullptr) {
    ADD_FAILURE() << "no float field " << name;
    return 0;
  }
  return *std::get<float*>(info->target);
}

Vec2 privateVec3XY(Component& component, const std::string_view name) {
  Reflection r;
  component.reflect(r);
  const FieldInfo* info = r.findField(name);
  if (info == nullptr || std::get_if<Vec3*>(&info->target) == nullptr) {
    ADD_FAILURE() << "no Vec3 field " << name;
    return {};
  }
  const Vec3 value = *std::get<Vec3*>(info->target);
  return {value.x, value.y};
}

// One click in a zoom sequence and what must hold after it. The clamps are the largest x and y the
// camera may reach, and their negatives are the opposite limits: clampX 1.6 allows x from -1.6 to
// 1.6.
struct ZoomStep {
  const char* button;
  float size;
  float clampX;
  float clampY;
};

class CameraControllerTest : public ::testing::Test {
protected:
  // The match camera: tagged as the main camera, at z -10, with the controller beside it.
  void load(const int screenWidth = 1920, const int screenHeight = 1080,
            const float widthOrHeight = 0, const Vec3 at = {0, 0, -10}) {
    // The screen is set before the scene is loaded, so the first frame already fits to it. The
    // size of 5 given to the camera below differs from the controller's 6.8 on purpose: a start-up
    // that left it alone would show.
    world().screen() = {screenWidth, screenHeight};
    fixture.load([this, widthOrHeight, at](World& w) {
      cameraObject = w.create("Main Camera");
      cameraObject->setTag("MainCamera");
      cameraObject->transform().setPosition(at);
      cameraObject->addComponent<Camera>().orthographicSize = 5;
      cameraObject->addComponent<CameraController>().WidthOrHeight = widthOrHeight;
    });
    fixture.frames(1);
  }
  World& world() { return fixture.world(); }
  Camera& camera() { return *cameraObject->getComponent<Camera>(); }
  CameraController& controller() { return *cameraObject->getComponent<CameraController>(); }
  Vec3 position() { return cameraObject->transform().position(); }
  float size() { return camera().orthographicSize; }
  float clampX() { return privateFloat(controller(), "clampX"); }
  float clampY() { return privateFloat(controller(), "clampY"); }

  // As a button bound in the scene calls it: by component type and operation name.
  void click(const std::string& operation) {
    ASSERT_TRUE(callOperation(cameraObject, {"CameraController", operation, {}})) << operation;
  }

  // In screen pixels, as the camera measures them; the input takes window pixels.
  void press(const Vec2 at) {
    world().input().queuePointer(Input::EventKind::Down, world().screen().toWindow(at));
    fixture.frames(1);
  }
  void moveTo(const Vec2 at) {
    world().input().queuePointer(Input::EventKind::Move, world().screen().toWindow(at));
    fixture.frames(1);
  }
  void release() {
    world().input().queuePointerUp();
    fixture.frames(1);
  }
  // From the top-right corner to the bottom-left one: the view goes as far right and up as
  // the drag rectangle lets it.
  Vec3 dragToTheUpperRightLimit() {
    press({1900, 1060});
    moveTo({20, 20});
    release();
    return position();
  }

  // Each step: the button, the size it leaves, then the drag rectangle as a far drag finds
  // it (the drag's frames also fit the size again).
  void expectZoomSteps(const std::vector<ZoomStep>& steps) {
    // The steps run on one camera, so their order matters: a click starts from the size and limits
    // that the step before it left behind.
    for (const ZoomStep& step : steps) {
      SCOPED_TRACE(step.button);
      click(step.button);
      EXPECT_NEAR(size(), step.size, 1e-5f);
      const Vec3 pinned = dragToTheUpperRightLimit();
      EXPECT_NEAR(size(), step.size, 1e-5f) << "the fit keeps the size";
      EXPECT_NEAR(pinned.x, step.clampX, 1e-5f);
      EXPECT_NEAR(pinned.y, step.clampY, 1e-5f);
    }
  }

  // Declared before cameraObject because members are destroyed in reverse order: the reference
  // goes first, then the world that holds the object.
  test::HeadlessFixture fixture;
  ObjectRef cameraObject;
};

TEST_F(CameraControllerTest, StartUpSetsTheSizeWhateverTheSceneGaveTheCamera) {
  load();
  EXPECT_FLOAT_EQ(size(), 6.8f);
  EXPECT_FLOAT_EQ(privateFloat(controller(), "initialSize"), 6.8f);
  EXPECT_FLOAT_EQ(privateFloat(controller(), "targetAspect"), 1920.0f / 1080.0f);
  EXPECT_EQ(position(), (Vec3{0, 0, -10})) << "no pointer, no movement";
}

// The name becomes part of the test's name, so it must be unique and hold only letters and digits.
// Of the default resolution only the ratio shows in the expected sizes.
struct FitCase {
  const char* name;
  int width;
  int height;
  Vec2 defaultResolution;
  float widthOrHeight;
  bool orthographic;
  float expectedSize;
};

// GoogleTest finds this overload by argument lookup and prints the case's name in failures instead
// of the struct's raw bytes.
void PrintTo(const FitCase& c, std::ostream* os) {
  *os << c.name;
}

class AspectFitTest : public CameraControllerTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(AspectFitTest, FitsTheSizeToTheScreenShapeEveryFrame) {
  const FitCase c = GetParam();
  world().screen() = {c.width, c.height};
  fixture.load([this, c](World& w) {
    cameraObject = w.create("Main Camera");
    cameraObject->setTag("MainCamera");
    auto& view = cameraObject->addComponent<Camera>();
    view.orthographic = c.orthographic;
    auto& fit = cameraObject->addComponent<CameraController>();
    fit.DefaultResolution = c.defaultResolution;
    fit.WidthOrHeight = c.widthOrHeight;
  });
  // More than one frame, to show that the fit starts from the controller's own base size and not
  // from its last result. On a 4:3 screen a compounding fit would give 9.07, then 12.09, then
  // 16.12.
  fixture.frames(3);
  EXPECT_NEAR(size(), c.expectedSize, 1e-4f);
}

constexpr Vec2 kDesign{1920, 1080};

INSTANTIATE_TEST_SUITE_P(
    Screens, AspectFitTest,
    ::testing::Values(FitCase{"DesignAspect", 1920, 1080, kDesign, 0, true, 6.8f},
                      FitCase{"FourThreeKeepsWidth", 1440, 1080, kDesign, 0, true, 9.066667f},
                      FitCase{"FourThreeKeepsHeight", 1440, 1080, kDesign, 1, true, 6.8f},
                      FitCase{"FourThreeHalfway", 1024, 768, kDesign, 0.5f, true, 7.933333f},
                      FitCase{"BlendAboveOneKeepsHeight", 1440, 1080, kDesign, 3, true, 6.8f},
                      FitCase{"BlendBelowZeroKeepsWidth", 1440, 1080, kDesign, -2, true, 9.066667f},
                      FitCase{"WideScreenKeepsWidth", 2400, 1080, kDesign, 0, true, 5.44f},
                      FitCase{"OtherDesignRatio", 1920, 1080, Vec2{1000, 500}, 0, true, 7.65f},
                      FitCase{"PerspectiveKeepsTheStartSize", 1440, 1080, kDesign, 0, false, 6.8f}),
    [](const ::testing::TestParamInfo<FitCase>& param) { return std::string(param.param.name); });

TEST_F(CameraControllerTest, ZoomButtonsStepTheSizeAndTheDragRectangleAtTheDesignAspect) {
  load();
  const std::vector<ZoomStep> steps = {
      {"ScaleUp", 5.8f, 1.6f, 4.6f},   {"ScaleUp", 4.8f, 2.6f, 5.6f},
      {"ScaleUp", 3.8f, 3.6f, 6.6f},   {"ScaleUp", 3.8f, 3.6f, 6.6f}, // 3.8 is not above 4
      {"ScaleDown", 4.8f, 2.6f, 5.6f}, {"ScaleDown", 5.8f, 1.6f, 4.6f},
      {"ScaleDown", 6.8f, 0.6f, 3.6f}, {"ScaleDown", 6.8f, 0.6f, 3.6f}, // back at the start
  };
  expectZoomSteps(steps);
  // Compared without tolerance, because ScaleDown acts while the size is below 6.8: a result a
  // hair under it would let one more click zoom out to about 7.8.
  EXPECT_EQ(size(), 6.8f) << "whole steps walk back to exactly the start size";
}

TEST_F(CameraControllerTest, KeepingTheHeightOnAFourThreeScreenZoomsAsOnTheDesignScreen) {
  load(1440, 1080, 1);
  ASSERT_NEAR(size(), 6.8f, 1e-6f);
  const std::vector<ZoomStep> steps = {
      {"ScaleUp", 5.8f, 1.6f, 4.6f},   {"ScaleUp", 4.8f, 2.6f, 5.6f},
      {"ScaleUp", 3.8f, 3.6f, 6.6f},   {"ScaleUp", 3.8f, 3.6f, 6.6f},
      {"ScaleDown", 4.8f, 2.6f, 5.6f}, {"ScaleDown", 5.8f, 1.6f, 4.6f},
      {"ScaleDown", 6.8f, 0.6f, 3.6f}, {"ScaleDown", 6.8f, 0.6f, 3.6f},
  };
  expectZoomSteps(steps);
}

TEST_F(CameraControllerTest, KeepingTheWidthOnAFourThreeScreenZoomsFromTheFittedSize) {
  load(1440, 1080, 0);
  const float fitted = 6.8f * (1920.0f / 1080.0f) / (4.0f / 3.0f);
  ASSERT_NEAR(size(), fitted, 1e-5f);
  ASSERT_NEAR(fitted, 9.0667f, 1e-4f);

  click("ScaleDown");
  EXPECT_NEAR(size(), fitted, 1e-5f) << "the fitted size is not below 6.8";
  EXPECT_NEAR(clampX(), 0.6f, 1e-6f);
  EXPECT_NEAR(clampY(), 3.6f, 1e-6f);

  // ScaleUp takes one unit off the fitted size, 9.0667 - 1 = 8.0667, and makes that the new base.
  // The next frame multiplies it by 4/3 again, which gives 10.7556, so here the view ends up
  // larger than before the click.
  click("ScaleUp");
  EXPECT_NEAR(size(), fitted - 1, 1e-5f) << "until the next frame fits it again";
  EXPECT_NEAR(privateFloat(controller(), "initialSize"), 8.0667f, 1e-4f);
  EXPECT_NEAR(clampX(), 1.6f, 1e-6f);
  EXPECT_NEAR(clampY(), 4.6f, 1e-6f);
  fixture.frames(1);
  EXPECT_NEAR(size(), 10.7556f, 1e-4f);
  fixture.frames(5);
  EXPECT_NEAR(size(), 10.7556f, 1e-4f) << "the fit does not compound";
}

// The buttons read the size the camera has at the moment of the click, whatever set it.
TEST_F(CameraControllerTest, TheZoomLimitsIncludeTheirBoundsAndReadTheCurrentSize) {
  load();
  // Written straight to the camera with no frame before the clicks, since a frame would fit the
  // size again and overwrite it.
  camera().orthographicSize = 5;
  click("ScaleUp");
  EXPECT_FLOAT_EQ(size(), 4);
  click("ScaleUp");
  EXPECT_FLOAT_EQ(size(), 4) << "4 is not above 4";
  EXPECT_FLOAT_EQ(privateFloat(controller(), "initialSize"), 4);

  camera().orthographicSize = 6.5f;
  click("ScaleDown");
  EXPECT_FLOAT_EQ(size(), 7.5f) << "6.5 is below 6.8, and the step is a whole unit";
  click("ScaleDown");
  EXPECT_FLOAT_EQ(size(), 7.5f);
  EXPECT_NEAR(clampX(), 0.6f, 1e-6f) << "one step in, one out";
  EXPECT_NEAR(clampY(), 3.6f, 1e-6f);
}

struct TapCase {
  Vec3 before;
  Vec3 after;
};

TEST_F(CameraControllerTest, ATapWithoutMovementOnlyLimitsAndSnapsThePosition) {
  const TapCase cases[] = {
      {{0.3f, -1.2f, -10}, {0.3f, -1.2f, -10}},
      {{2.345f, -5, -10}, {0.6f, -3.6f, -10}},
      {{-7, 9, -3}, {-0.6f, 3.6f, -3}},
      {{0.123456f, 1.23756f, -10}, {0.12f, 1.24f, -10}},
      // Exact halves go to the even hundredth.
      {{0.125f, -0.125f, -10}, {0.12f, -0.12f, -10}},
      {{0.375f, 0.625f, -10}, {0.38f, 0.62f, -10}},
  };
  // The limits are applied first, then both coordinates are rounded to hundredths: 2.345 becomes
  // 0.6, and 1.23756 becomes 1.24. Depth is kept. A camera placed outside the limits stays there
  // until the pointer goes down.
  for (const TapCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.before.x << ", " << c.before.y);
    load(1920, 1080, 0, c.before);
    EXPECT_EQ(position(), c.before) << "left alone while the pointer is up";
    press({700, 300});
    EXPECT_EQ(position(), c.after);
    fixture.frames(3); // held still
    EXPECT_EQ(position(), c.after);
    release();
    EXPECT_EQ(position(), c.after);
  }
}

// The board point that was under the finger at the press stays under it, wherever the camera
// started and whatever lies under the pointer.
TEST_F(CameraControllerTest, ADragKeepsTheBoardPointUnderTheFinger) {
  load(1920, 1080, 0, {0.2f, 1, -10});
  const ObjectRef cell = world().create("cell");
  // A tap area over the whole view and a pointer reported as over the interface: neither may stop
  // the drag.
  cell->addComponent<TapArea>().size = {40, 40};
  world().input().setPointerOverUi(true);

  const Vec2 pressAt{960, 540};
  const Vec3 grabbed = camera().screenToWorld({pressAt.x, pressAt.y, 0});
  press(pressAt);
  // These finger positions keep the camera inside its limits, where the grabbed point can be
  // followed. The first, 30 pixels left, takes x from 0.2 to about 0.58, just short of 0.6.
  for (const Vec2 finger : {Vec2{930, 580}, Vec2{945, 500}, Vec2{990, 700}, Vec2{960, 540}}) {
    SCOPED_TRACE(testing::Message() << "finger at " << finger.x << ", " << finger.y);
    moveTo(finger);
    const Vec3 under = camera().screenToWorld({finger.x, finger.y, 0});
    EXPECT_NEAR(under.x, grabbed.x, kSnapTolerance);
    EXPECT_NEAR(under.y, grabbed.y, kSnapTolerance);
    EXPECT_EQ(position().z, -10) << "the drag never changes depth";
  }
  // 80 pixels up is about one unit: the camera goes from y 1 to about 0.
  moveTo({pressAt.x, pressAt.y + 80});
  EXPECT_FLOAT_EQ(position().y, -0.01f);
}

// Scripts read where the drag began and where it is in screen pixels, origin bottom-left, while
// the pointer comes in window pixels, origin top-left.
TEST_F(CameraControllerTest, ThePointerIsKeptInScreenPixels) {
  load(1920, 1000);
  world().input().queuePointer(Input::EventKind::Down, {700, 300});
  fixture.frames(1);
  world().input().queuePointer(Input::EventKind::Move, {650, 380});
  fixture.frames(1);
  EXPECT_EQ(privateVec3XY(controller(), "hit_position"), (Vec2{700, 700}));
  EXPECT_EQ(privateVec3XY(controller(), "current_position"), (Vec2{650, 620}));
}

TEST_F(CameraControllerTest, DraggingFarRightPinsTheViewUntilTheFingerComesBack) {
  load();
  press({960, 540});
  // 540 pixels right of the press are 6.8 units, so the camera would go to x -6.8 and is held at
  // -0.6. Ten pixels are 0.126 units, which rounds to the 0.13 expected further down.
  moveTo({1500, 540});
  EXPECT_FLOAT_EQ(position().x, -0.6f);
  moveTo({1910, 540});
  EXPECT_FLOAT_EQ(position().x, -0.6f) << "further movement changes nothing";
  EXPECT_FLOAT_EQ(position().y, 0);
  // Measured from the press, so coming back frees the view at once.
  moveTo({970, 540});
  EXPECT_FLOAT_EQ(position().x, -0.13f) << "10 pixels right of the press";

  // A new press anchors afresh where the camera now is.
  release();
  press({100, 540});
  EXPECT_FLOAT_EQ(position().x, -0.13f);
  moveTo({110, 540});
  EXPECT_FLOAT_EQ(position().x, -0.26f);
}

TEST_F(CameraControllerTest, TheDragConvertsThroughTheMainCamera) {
  // The controller's own camera is not the main one; the main camera shows a unit as 540
  // pixels, so 27 pixels are a twentieth of a unit.
  fixture.load([this](World& w) {
    const ObjectRef main = w.create("Main Camera");
    main->setTag("MainCamera");
    main->addComponent<Camera>().orthographicSize = 1;
    cameraObject = w.create("Second Camera");
    cameraObject->addComponent<Camera>();
    cameraObject->addComponent<CameraController>();
  });
  fixture.frames(1);
  ASSERT_EQ(world().mainCamera()->gameObject().name(), "Main Camera");
  press({500, 500});
  moveTo({527, 500});
  EXPECT_FLOAT_EQ(position().x, -0.05f);
}

TEST_F(CameraControllerTest, WithoutACameraNothingMovesAndTheButtonsDoNothing) {
  fixture.load([this](World& w) {
    cameraObject = w.create("Loose Controller");
    cameraObject->transform().setPosition({3, 4, 5});
    cameraObject->addComponent<CameraController>();
  });
  fixture.frames(1);
  press({100, 100});
  moveTo({800, 600});
  click("ScaleUp");
  click("ScaleDown");
  fixture.frames(1);
  // The start position lies outside the limits of 0.6 and 3.6 and is still untouched, so without a
  // camera even the limiting is skipped. The unchanged clamps show that the clicks, though
  // delivered, did not step.
  EXPECT_EQ(position(), (Vec3{3, 4, 5}));
  EXPECT_FLOAT_EQ(clampX(), 0.6f);
  EXPECT_FLOAT_EQ(clampY(), 3.6f);
}

} // namespace
} // namespace mw
