/*
 * Checks the two steps that settle whether the game draws with its own software renderer.
 * chooseBeforeTrying is given the video driver and the graphics devices and may answer before
 * OpenGL is tried, or leave the matter open. chooseRenderer is given the names of a renderer that
 * was made and judges those. Both leave a renderer named by the player alone, and both give a
 * reason, of which the tables here check only a telling part. isSoftwareGl, the test by name, is
 * also checked directly.
 */
#include "drivers/sdl/renderer_choice.h"

#include <gtest/gtest.h>
#include <string>

namespace mw {
namespace {

// One row: the inputs sdl, gl and named, then the expected software and a piece of the reason. An
// empty sdl is the case where no accelerated renderer could be made, and it gives software.
struct RendererCase {
  std::string sdl;
  std::string gl;
  bool named;
  bool software;
  std::string reasonHas;
};

class RendererChoiceTest : public ::testing::TestWithParam<RendererCase> {};

TEST_P(RendererChoiceTest, SoftwareRasterisersGiveWayToOurOwnUnlessThePlayerNamedOne) {
  const RendererCase& c = GetParam();
  const RendererChoice choice = chooseRenderer(c.sdl, c.gl, c.named);
  EXPECT_EQ(choice.software, c.software) << c.sdl << " / " << c.gl;
  EXPECT_NE(choice.reason.find(c.reasonHas), std::string::npos) << choice.reason;
}

INSTANTIATE_TEST_SUITE_P(
    Renderers, RendererChoiceTest,
    ::testing::Values(
        RendererCase{"opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", false, true,
                     "opengl on llvmpipe (LLVM 15.0.6, 256 bits)) rasterises on the processor"},
        RendererCase{"opengles2", "softpipe", false, true, "opengles2 on softpipe"},
        RendererCase{"opengl", "Software Rasterizer", false, true, "processor"},
        RendererCase{"opengl", "Mesa X11 SWRAST", false, true, "processor"},
        RendererCase{"opengl", "GDI Generic", false, true, "processor"},
        RendererCase{"opengl", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false, false,
                     "opengl on Mesa Intel(R) UHD Graphics 620 (KBL GT2)"},
        RendererCase{"opengl", "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", false, false,
                     "radeonsi"},
        // Names alone: another driver's renderer has no GL_RENDERER to go by.
        RendererCase{"direct3d11", "", false, false, "direct3d11"},
        RendererCase{"metal", "", false, false, "metal"},
        // What the player asked for stands, llvmpipe or not.
        RendererCase{"opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", true, false,
                     "as SDL_RENDER_DRIVER asks"},
        RendererCase{"software", "", true, true, "as SDL_RENDER_DRIVER asks"},
        RendererCase{"", "", false, true, "no accelerated one could be made"}));

// The tables spell llvmpipe in small letters and SWRAST in capitals, so matching has to ignore
// case. An empty name counts as not software, which keeps renderers such as metal, with no GL
// name, from being turned down.
TEST(RendererChoiceTest, SoftwareGlIsToldByNameWhateverTheCase) {
  EXPECT_TRUE(isSoftwareGl("LLVMPIPE"));
  EXPECT_TRUE(isSoftwareGl("Apple Software Renderer"));
  EXPECT_FALSE(isSoftwareGl(""));
  EXPECT_FALSE(isSoftwareGl("NVIDIA GeForce RTX 3060/PCIe/SSE2"));
}

// When decided is false no choice comes back, so reasonHas stays empty in those rows and is not
// read.
struct EarlyCase {
  std::string video;
  GraphicsDevices devices;
  bool named;
  bool decided;
  std::string reasonHas;
};

class EarlyChoiceTest : public ::testing::TestWithParam<EarlyCase> {};

TEST_P(EarlyChoiceTest, OpenGlIsNotTriedWhereItCouldOnlyBeSoftware) {
  const EarlyCase& c = GetParam();
  const std::optional<RendererChoice> choice = chooseBeforeTrying(c.video, c.devices, c.named);
  ASSERT_EQ(choice.has_value(), c.decided) << c.video;
  if (choice) {
    // An early answer is only ever for software; hardware is never promised before OpenGL has been
    // tried.
    EXPECT_TRUE(choice->software);
    EXPECT_NE(choice->reason.find(c.reasonHas), std::string::npos) << choice->reason;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Devices, EarlyChoiceTest,
    ::testing::Values(EarlyCase{"x11", {false, false}, false, true, "no graphics device"},
                      EarlyCase{"wayland", {false, false}, false, true, "no graphics device"},
                      EarlyCase{"x11", {true, true}, false, true, "LIBGL_ALWAYS_SOFTWARE"},
                      // A device: only OpenGL itself can tell what it draws on.
                      EarlyCase{"x11", {true, false}, false, false, ""},
                      // Elsewhere graphics devices are not files.
                      EarlyCase{"windows", {false, false}, false, false, ""},
                      EarlyCase{"cocoa", {false, false}, false, false, ""},
                      EarlyCase{"x11", {false, true}, true, false, ""}));

} // namespace
} // namespace mw
