// OpenGL views in a window of the class library's panes, and reading back what their
// drawers drew: single pixels, rectangles into off-screen worlds, pictures, movie frames.

#include "render/TOpenGLView.h"

#include <gtest/gtest.h>

#include "RenderTestFixture.h"
#include "foundation/files/UPicture.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/QDRect.h"
#include "platform/GLContext.h"
#include "platform/Image.h"
#include "platform/Movies.h"
#include "platform/QuickDraw.h"
#include "render/LWindow.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLTextureBuilder.h"
#include "render/TOstrelGDI.h"
#include "render/TPaneDrawerHooks.h"
#include "render/TFrameCompressor.h"
#include "tests/support/render/FrameTextureSize.h"

namespace {

// A window without a window context: its views draw into their frame buffers only.
class Views : public testing::Test {
 protected:
  // SetHooks is static and serves all drawers, so the hooks are swapped before a test body makes
  // its first view.
  void SetUp() override { TOpenGLDrawer::SetHooks(&fHooks); }
  // Puts the shared hooks back while fHooks still exists; otherwise the drawers of later tests
  // would hold a pointer into a destroyed fixture.
  void TearDown() override { TOpenGLDrawer::SetHooks(&rendertest::Hooks()); }

  // Returns the view unshown, because the tests call Show themselves to watch the drawer being set
  // up. The caller owns the view; as a local of the test body it is destroyed before fWindow,
  // which lives until the fixture goes.
  std::unique_ptr<TOpenGLView> MakeView(SInt16 width, SInt16 height) {
    auto view = std::make_unique<TOpenGLView>();
    view->PutInside(&fWindow);
    view->PlaceInSuperImageAt(0, 0);
    view->ResizeFrameTo(width, height, false);
    return view;
  }

  // Declared before fWindow, so it is destroyed after the window.
  TPaneDrawerHooks fHooks;
  LWindow fWindow{static_cast<GLContext*>(nullptr)};
};

// Paints the view's image: red top half, blue bottom half, a green dot at (h 20, v 10).
void PaintBands(TOpenGLDrawer& drawer, float width, float height) {
  drawer.StateSet(TOpenGLDrawer::kOpaque);
  // FRect takes top, left, bottom, right, so the height comes before the width.
  drawer.PaintRect(FRect(0, 0, height / 2, width), TOpenGLColour(1, 0, 0, 1));
  drawer.PaintRect(FRect(height / 2, 0, height, width), TOpenGLColour(0, 0, 1, 1));
  // Painted after the bands, as the red one would cover it. The height must be at least 22 for row
  // 10 to lie wholly in the red half.
  drawer.PaintRect(FRect(10, 20, 11, 21), TOpenGLColour(0, 1, 0, 1));
}

}  // namespace

TEST_F(Views, AnEmptyDimensionGrowsToOnePixelBeforeTheDrawerIsSetUp) {
  struct Case {
    SInt16 width, height, shownWidth, shownHeight;
  };
  // Only the zero side is raised, so 200 by 0 becomes 200 by 1; the last case shows that a size
  // without a zero is left as it is.
  const Case cases[] = {{200, 0, 200, 1}, {0, 300, 1, 300}, {40, 30, 40, 30}};
  for (const Case& c : cases) {
    auto view = MakeView(c.width, c.height);
    view->Show();
    SDimension16 size;
    view->GetFrameSize(size);
    EXPECT_EQ(size.width, c.shownWidth);
    EXPECT_EQ(size.height, c.shownHeight);
    EXPECT_TRUE(view->GetDrawer().IsInitialized());
    EXPECT_TRUE(view->GetDrawer().OpenGLAvailable());
  }
}

TEST_F(Views, ShowingAgainDoesNotSetTheDrawerUpAgain) {
  auto view = MakeView(40, 30);
  view->Show();
  // The context pointer stands for the whole set-up: finding the same one after Hide and Show
  // means that it was kept.
  GLContext* context = view->GetDrawer().GetContext();
  ASSERT_NE(context, nullptr);
  view->Hide();
  view->Show();
  EXPECT_EQ(view->GetDrawer().GetContext(), context);
}

