// The active drawer, its buffer rectangle, viewport and projection.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "RenderTestFixture.h"
#include "foundation/geometry/FRect.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"

using namespace rendertest;

namespace {

// The context's own rectangle as x, y, width, height, with y counted up from the bottom. The
// drawer's GetBufferRect answers instead in pane coordinates as top, left, bottom, right.
std::vector<SInt32> BufferRect(const TOpenGLDrawer& drawer) {
  SInt32 r[4] = {};
  drawer.GetContext()->GetBufferRect(r);
  return {r[0], r[1], r[2], r[3]};
}

// Reads the state of whichever context is current, so the context in question has to be made
// current first.
std::vector<int> Viewport() {
  GLint v[4] = {};
  glGetIntegerv(GL_VIEWPORT, v);
  return {v[0], v[1], v[2], v[3]};
}

// A drawer initialised for the pane (not drawing).
std::unique_ptr<TOpenGLDrawer> InitDrawer(TestPane& pane) {
  auto drawer = std::make_unique<TOpenGLDrawer>();
  // The pane keeps a plain pointer while the caller owns the drawer. Callers declare the pane
  // first, so the drawer is destroyed before the pane it was initialised with.
  pane.drawer = drawer.get();
  drawer->InitGL(pane.AsPane());
  // A fatal assertion cannot be used in a function that returns a value, so a failure is noted and
  // the drawer is still returned.
  EXPECT_TRUE(drawer->OpenGLAvailable());
  return drawer;
}

}  // namespace

TEST(ActiveDrawer, StartAndStopBindAndUnbindTheDrawingLayer) {
  TestPane pane;
  pane.frame = Rect{0, 0, 20, 20};
  auto drawer = InitDrawer(pane);
  // Initialising alone must not bind the drawer; only StartDrawing does.
  EXPECT_EQ(gGDI.GetOpenGLDrawer(), nullptr);
  drawer->StartDrawing();
  EXPECT_TRUE(drawer->IsDrawing());
  EXPECT_EQ(gGDI.GetOpenGLDrawer(), drawer.get());
  EXPECT_TRUE(drawer->GetContext()->IsCurrent());
  drawer->StopDrawing();
  EXPECT_FALSE(drawer->IsDrawing());
  EXPECT_EQ(gGDI.GetOpenGLDrawer(), nullptr);
}

TEST(ActiveDrawer, PaneInAHiddenWindowCannotBecomeActive) {
  auto active = OpenDrawingPane(16, 16);
  ASSERT_NE(active, nullptr);
  TestPane pane;
  pane.frame = Rect{0, 0, 20, 20};
  auto drawer = InitDrawer(pane);
  // Hidden only after initialising, so that the refusal comes from StartDrawing and not from a
  // drawer without a context.
  pane.windowVisible = false;
  drawer->StartDrawing();
  EXPECT_FALSE(drawer->IsDrawing());
  // The failed start must not unbind the drawer that was already active.
  EXPECT_EQ(gGDI.GetOpenGLDrawer(), active->drawer.get());
}

