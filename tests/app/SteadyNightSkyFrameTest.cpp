// What a steady night-sky frame of the started program asks of the GL, counted by the frame
// trace: once the window has settled, a frame uploads no texture or buffer, reads nothing
// back, builds no mipmap or display list, flushes nothing, waits once (the compositor reads
// the sky view's finished frame) and clears once, and the window goes on screen once; a
// window update that draws every pane also goes on screen once.

#include <gtest/gtest.h>

#include "ApplicationTest.h"
#include "bodies/PlanetTypes.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TSituation.h"
#include "foundation/geometry/MathUtilities.h"
#include "location/TPlanetLocation.h"
#include "platform/EventLoop.h"
#include "platform/FrameTrace.h"
#include "platform/GLContext.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "time/TFlowingTime.h"

namespace {

// 14 December 2026, 03:36 UT: a dark night at Greenwich.
constexpr double kNight = 2461388.65;

class SteadyNightSkyFrame : public ApplicationTest {
 protected:
  SteadyNightSkyFrame() : ApplicationTest("steady-night-sky") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    // Windows of the window system (off screen under the tests' video driver): the panes
    // go on screen through the window's compositor, as in the program.
    LWindow::sMakeSystemWindows = true;
    fScene = StartAndTakeTopScene();
    ASSERT_NE(fScene, nullptr);
    ASSERT_TRUE(fScene->OpenGLAvailable());
    TSituation* situation = fScene->GetSituation();
    auto* location = new TPlanetLocation(kEarthID);
    situation->SetLocation(location, false, false);
    location->SetLatitude(51.48 * kRadiansPerDegree, true, false);
    location->SetLongitude(0.0, false, true, false);
    situation->GetTime()->SetJulianDirect(kNight, true);
    InstallFrameTrace();
  }

  // Frames until two in a row upload nothing (the fade-in, textures loaded on first use),
  // at most a second's worth; the event loop runs between them as it would.
  void Settle() {
    int quiet = 0;
    for (int frame = 0; frame < 60 && quiet < 2; ++frame) {
      DrawFrame();
      quiet = FrameTraceLastFrame().uploads == 0 ? quiet + 1 : 0;
      RunEventLoopFor(0.02);
    }
  }

  // One frame of the sky view as its timer draws it; the composites it caused.
  UInt64 DrawFrame() {
    const UInt64 before = GLContext::GetCompositeCount();
    fScene->RefreshInvalidate();
    fScene->Draw(nullptr);
    return GLContext::GetCompositeCount() - before;
  }

  TScene* fScene = nullptr;
};

TEST_F(SteadyNightSkyFrame, WaitsOnceAndUploadsNothing) {
  if (!StartedUp()) return;
  struct Case {
    const char* what;
    FlowT flow;
  };
  for (const Case& c : {Case{"time stopped", kFlowStopped}, Case{"time flowing", kFlowForward}}) {
    SCOPED_TRACE(c.what);
    fScene->GetSituation()->GetTime()->SetFlowState(c.flow);
    Settle();
    for (int frame = 0; frame < 3; ++frame) {
      EXPECT_EQ(DrawFrame(), 1u) << "the window goes on screen once a frame";
      const FrameTraceCounts counts = FrameTraceLastFrame();
      EXPECT_LE(counts.finishes, 1u) << "the sky view's frame finished for the compositor, nothing else";
      EXPECT_EQ(counts.flushes, 0u);
      EXPECT_EQ(counts.readBacks, 0u);
      EXPECT_EQ(counts.uploads, 0u);
      EXPECT_EQ(counts.uploadedBytes, 0u);
      EXPECT_EQ(counts.mipmaps, 0u);
      EXPECT_EQ(counts.bufferData, 0u);
      EXPECT_EQ(counts.listsCompiled, 0u);
      EXPECT_LE(counts.clears, 1u) << "the sky view's clear; panes that cover the window need no other";
      EXPECT_LE(counts.framebuffers, 1u) << "the compositor's window; the sky view keeps its own bound";
      EXPECT_GT(counts.draws, 0u);
    }
  }
}

TEST_F(SteadyNightSkyFrame, AWindowUpdateOfEveryPaneGoesOnScreenOnce) {
  if (!StartedUp()) return;
  fScene->GetSituation()->GetTime()->SetFlowState(kFlowStopped);
  Settle();
  LWindow* window = TCorvantisDoc::GetTopDocument()->GetWindow();
  ASSERT_NE(window, nullptr);
  const UInt64 before = GLContext::GetCompositeCount();
  window->DrawAll();
  EXPECT_EQ(GLContext::GetCompositeCount() - before, 1u);
  // Every pane finished its frame for the compositor: several panes were drawn.
  EXPECT_GE(FrameTraceLastFrame().finishes, 2u);
}

}  // namespace