TEST_F(Views, HidingEmptiesTheBufferRectangleUntilTheNextUpdate) {
  auto view = MakeView(40, 30);
  view->Show();
  TOpenGLDrawer& drawer = view->GetDrawer();
  // Fills the rectangle without starting to draw. VRect is top, left, bottom, right, so a view 40
  // wide and 30 high gives (0, 0, 30, 40).
  drawer.SetBufferRect();
  EXPECT_EQ(drawer.GetBufferRect(), VRect(0, 0, 30, 40));
  view->Hide();
  EXPECT_EQ(drawer.GetBufferRect(), VRect());
  view->Show();
  // The rectangle is checked only after this call, so the test does not promise that Show alone
  // brings it back.
  EXPECT_TRUE(drawer.UpdateOpenGLForCurrentPort());
  EXPECT_EQ(drawer.GetBufferRect(), VRect(0, 0, 30, 40));
}

TEST_F(Views, ResizingFollowsWithTheViewport) {
  auto view = MakeView(40, 30);
  view->Show();
  // The amounts are added to the frame: 40 + 10 and 30 + 20 both give 50. The viewport is read
  // without StartDrawing, so it has to follow at the resize itself.
  view->ResizeFrameBy(10, 20, false);
  EXPECT_EQ(view->GetDrawer().GetViewportWidth(), 50);
  EXPECT_EQ(view->GetDrawer().GetViewportHeight(), 50);
}

// Windows lay out step by step: a view resized many times before it draws gets one frame
// buffer, of its last size, when it starts drawing, and draws to its edges.
TEST_F(Views, AViewResizedManyTimesGetsOneFramebufferOfItsLastSize) {
  auto view = MakeView(40, 30);
  view->Show();
  TOpenGLDrawer& drawer = view->GetDrawer();
  // The count is shared by all contexts, so only differences from this value mean anything. It is
  // taken after Show to leave out what setting up allocates.
  const UInt64 before = GLContext::GetFramebufferAllocationCount();
  // Ends at 40 + 12 * 10 = 160 by 30 + 12 * 5 = 90.
  for (int step = 0; step < 12; ++step) view->ResizeFrameBy(10, 5, false);
  EXPECT_EQ(GLContext::GetFramebufferAllocationCount(), before) << "layout alone makes no frame buffer";
  EXPECT_EQ(drawer.GetViewportWidth(), 160);
  EXPECT_EQ(drawer.GetViewportHeight(), 90);

  // The single allocation happens here, at the size the view has now and not at any of the eleven
  // sizes in between.
  drawer.StartDrawing();
  EXPECT_EQ(GLContext::GetFramebufferAllocationCount(), before + 1);
  EXPECT_EQ(drawer.GetContext()->GetWidth(), 160);
  EXPECT_EQ(drawer.GetContext()->GetHeight(), 90);
  PaintBands(drawer, 160, 90);
  TOpenGLColour colour;
  // Column 159 and row 89 are the last ones of the new size. A buffer still at 40 by 30 could not
  // hold them.
  ASSERT_TRUE(drawer.GetPixel(159, 0, colour));
  EXPECT_FLOAT_EQ(colour.red, 1) << "top-right corner";
  ASSERT_TRUE(drawer.GetPixel(159, 89, colour));
  EXPECT_FLOAT_EQ(colour.blue, 1) << "bottom-right corner";
  ASSERT_TRUE(drawer.GetPixel(20, 10, colour));
  EXPECT_FLOAT_EQ(colour.green, 1);
  drawer.StopDrawing();

  // An unchanged size must reuse the buffer, or every redraw would pay for a new one.
  drawer.StartDrawing();
  drawer.StopDrawing();
  EXPECT_EQ(GLContext::GetFramebufferAllocationCount(), before + 1) << "drawing again at the same size";
}

// A view shown before its window is laid out makes no storage of its size: its frame buffer
// gets the size it draws at when it first draws.
TEST_F(Views, AViewsFramebufferTakesItsSizeWhenTheViewFirstDraws) {
  auto view = MakeView(40, 30);
  view->Show();
  TOpenGLDrawer& drawer = view->GetDrawer();
  GLContext* context = drawer.GetContext();
  ASSERT_NE(context, nullptr);
  // The texture's size is asked of OpenGL, which needs a current context. StartDrawing would make
  // it current too, but would also give the buffer its real size and spoil the check for 1 by 1.
  ASSERT_TRUE(context->MakeCurrentToSetUp());
  EXPECT_EQ(testsupport::FrameTextureSize(*context), std::make_pair(GLint(1), GLint(1)));
  view->ResizeFrameBy(20, 10, false);
  // Taken after the resize, so the one allocation counted belongs to StartDrawing, which sizes the
  // texture to 40 + 20 by 30 + 10.
  const UInt64 before = GLContext::GetFramebufferAllocationCount();
  drawer.StartDrawing();
  EXPECT_EQ(GLContext::GetFramebufferAllocationCount(), before + 1);
  EXPECT_EQ(testsupport::FrameTextureSize(*context), std::make_pair(GLint(60), GLint(40)));
  PaintBands(drawer, 60, 40);
  TOpenGLColour colour;
  ASSERT_TRUE(drawer.GetPixel(59, 0, colour));
  EXPECT_FLOAT_EQ(colour.red, 1) << "top-right corner";
  drawer.StopDrawing();
}