TEST(ActiveDrawer, BufferRectangleIsMeasuredFromTheWindowBottomBelowTheTitleBar) {
  TestPane pane;
  pane.frame = Rect{20, 10, 320, 410};  // 400 x 300, left 10, bottom 320
  pane.portHeight = 600;
  pane.titleBarHeight = 22;
  auto drawer = InitDrawer(pane);
  drawer->StartDrawing();
  ASSERT_TRUE(drawer->IsDrawing());
  // x is the pane's left edge and y is 600 - 320 - 22 = 258: port height less the pane's bottom
  // less the title bar.
  EXPECT_EQ(BufferRect(*drawer), (std::vector<SInt32>{10, 258, 400, 300}));
  // The viewport starts at 0, 0 although the pane does not, because the offset is carried by the
  // buffer rectangle.
  EXPECT_EQ(Viewport(), (std::vector<int>{0, 0, 400, 300}));
  EXPECT_EQ(drawer->GetBufferRect(), VRect(20, 10, 320, 410));
  EXPECT_EQ(drawer->GetViewportWidth(), 400);
  EXPECT_EQ(drawer->GetViewportHeight(), 300);

  // The projection maps pane pixels: (0, 0) is the top-left pixel, (v, h) = (299, 399) the
  // bottom-right one.
  drawer->StateSet(TOpenGLDrawer::kOpaque);
  drawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
  // Rectangles of a single pixel at opposite corners. A projection that is off by one pixel, or
  // upside down, would light a neighbour or nothing.
  drawer->PaintRect(FRect(0, 0, 1, 1), TOpenGLColour(1, 0, 0, 1));
  drawer->PaintRect(FRect(299, 399, 300, 400), TOpenGLColour(0, 1, 0, 1));
  Pixels pixels(400, 300);
  EXPECT_EQ(pixels.At(0, 0).r, 255);
  EXPECT_EQ(pixels.At(1, 0).r, 0);
  EXPECT_EQ(pixels.At(0, 1).r, 0);
  EXPECT_EQ(pixels.At(399, 299).g, 255);
  EXPECT_EQ(pixels.At(398, 299).g, 0);
}

TEST(ActiveDrawer, UnchangedPaneIsNotHandedOverAgainUntilTweaked) {
  TestPane pane;
  pane.frame = Rect{0, 0, 40, 60};
  auto drawer = InitDrawer(pane);
  drawer->StartDrawing();
  // Set up after StartDrawing, so the calls made on activation are not counted.
  GLCallRecorder calls;
  drawer->SetBufferRect();
  drawer->SetBufferRect();
  EXPECT_EQ(calls.Count(), 0u) << "nothing moved";
  // Makes the next SetBufferRect hand the rectangle over again although the pane has not moved,
  // which gives exactly one viewport call.
  drawer->TweakTheBufferRect();
  drawer->SetBufferRect();
  EXPECT_EQ(calls.Count("glViewport"), 1u);

  // Moving and resizing the pane is followed.
  calls.Clear();
  pane.frame = Rect{5, 5, 35, 25};
  EXPECT_TRUE(drawer->UpdateOpenGLForCurrentPort());
  EXPECT_EQ(calls.Count("glViewport"), 1u);
  // Left 5, width 25 - 5 = 20 and height 35 - 5 = 30, in the order x, y, width, height.
  EXPECT_EQ(BufferRect(*drawer), (std::vector<SInt32>{5, 0, 20, 30}));
  EXPECT_EQ(drawer->GetContext()->GetWidth(), 20);
  EXPECT_EQ(drawer->GetContext()->GetHeight(), 30);
}

