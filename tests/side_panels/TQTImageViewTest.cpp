// The picture view: zoom kept between 1 and 20, the centre kept so that the zoomed window
// stays inside the picture, scroll positions, the conversions between window points and
// texture coordinates, and a picture drawn zoomed so that a pixel shows what the conversions
// say lies under it. The drawn picture is one the tests write: four coloured quadrants.

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "DividerTestFixture.h"
#include "foundation/files/LFile.h"
#include "platform/ImagePNG.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/render/ViewReadBack.h"
#include "side_panels/TQTImageView.h"

namespace {

constexpr int kWidth = 160, kHeight = 120;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class PictureView : public dividertest::WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    fView = new TQTImageView;
    fView->PutInside(fWindow);
    fView->ResizeFrameTo(kWidth, kHeight, false);
    fView->Show();
    fView->AddListener(&fRecorder);
    fWindow->Select();
  }
  int PictureMessages() const {
    int n = 0;
    for (const auto& heard : fRecorder.fHeard) n += heard.message == TQTImageView::kPictureChangedMessage;
    return n;
  }
  TQTImageView* fView = nullptr;
};

// ---------------------------------------------------------------------------------------
// Zoom, centre and scrolling (no picture needed)

TEST_F(PictureView, ZoomIsKeptBetweenOneAndTwenty) {
  struct Case {
    std::vector<double> factors;
    double zoom;
  };
  const Case cases[] = {
      {{0.5}, 1.0}, {{100.0}, 20.0}, {{2.0, 3.0}, 6.0}, {{4.0, 0.5}, 2.0}, {{30.0, 0.1}, 2.0},
      {{-3.0}, 1.0}, {{kNaN}, 10.5},  // not a number: the middle of the range
  };
  for (const Case& c : cases) {
    auto* view = new TQTImageView;
    view->PutInside(fWindow);
    view->ResizeFrameTo(kWidth, kHeight, false);
    for (double f : c.factors) view->Zoom(f);
    EXPECT_DOUBLE_EQ(view->GetZoom(), c.zoom) << c.factors.front();
    delete view;
  }
}

TEST_F(PictureView, TheCentreKeepsTheZoomedWindowInsideThePicture) {
  struct Case {
    double factor;
    FPoint asked;
    FPoint centre;
  };
  const Case cases[] = {
      {2.0, FPoint(0.1f, 0.9f), FPoint(0.25f, 0.75f)},
      {2.0, FPoint(0.3f, 0.6f), FPoint(0.3f, 0.6f)},
      {10.0, FPoint(0.0f, 1.0f), FPoint(0.05f, 0.95f)},
      {1.0, FPoint(0.2f, 0.8f), FPoint(0.5f, 0.5f)},  // zoom 1 shows all: one centre only
      {4.0, FPoint(float(kNaN), -7.0f), FPoint(0.5f, 0.125f)},
  };
  for (const Case& c : cases) {
    auto* view = new TQTImageView;
    view->PutInside(fWindow);
    view->ResizeFrameTo(kWidth, kHeight, false);
    view->Zoom(c.factor, c.asked);
    EXPECT_FLOAT_EQ(view->GetCentre().v, c.centre.v) << c.factor << " " << c.asked.v;
    EXPECT_FLOAT_EQ(view->GetCentre().h, c.centre.h) << c.factor << " " << c.asked.h;
    delete view;
  }
}

TEST_F(PictureView, ZoomingAboutTheMiddleKeepsWhatIsInTheMiddle) {
  fView->Zoom(2.0, FPoint(0.3f, 0.6f));
  fView->Zoom(1.5);
  EXPECT_DOUBLE_EQ(fView->GetZoom(), 3.0);
  EXPECT_NEAR(fView->GetCentre().v, 0.3f, 1e-6);
  EXPECT_NEAR(fView->GetCentre().h, 0.6f, 1e-6);
}

TEST_F(PictureView, EveryZoomBroadcastsAndScrollingDoesNot) {
  fView->Zoom(2.0);
  fView->Zoom(100.0);
  fView->SetHorizontalScroll(0.2);
  fView->SetVerticalScroll(0.7);
  ASSERT_EQ(fRecorder.fHeard.size(), 2u);
  for (const auto& heard : fRecorder.fHeard) {
    EXPECT_EQ(heard.message, 10010);
    EXPECT_EQ(heard.value, 0);
    EXPECT_EQ(heard.pane, nullptr);
  }
}