TEST_F(Views, StartingToDrawBindsTheViewsDrawerThroughFocusing) {
  auto view = MakeView(40, 30);
  view->Show();
  // Called on the drawer, yet it also makes the view the focused one. Stopping is checked only for
  // unbinding the drawer from gGDI, not for giving up the focus.
  view->GetDrawer().StartDrawing();
  EXPECT_EQ(gGDI.GetOpenGLDrawer(), &view->GetDrawer());
  EXPECT_EQ(LView::sInFocusView, view.get());
  view->GetDrawer().StopDrawing();
  EXPECT_EQ(gGDI.GetOpenGLDrawer(), nullptr);
}

TEST_F(Views, GetPixelReadsFromTheTopLeftAndNotWhenInactive) {
  auto view = MakeView(64, 48);
  view->Show();
  TOpenGLDrawer& drawer = view->GetDrawer();
  // A colour that PaintBands never uses, so that a failed read which wrote to it anyway would
  // show.
  TOpenGLColour colour(0.25f, 0.5f, 0.75f, 1);
  EXPECT_FALSE(drawer.GetPixel(0, 0, colour));
  EXPECT_TRUE(colour.CompareColours(TOpenGLColour(0.25f, 0.5f, 0.75f, 1))) << "left unchanged";
  drawer.StartDrawing();
  PaintBands(drawer, 64, 48);
  ASSERT_TRUE(drawer.GetPixel(0, 0, colour));
  EXPECT_FLOAT_EQ(colour.red, 1);
  EXPECT_FLOAT_EQ(colour.blue, 0);
  // Row 47 is the last of 48 and lies in the blue half, which starts at row 24. OpenGL itself
  // counts rows from the bottom, so a read that did not turn them over would find red here.
  ASSERT_TRUE(drawer.GetPixel(5, 47, colour));
  EXPECT_FLOAT_EQ(colour.blue, 1);
  ASSERT_TRUE(drawer.GetPixel(20, 10, colour));
  EXPECT_FLOAT_EQ(colour.green, 1);
  drawer.StopDrawing();
}

TEST_F(Views, ARectangleIsCopiedIntoAWorldTopRowFirst) {
  auto view = MakeView(400, 300);
  view->Show();
  TOpenGLDrawer& drawer = view->GetDrawer();
  drawer.StartDrawing();
  drawer.StateSet(TOpenGLDrawer::kOpaque);
  drawer.ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
  // The rectangle (10, 20, 110, 220): its top row red, its bottom row blue, a green pixel
  // at its own (h 5, v 3).
  drawer.PaintRect(FRect(10, 20, 11, 220), TOpenGLColour(1, 0, 0, 1));
  drawer.PaintRect(FRect(109, 20, 110, 220), TOpenGLColour(0, 0, 1, 1));
  // Given in the view's coordinates: 13 - 10 = 3 rows down and 25 - 20 = 5 columns across within
  // the rectangle.
  drawer.PaintRect(FRect(13, 25, 14, 26), TOpenGLColour(0, 1, 0, 1));
  // The world takes the rectangle's size, 220 - 20 = 200 wide and 110 - 10 = 100 high, and the
  // caller has to dispose of it.
  OpaqueGrafPtr* world = drawer.CopyOpenGLToNewGWorld(VRect(10, 20, 110, 220));
  ASSERT_NE(world, nullptr);
  PixMapHandle map = GetGWorldPixMap(world);
  Rect bounds;
  GetPixBounds(map, &bounds);
  EXPECT_EQ(bounds.right - bounds.left, 200);
  EXPECT_EQ(bounds.bottom - bounds.top, 100);
  const auto* pixels = reinterpret_cast<const UInt8*>(GetPixBaseAddr(map));
  const long rowBytes = GetPixRowBytes(map);
  // Steps by the map's own row bytes and not by 200 * 4, since rows may be padded.
  auto at = [&](int h, int v) { return pixels + v * rowBytes + h * 4; };  // A, R, G, B
  EXPECT_EQ(at(100, 0)[1], 255) << "first row: the rectangle's top";
  EXPECT_EQ(at(100, 99)[3], 255) << "last row: its bottom";
  EXPECT_EQ(at(5, 3)[2], 255);
  // The pixel one row further down must be black, which catches a copy that is off by a row or
  // smears the dot.
  EXPECT_EQ(at(5, 4)[2], 0);
  TOpenGLTextureBuilder::DeleteOpenGLGWorld(world);
  drawer.StopDrawing();
  // Gives null once drawing has stopped, so there is no second world to dispose of.
  EXPECT_EQ(drawer.CopyOpenGLToNewGWorld(VRect(10, 20, 110, 220)), nullptr) << "not active";
}