TEST(ActiveDrawer, EmptyOrHiddenPaneGetsAnEmptyRectangle) {
  TestPane pane;
  pane.frame = Rect{0, 0, 40, 60};
  auto drawer = InitDrawer(pane);
  drawer->StartDrawing();
  pane.frame = Rect{0, 0, 0, 60};  // zero height
  EXPECT_FALSE(drawer->UpdateOpenGLForCurrentPort());
  // Only width and height are checked; the position of an empty rectangle is left open.
  EXPECT_EQ(BufferRect(*drawer)[2], 0);
  EXPECT_EQ(BufferRect(*drawer)[3], 0);
  EXPECT_EQ(drawer->GetBufferRect(), VRect());
  EXPECT_EQ(Viewport(), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(drawer->GetViewportWidth(), 0);

  pane.frame = Rect{0, 0, 40, 60};
  // An empty pane is not a lasting state: once the frame has a size again, the rectangle comes
  // back.
  EXPECT_TRUE(drawer->UpdateOpenGLForCurrentPort());
  EXPECT_EQ(BufferRect(*drawer)[2], 60);
  // The frame keeps its size here, so visibility alone empties the rectangle, this time through
  // SetBufferRect.
  pane.visible = false;
  drawer->SetBufferRect();
  EXPECT_EQ(drawer->GetBufferRect(), VRect());
}

TEST(ActiveDrawer, UpdatingAnInactiveDrawerLeavesTheActiveOneActive) {
  auto active = OpenDrawingPane(32, 32);
  ASSERT_NE(active, nullptr);
  TestPane pane;
  pane.frame = Rect{0, 0, 10, 10};
  auto other = InitDrawer(pane);
  // Fixes the starting point, since initialising the other drawer may have changed the current
  // context. The checks below then show whether SetBufferRect puts it back.
  ASSERT_TRUE(active->drawer->GetContext()->MakeCurrent());
  pane.frame = Rect{0, 0, 24, 48};
  other->SetBufferRect();
  EXPECT_EQ(gGDI.GetOpenGLDrawer(), active->drawer.get());
  EXPECT_TRUE(active->drawer->IsDrawing());
  EXPECT_FALSE(other->IsDrawing());
  EXPECT_TRUE(active->drawer->GetContext()->IsCurrent());
  // The viewport belongs to a context, so 32 x 32 here shows that the new size did not go to the
  // wrong one.
  EXPECT_EQ(Viewport(), (std::vector<int>{0, 0, 32, 32})) << "the active drawer's viewport is untouched";
  EXPECT_EQ(BufferRect(*other), (std::vector<SInt32>{0, 0, 48, 24}));
  // Only with the other context current can its own viewport be read; it was updated although that
  // drawer is not drawing.
  ASSERT_TRUE(other->GetContext()->MakeCurrent());
  EXPECT_EQ(Viewport(), (std::vector<int>{0, 0, 48, 24}));
}

TEST(ActiveDrawer, SwappedPaneAppearsInItsWindowAtThePanesPlace) {
  std::string error;
  auto window = GLContext::OpenOffscreen(200, 150, {}, nullptr, &error);
  ASSERT_NE(window, nullptr) << error;
  TestPane pane;
  pane.frame = Rect{30, 40, 130, 140};  // 100 x 100 pixels
  pane.portHeight = 150;
  // A plain pointer, so the window has to outlive the drawer that swaps into it.
  pane.window = window.get();
  auto drawer = InitDrawer(pane);
  ASSERT_EQ(drawer->GetContext()->GetDrawable(), window.get());
  drawer->StartDrawing();
  drawer->StateSet(TOpenGLDrawer::kOpaque);
  drawer->ClearBufferToColour(TOpenGLColour(0.2f, 0.2f, 0.6f, 1));
  drawer->PaintRect(FRect(10, 10, 30, 50), TOpenGLColour(1, 1, 0, 1));  // near the pane's top left
  // Copies the pane into the window, so it comes before StopDrawing, while the drawer is still
  // active.
  drawer->SwapBuffers();
  drawer->StopDrawing();

  // From here on the window's own buffer is read, not the pane's.
  ASSERT_TRUE(window->MakeCurrent());
  Pixels pixels(200, 150);
  pixels.SavePNG("window-with-pane");
  // The pane's left and top, 40 and 30, plus a point at 50, 70 within it, clear of the yellow
  // mark. Blue 0.6 * 255 is 153.
  const RGBA inside = pixels.At(40 + 50, 30 + 70);
  EXPECT_NEAR(inside.b, 153, 2) << "the pane's background";
  // 20, 15 within the pane, inside the mark's h 10 to 50 and v 10 to 30. An image turned upside
  // down would miss it.
  const RGBA mark = pixels.At(40 + 20, 30 + 15);
  EXPECT_EQ(mark.r, 255) << "the yellow mark near the pane's top left";
  EXPECT_EQ(mark.g, 255);
  EXPECT_EQ(pixels.At(20, 80).b, 0) << "left of the pane";
  EXPECT_EQ(pixels.At(90, 20).b, 0) << "above the pane";
  // The pane ends at v 130, so v 140 lies in the part of the window below it.
  EXPECT_EQ(pixels.At(90, 140).b, 0) << "below the pane";
  // The drawer goes first, while the window its context draws to still exists.
  drawer.reset();
}