TEST_F(PictureView, ScrollPositionsPutTheWindowsEdgeOnThePicturesEdge) {
  fView->Zoom(2.0);
  struct Case {
    double scroll;
    float centre;
    float reported;
  };
  const Case cases[] = {{0.0, 0.25f, 0.0f}, {1.0, 0.75f, 1.0f}, {0.5, 0.5f, 0.5f}, {0.25, 0.375f, 0.25f},
                        {-2.0, 0.25f, 0.0f}, {7.0, 0.75f, 1.0f}, {kNaN, 0.5f, 0.5f}};
  for (const Case& c : cases) {
    fView->SetHorizontalScroll(c.scroll);
    fView->SetVerticalScroll(1.0 - (std::isnan(c.scroll) ? 0.5 : c.scroll));
    FPoint position;
    fView->GetScrollerPosition(position);
    EXPECT_FLOAT_EQ(fView->GetCentre().h, c.centre) << c.scroll;
    EXPECT_FLOAT_EQ(position.h, c.reported) << c.scroll;
    EXPECT_NEAR(position.v, 1.0 - std::clamp(std::isnan(c.scroll) ? 0.5 : c.scroll, 0.0, 1.0), 1e-6) << c.scroll;
  }
}

TEST_F(PictureView, AtZoomOneTheScrollersAreInTheMiddleWhateverTheCentre) {
  fView->SetHorizontalScroll(0.0);
  fView->SetVerticalScroll(1.0);
  FPoint position;
  fView->GetScrollerPosition(position);
  EXPECT_FLOAT_EQ(position.h, 0.5f);
  EXPECT_FLOAT_EQ(position.v, 0.5f);
  EXPECT_FLOAT_EQ(fView->GetCentre().h, 0.5f);
}

TEST_F(PictureView, WindowAndTextureConversionsAreInverse) {
  struct Setting {
    double zoom;
    FPoint centre;
  };
  const Setting settings[] = {{1.0, FPoint(0.5f, 0.5f)}, {2.5, FPoint(0.3f, 0.7f)}, {20.0, FPoint(0.9f, 0.1f)},
                              {7.0, FPoint(0.5f, 0.5f)}};
  const FPoint points[] = {FPoint(0.0f, 0.0f), FPoint(120.0f, 160.0f), FPoint(33.5f, 71.25f), FPoint(-20.0f, 400.0f)};
  for (const Setting& s : settings) {
    auto* view = new TQTImageView;
    view->PutInside(fWindow);
    view->ResizeFrameTo(kWidth, kHeight, false);
    view->Zoom(s.zoom, s.centre);
    for (FPoint p : points) {
      FPoint tex, back;
      view->WindowToTexCoord(p, tex);
      view->TexCoordToWindow(tex, back);
      EXPECT_NEAR(back.h, p.h, 2e-3) << s.zoom;
      EXPECT_NEAR(back.v, p.v, 2e-3) << s.zoom;
      FPoint window, again;
      const FPoint t(p.v / 120.0f, p.h / 160.0f);  // texture points spread the same way
      view->TexCoordToWindow(t, window);
      view->WindowToTexCoord(window, again);
      EXPECT_NEAR(again.h, t.h, 1e-5) << s.zoom;
      EXPECT_NEAR(again.v, t.v, 1e-5) << s.zoom;
    }
    delete view;
  }
}

TEST_F(PictureView, TheFrameShowsTheZoomedWindowOfThePicture) {
  struct Case {
    double zoom;
    FPoint centre;
    FPoint window;
    FPoint tex;
  };
  const Case cases[] = {
      {1.0, FPoint(0.5f, 0.5f), FPoint(0.0f, 0.0f), FPoint(0.0f, 0.0f)},
      {1.0, FPoint(0.5f, 0.5f), FPoint(120.0f, 160.0f), FPoint(1.0f, 1.0f)},
      {2.0, FPoint(0.5f, 0.5f), FPoint(0.0f, 0.0f), FPoint(0.25f, 0.25f)},
      {2.0, FPoint(0.5f, 0.5f), FPoint(60.0f, 80.0f), FPoint(0.5f, 0.5f)},
      {4.0, FPoint(0.25f, 0.75f), FPoint(120.0f, 0.0f), FPoint(0.375f, 0.625f)},
  };
  for (const Case& c : cases) {
    auto* view = new TQTImageView;
    view->PutInside(fWindow);
    view->ResizeFrameTo(kWidth, kHeight, false);
    view->Zoom(c.zoom, c.centre);
    FPoint tex;
    view->WindowToTexCoord(c.window, tex);
    EXPECT_NEAR(tex.v, c.tex.v, 1e-6) << c.zoom;
    EXPECT_NEAR(tex.h, c.tex.h, 1e-6) << c.zoom;
    delete view;
  }
}