TEST_F(Views, TheWholePaneBecomesAPicture) {
  auto view = MakeView(64, 48);
  view->Show();
  TOpenGLDrawer& drawer = view->GetDrawer();
  EXPECT_EQ(drawer.CopyEntireOpenGLToPichandle(), nullptr);
  drawer.StartDrawing();
  PaintBands(drawer, 64, 48);
  Picture** picture = drawer.CopyEntireOpenGLToPichandle();
  // The picture is decoded after drawing has stopped, so it must hold its own pixels and not refer
  // to the frame buffer.
  drawer.StopDrawing();
  ASSERT_NE(picture, nullptr);
  RGBAImage image;
  ASSERT_TRUE(UPicture::PictureToImage(picture, image));
  EXPECT_EQ(image.width, 64);
  EXPECT_EQ(image.height, 48);
  EXPECT_EQ(image.PixelAt(0, 0)[0], 255);
  EXPECT_EQ(image.PixelAt(0, 47)[2], 255);
  EXPECT_EQ(image.PixelAt(20, 10)[1], 255);
  UPicture::DisposePicture(picture);
}

// A window shows no see-through parts: where the frame buffer's alpha is less than full
// (pictures blended over the sky leave it so), the picture of the pane is still opaque.
TEST_F(Views, ThePictureOfThePaneIsOpaqueWhateverTheFrameBufferAlphaHolds) {
  auto view = MakeView(32, 16);
  view->Show();
  TOpenGLDrawer& drawer = view->GetDrawer();
  drawer.StartDrawing();
  // Blue 0.6 is 153 of 255. Were the colours multiplied by the alpha of 0.35 on the way, the check
  // below would find about 54.
  drawer.ClearBufferToColour(TOpenGLColour(0.2f, 0.4f, 0.6f, 0.35f));
  Picture** picture = drawer.CopyEntireOpenGLToPichandle();
  drawer.StopDrawing();
  ASSERT_NE(picture, nullptr);
  RGBAImage image;
  ASSERT_TRUE(UPicture::PictureToImage(picture, image));
  int seeThrough = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) seeThrough += image.PixelAt(x, y)[3] != 255;
  EXPECT_EQ(seeThrough, 0);
  EXPECT_NEAR(image.PixelAt(5, 5)[2], 153, 2) << "the colours are kept as drawn";
  UPicture::DisposePicture(picture);
}

TEST_F(Views, FramesAreAppendedToMediaOnlyWhileDrawing) {
  auto view = MakeView(64, 48);
  view->Show();
  TOpenGLDrawer& drawer = view->GetDrawer();
  // The compressor is shared by all drawers. A sequence left open by an earlier test could hold
  // this test's first frame to another size.
  TFrameCompressor::GetCompression().EndSequence();  // a new recording
  Media media = NewMedia();
  // Before StartDrawing the call must return an error and leave the media without a sample.
  EXPECT_EQ(drawer.AddImageToMedia(media, QDRect(0, 0, 48, 64), 10), -50);
  EXPECT_TRUE((*media)->samples.empty());
  drawer.StartDrawing();
  PaintBands(drawer, 64, 48);
  EXPECT_EQ(drawer.AddImageToMedia(media, QDRect(0, 0, 48, 64), 10), 0);
  // The first frame accepted fixes the size for the sequence, so 30 by 20 is refused after 64 by
  // 48.
  EXPECT_EQ(drawer.AddImageToMedia(media, QDRect(0, 0, 20, 30), 10), -50) << "a frame of another size";
  drawer.StopDrawing();
  // Three calls leave one sample: neither refused frame was appended.
  ASSERT_EQ((*media)->samples.size(), 1u);
  const MediaSample& sample = (*media)->samples[0];
  // The samples are unpadded, four bytes a pixel with alpha first, which puts the red of the first
  // pixel at index 1.
  EXPECT_EQ(sample.data.size(), 64u * 48 * 4);
  EXPECT_EQ(sample.data[1], 255) << "top-left pixel red";
  EXPECT_EQ(sample.duration, 10);
  DisposeMedia(media);
}