// ---------------------------------------------------------------------------------------
// Drawing

// Red top left, green top right, blue bottom left, white bottom right.
struct Quadrant {
  int r, g, b;
};
Quadrant QuadrantAt(FPoint tex) {
  const bool right = tex.h >= 0.5f, bottom = tex.v >= 0.5f;
  if (!bottom) return right ? Quadrant{0, 255, 0} : Quadrant{255, 0, 0};
  return right ? Quadrant{255, 255, 255} : Quadrant{0, 0, 255};
}

std::string WriteQuadrants(const testsupport::ScratchFolder& folder, const char* name) {
  constexpr int kSide = 64;
  std::vector<UInt8> bgra(std::size_t(kSide) * kSide * 4);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const Quadrant q = QuadrantAt(FPoint((y + 0.5f) / kSide, (x + 0.5f) / kSide));
      UInt8* p = &bgra[(std::size_t(y) * kSide + x) * 4];
      p[0] = UInt8(q.b), p[1] = UInt8(q.g), p[2] = UInt8(q.r), p[3] = 255;
    }
  }
  const std::string path = folder.PathTo(name);
  EXPECT_EQ(PNGEncoder::WriteBGRA(path, bgra.data(), kSide, kSide, false), PNGEncoder::kOK);
  return path;
}

class PictureDrawing : public PictureView {
 protected:
  bool DrawNow() { return testsupport::DrawViewAndReadBack(fView, kWidth, kHeight, fPixels, {0.2f, 0.4f, 0.6f}); }
  Quadrant PixelAt(int x, int y) const {
    const std::size_t i = testsupport::PixelIndexFromTop(kWidth, kHeight, x, y);
    return Quadrant{fPixels[i], fPixels[i + 1], fPixels[i + 2]};
  }
  // Every pixel of a grid over the frame shows the quadrant that the conversion puts under
  // its centre (pixels next to a quadrant's edge, where the texture blends, left out).
  void ExpectPixelsFollowTheConversions(const char* what) {
    int checked = 0;
    for (int y = 2; y < kHeight; y += 7) {
      for (int x = 3; x < kWidth; x += 7) {
        FPoint tex;
        fView->WindowToTexCoord(FPoint(y + 0.5f, x + 0.5f), tex);
        const float margin = float(1.5 / 64.0);
        if (std::fabs(tex.h - 0.5f) < margin || std::fabs(tex.v - 0.5f) < margin) continue;
        const Quadrant want = QuadrantAt(tex), got = PixelAt(x, y);
        EXPECT_NEAR(got.r, want.r, 8) << what << " at " << x << "," << y;
        EXPECT_NEAR(got.g, want.g, 8) << what << " at " << x << "," << y;
        EXPECT_NEAR(got.b, want.b, 8) << what << " at " << x << "," << y;
        ++checked;
      }
    }
    EXPECT_GT(checked, 200) << what;  // most of the grid, not a few stray pixels
  }
  testsupport::ScratchFolder fFolder{"picture-view"};
  std::vector<unsigned char> fPixels;
};

TEST_F(PictureDrawing, ThePictureIsDrawnZoomedAsTheConversionsSay) {
  fView->SetPictureFile(LFile(WriteQuadrants(fFolder, "quadrants.png")), false);
  if (!DrawNow()) GTEST_SKIP() << "no OpenGL";
  ASSERT_TRUE(fView->IsPictureLoaded());
  ExpectPixelsFollowTheConversions("zoom 1");
  // The quadrants meet in the middle of the frame at zoom 1.
  EXPECT_EQ(PixelAt(40, 30).r, 255);
  EXPECT_EQ(PixelAt(120, 90).b, 255);

  fView->Zoom(4.0, FPoint(0.45f, 0.6f));
  ASSERT_TRUE(DrawNow());
  ExpectPixelsFollowTheConversions("zoom 4");
  // The window [0.325, 0.575] x [0.475, 0.725]: the red quadrant only in the top-left corner.
  FPoint corner;
  fView->TexCoordToWindow(FPoint(0.5f, 0.5f), corner);
  EXPECT_NEAR(corner.h, 16.0f, 1e-3);
  EXPECT_NEAR(corner.v, 84.0f, 1e-3);
  EXPECT_EQ(PixelAt(8, 40).r, 255);
  EXPECT_EQ(PixelAt(8, 40).g, 0);
  EXPECT_EQ(PixelAt(100, 40).g, 255);
  EXPECT_EQ(PixelAt(100, 40).r, 0);
}

TEST_F(PictureDrawing, AnEmptyPathShowsAWhiteFrameAndAFileThatCannotLoadShowsNothing) {
  if (!DrawNow()) GTEST_SKIP() << "no OpenGL";
  EXPECT_EQ(PixelAt(80, 60).r, 255);
  EXPECT_EQ(PixelAt(80, 60).g, 255);
  EXPECT_EQ(PixelAt(80, 60).b, 255);
  EXPECT_EQ(PictureMessages(), 0);

  fView->SetPictureFile(LFile(fFolder.PathTo("missing.png")), false);
  ASSERT_TRUE(DrawNow());
  EXPECT_FALSE(fView->IsPictureLoaded());
  EXPECT_EQ(PixelAt(80, 60).r, 51) << "the pane left undrawn";
  // Tried once per request: drawing again neither reads it again nor broadcasts again.
  ASSERT_TRUE(DrawNow());
  EXPECT_EQ(PictureMessages(), 1);
}

TEST_F(PictureDrawing, ThePictureIsReadAgainOnlyWhenAsked) {
  const LFile picture(WriteQuadrants(fFolder, "quadrants.png"));
  fView->SetPictureFile(picture, false);
  if (!DrawNow()) GTEST_SKIP() << "no OpenGL";
  EXPECT_EQ(PictureMessages(), 1);
  fView->Zoom(3.0, FPoint(0.2f, 0.7f));
  const int afterZoom = PictureMessages();

  // The same file without a reload: nothing is read, zoom and centre stay.
  ASSERT_TRUE(DrawNow());
  fView->SetPictureFile(picture, false);
  ASSERT_TRUE(DrawNow());
  EXPECT_EQ(PictureMessages(), afterZoom);
  EXPECT_DOUBLE_EQ(fView->GetZoom(), 3.0);

  // With a reload: read again, zoom 1 and the centre in the middle, and one broadcast.
  fView->SetPictureFile(picture, true);
  ASSERT_TRUE(DrawNow());
  EXPECT_EQ(PictureMessages(), afterZoom + 1);
  EXPECT_DOUBLE_EQ(fView->GetZoom(), 1.0);
  EXPECT_FLOAT_EQ(fView->GetCentre().v, 0.5f);
  EXPECT_FLOAT_EQ(fView->GetCentre().h, 0.5f);
  EXPECT_TRUE(fView->IsPictureLoaded());

  // Another file is read without being asked.
  fView->Zoom(2.0);
  fView->SetPictureFile(LFile(WriteQuadrants(fFolder, "other.png")), false);
  ASSERT_TRUE(DrawNow());
  EXPECT_DOUBLE_EQ(fView->GetZoom(), 1.0);
  LFile shown;
  fView->GetPictureFile(shown);
  std::string path;
  ASSERT_TRUE(shown.GetFileSystemPath(path));
  EXPECT_EQ(path, fFolder.PathTo("other.png"));
}

// A name given without its extension is completed when the picture is read; the view must
// not take the completed name for another picture and read it again at every draw, which
// would throw the user's zoom away each frame.
TEST_F(PictureDrawing, APictureNamedWithoutItsExtensionKeepsItsZoomFromDrawToDraw) {
  WriteQuadrants(fFolder, "noext.png");
  fView->SetPictureFile(LFile(fFolder.PathTo("noext")), false);
  if (!DrawNow()) GTEST_SKIP() << "no OpenGL";
  ASSERT_TRUE(fView->IsPictureLoaded());
  fView->Zoom(5.0);
  ASSERT_TRUE(DrawNow());
  ASSERT_TRUE(DrawNow());
  EXPECT_DOUBLE_EQ(fView->GetZoom(), 5.0);
  EXPECT_EQ(PictureMessages(), 2);  // the read and the zoom
}

}  // namespace
