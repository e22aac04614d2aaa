// The dome forms of the heads-up text, drawn off screen and read back on a render machine
// of a spherical-screen edition: the textured cursor and its half size, the block below the
// pointer as the text reads (and turned with the text angle), rendered into one square
// texture and mapped as one keystoned mesh (GL calls counted through libepoxy), the fixed
// block moved off the cursor, the rows drawn one by one without the off-screen switch, and
// the on-screen information block at a corner.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "HUDTestFixture.h"
#include "foundation/containers/TArray.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/system/TProduct.h"
#include "platform/QuickDraw.h"
#include "render/TAngledStringDrawer.h"
#include "render/TFBOTexture.h"
#include "render/TOpenGLColour.h"
#include "render/TOstrelGDI.h"
#include "render/TRenderTextureFactory.h"
#include "render/TSkyQuad.h"
#include "selection/TInfoAtom.h"
#include "selection/TStaticAtom.h"
#include "tests/support/ScopedEnv.h"

using namespace hudtest;

namespace {


class DomeEdition : public TProduct {
 public:
  bool GetIsLumenvault() const override { return renderMachine; }
  bool HasSphericalScreen() const override { return spherical; }
  bool renderMachine = true;
  bool spherical = true;
};

class DomeHUD : public HUDFixture {
 protected:
  void SetUp() override {
    fEdition = new DomeEdition;
    TProduct::SetProduct(fEdition);  // owned from here on
    OpenPane(kWidth, kHeight);
    InstallCursorImage();
    fSceneHost.projector = &fProjector;
    fDome.font->UseFont(1.0);
    FontInfo info;
    gGDI.GetFontInfo(&info);
    fLine = info.ascent + info.descent + info.leading;
  }
  void TearDown() override {
    HUDFixture::TearDown();
    TProduct::SetProduct(nullptr);
  }
  // Three rows: two titled, one not.
  void MakeRows(TArray<TInfoAtom*>& atoms) {
    atoms.AddItem(new TStaticAtom(1, 1, LStr255("Name"), LStr255("Vega")));
    atoms.AddItem(new TStaticAtom(2, 1, LStr255(), LStr255("HHHH")));
    atoms.AddItem(new TStaticAtom(3, 1, LStr255("Magnitude"), LStr255("0.03")));
  }
  static void DeleteRows(TArray<TInfoAtom*>& atoms) {
    TInfoAtom* atom = nullptr;
    while (atoms.RemoveLastItem(atom)) delete atom;
  }
  static constexpr int kWidth = 1024;
  static constexpr int kHeight = 768;
  DomeEdition* fEdition = nullptr;
  CentredProjector fProjector{FPoint(kHeight, kWidth), FPoint(kHeight / 2, kWidth / 2)};
  int fLine = 0;
};

// The centroid of the pixels that pass the test.
template <class Test>
FPoint Centroid(const rendertest::Pixels& pixels, Test test) {
  double v = 0, h = 0;
  long n = 0;
  for (int y = 0; y < pixels.height(); ++y)
    for (int x = 0; x < pixels.width(); ++x)
      if (test(pixels.At(x, y))) {
        v += y;
        h += x;
        ++n;
      }
  return n > 0 ? FPoint(float(v / n), float(h / n)) : FPoint(-1, -1);
}

TEST_F(DomeHUD, TheCursorIsASquareOfAThirtiethOfTheDomeRadiusTurnedByTheAngle) {
  TestObject star;
  FPoint where(300, 400);
  float half = 0.0f;
  star.DrawHUDCursor(Scene(), where, 0.0, half);
  // Geometry centre 512 pixels from the left edge: 512 / 30 at scale 1.
  EXPECT_NEAR(half, 17.07, 0.01);
  rendertest::Pixels pixels = Read();
  const Box square = Find(pixels, IsReddish);
  ASSERT_FALSE(square.Empty());
  EXPECT_NEAR(square.left, 400 - 17, 1);
  EXPECT_NEAR(square.right, 400 + 17, 1);
  EXPECT_NEAR(square.top, 300 - 17, 1);
  EXPECT_NEAR(square.bottom, 300 + 17, 1);

  // An eighth of a turn: the corners reach 17 x sqrt 2 along the axes.
  fPane->drawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
  fDome.markerScale = 2.0;
  star.DrawHUDCursor(Scene(), where, kPi / 4, half);
  EXPECT_NEAR(half, 34.13, 0.01);
  pixels = Read();
  const Box turned = Find(pixels, IsReddish);
  EXPECT_NEAR(turned.right - 400, 34.13 * std::sqrt(2.0), 2);
  EXPECT_TRUE(IsReddish(pixels.At(400 + 40, 300)));
  EXPECT_FALSE(IsReddish(pixels.At(400 + 30, 300 + 30)));
}

TEST_F(DomeHUD, WithoutTheCursorImageNothingIsDrawnAndNoHalfSizeIsGiven) {
  delete TSelection::sHUDCursorTexture;
  TSelection::sHUDCursorTexture = nullptr;
  testsupport::ScopedEnv noData("CORVANTIS_DATA", "/nonexistent");
  TestObject star;
  FPoint where(300, 400);
  float half = -1.0f;
  star.DrawHUDCursor(Scene(), where, 0.0, half);
  EXPECT_EQ(half, -1.0f);
  EXPECT_TRUE(Find(Read(), IsLit).Empty());
  // The image is looked for again on the next call.
  delete TSelection::sHUDCursorTexture;
  TSelection::sHUDCursorTexture = nullptr;
}

TEST_F(DomeHUD, RenderMachineDrawsTheCursorAndTheBlockBelowItAsOneKeystonedMesh) {
  TestObject star;
  // Off the dome's axis, where the text is turned.
  const FPoint pointer(200, 700);
  const double angle = TAngledStringDrawer::GetStringAngleForDome(Scene(), pointer);
  ASSERT_LT(angle, -0.2);
  // A first block makes the texture and its frame buffer; the second only draws.
  ASSERT_TRUE(star.DrawHUDForDome(Scene(), fDome.chooserAtoms.get(), pointer));
  fPane->drawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
  rendertest::GLCallRecorder recorder;
  ASSERT_TRUE(star.DrawHUDForDome(Scene(), fDome.chooserAtoms.get(), pointer));
  const auto calls = recorder.Calls();
  const rendertest::Pixels pixels = Read();
  pixels.SavePNG("dome-hud-render-machine");

  // The cursor around the pointer.
  const FPoint cursor = Centroid(pixels, IsReddish);
  EXPECT_NEAR(cursor.v, pointer.v, 1.0);
  EXPECT_NEAR(cursor.h, pointer.h, 1.0);
  // The text's middle lies L + half + H/2 from the pointer along the text's down direction
  // (cos, -sin), three rows of the render-machine font.
  const double half = 512.0 / 30.0;
  const FPoint text = Centroid(pixels, IsBluish);
  const double dv = text.v - pointer.v, dh = text.h - pointer.h;
  const double down = dv * std::cos(angle) - dh * std::sin(angle);
  EXPECT_NEAR(down, fLine + half + 1.5 * fLine, 6);
  EXPECT_GT(Find(pixels, IsBluish).count, 100);

  // One capture into a 512-pixel square (half of 768 is 384, up to a power of two), and
  // its texture drawn once as the quad strips of one keystone grid.
  ASSERT_NE(TRenderTextureFactory::Get()->GetCollection(512, 512), nullptr);
  EXPECT_EQ(TRenderTextureFactory::Get()->GetCollection(256, 256), nullptr);
  TFBOTexture* texture = TRenderTextureFactory::Get()->GetTextureObject(0, 512, 512);
  ASSERT_NE(texture, nullptr);
  long ortho = 0, strips = 0, boundTexture = 0;
  for (const auto& call : calls) {
    if (call.name == "glOrtho") ++ortho;
    if (call.name == "glBegin" && call.arguments[0] == double(GL_QUAD_STRIP)) ++strips;
    if (call.name == "glBindTexture" && call.arguments[1] == double(texture->GetTextureID())) ++boundTexture;
  }
  EXPECT_EQ(ortho, 1);
  EXPECT_EQ(boundTexture, 1);
  // The block's height is the grid's vertical density: rows = trunc(p (p / H) / 13 + 1).
  const double p = fSky.pixelsPerRadian;
  EXPECT_EQ(strips, long(p * (p / (3.0 * fLine)) / 13.0 + 1.0));
}

TEST_F(DomeHUD, OffscreenAndDirectDrawingPutTheTextInTheSamePlace) {
  TArray<TInfoAtom*> atoms;
  MakeRows(atoms);
  TOpenGLColour colour(1, 1, 1, 1);
  for (double angle : {0.0, 0.7}) {
    FPoint pointer(300, 400);
    Box boxes[2];
    for (int direct = 0; direct < 2; ++direct) {
      fHUDHost.offscreen = direct == 0;
      fPane->drawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
      rendertest::GLCallRecorder recorder;
      TSelection::DrawHUDTextForDome(Scene(), pointer, angle, colour, fDome.font.get(), &atoms, 17.0f);
      EXPECT_EQ(recorder.Count("glOrtho"), direct ? 0u : 1u);
      boxes[direct] = Find(Read(), IsLit);
      ASSERT_GT(boxes[direct].count, 100) << angle << " " << direct;
    }
    EXPECT_NEAR(boxes[0].top, boxes[1].top, 3) << angle;
    EXPECT_NEAR(boxes[0].left, boxes[1].left, 3) << angle;
    EXPECT_NEAR(boxes[0].bottom, boxes[1].bottom, 3) << angle;
    EXPECT_NEAR(boxes[0].right, boxes[1].right, 3) << angle;
  }
  DeleteRows(atoms);
}

TEST_F(DomeHUD, TheBlockTurnsWithTheTextAngle) {
  TArray<TInfoAtom*> atoms;
  MakeRows(atoms);
  TOpenGLColour colour(1, 1, 1, 1);
  FPoint pointer(384, 700);
  // A quarter turn: the text's down direction (cos, -sin) points left.
  TSelection::DrawHUDTextForDome(Scene(), pointer, kPi / 2, colour, fDome.font.get(), &atoms, 17.0f);
  const rendertest::Pixels pixels = Read();
  pixels.SavePNG("dome-hud-turned");
  const Box text = Find(pixels, IsLit);
  ASSERT_GT(text.count, 100);
  // Standing on its side: taller than wide, centred L + 17 + H/2 left of the pointer.
  EXPECT_GT(text.bottom - text.top, text.right - text.left);
  const FPoint centre = Centroid(pixels, IsLit);
  EXPECT_NEAR(centre.h, pointer.h - (fLine + 17 + 1.5 * fLine), 8);
  EXPECT_NEAR(centre.v, pointer.v, 30);
  DeleteRows(atoms);
}

TEST_F(DomeHUD, NearTheRimTheBlockStandsAboveThePointer) {
  // A dome of radius 512 whose centre lies 100 pixels above the window; text upright on its
  // axis (h = 512).
  CentredProjector high(FPoint(kHeight, kWidth), FPoint(-100, 512));
  fSceneHost.projector = &high;
  TArray<TInfoAtom*> atoms;
  MakeRows(atoms);
  TOpenGLColour colour(1, 1, 1, 1);
  struct Case {
    float pointerV;
    bool above;
  };
  // 300 from the centre: below fits; 500 from it: the block would leave the dome.
  for (const Case& c : {Case{200, false}, Case{400, true}}) {
    fPane->drawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
    FPoint pointer(c.pointerV, 512);
    TSelection::DrawHUDTextForDome(Scene(), pointer, 0.0, colour, fDome.font.get(), &atoms, 17.0f);
    const Box text = Find(Read(), IsLit);
    ASSERT_GT(text.count, 100) << c.pointerV;
    if (c.above) {
      EXPECT_LT(text.bottom, pointer.v - fLine - 17 + 2);
    } else {
      EXPECT_GT(text.top, pointer.v + fLine + 17 - 2);
    }
  }
  DeleteRows(atoms);
}

TEST_F(DomeHUD, TheFixedBlockMovesSidewaysOffThePointer) {
  fDome.fixedPosition = true;
  fDome.textAltitude = 20.0;
  TArray<TInfoAtom*> atoms;
  MakeRows(atoms);
  TOpenGLColour colour(1, 1, 1, 1);
  // Latitude 20 on the gnomonic dome-fixed projector: 500 tan 20 degrees above the centre.
  const double fixedV = 384 - 500 * std::tan(20 * kPi / 180);
  FPoint away(700, 100);
  TSelection::DrawHUDTextForDome(Scene(), away, 0.0, colour, fDome.font.get(), &atoms, 17.0f);
  const rendertest::Pixels still = Read();
  const Box block = Find(still, IsLit);
  const FPoint fixed((block.top + block.bottom) / 2.0f, (block.left + block.right) / 2.0f);
  EXPECT_NEAR(fixed.v, fixedV, 8);
  EXPECT_NEAR(fixed.h, 512, 4);

  // The pointer 10 pixels left of the block's centre: the block moves off it to the right,
  // its left edge then clear of the cursor.
  fPane->drawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
  FPoint pointer(float(fixedV), float(fixed.h - 10));
  TSelection::DrawHUDTextForDome(Scene(), pointer, 0.0, colour, fDome.font.get(), &atoms, 17.0f);
  const Box moved = Find(Read(), IsLit);
  ASSERT_FALSE(moved.Empty());
  EXPECT_GT(moved.left, pointer.h + 17);
  EXPECT_NEAR(moved.left - block.left, 17 + (block.right - block.left) / 2.0 + 5 - 10, 12);
  DeleteRows(atoms);
}

TEST_F(DomeHUD, OnscreenInformationAtACornerStaysInsideTheInformationRectangle) {
  fHUDHost.infoRect = FRect(100, 200, 600, 800);
  TArray<TInfoAtom*> atoms;
  atoms.AddItem(new TStaticAtom(6401, 7, LStr255(), LStr255("Alt 10")));
  atoms.AddItem(new TStaticAtom(6400, 7, LStr255(), LStr255("Az 20")));
  atoms.AddItem(new TStaticAtom(1301, 8, LStr255(), LStr255("HHHH")));
  TOpenGLColour colour(1, 1, 1, 1);
  struct Case {
    bool spherical;
    short corner;
    bool bottomRight;
  };
  for (const Case& c : {Case{true, 7, true}, Case{false, -2, false}}) {
    fEdition->spherical = c.spherical;
    fPane->drawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
    TSelection::DrawOnscreenInfoTextForDome(Scene(), 0.0, colour, fDome.font.get(), &atoms, c.corner);
    const Box text = Find(Read(), IsLit);
    ASSERT_GT(text.count, 50) << c.corner;
    EXPECT_GE(text.top, 100 - 2) << c.corner;
    EXPECT_GE(text.left, 200 - 2) << c.corner;
    EXPECT_LE(text.bottom, 600 + 2) << c.corner;
    EXPECT_LE(text.right, 800 + 2) << c.corner;
    // The altitude and azimuth share the first line: two lines in all.
    EXPECT_LE(text.bottom - text.top, 2 * fLine + 2) << c.corner;
    if (c.bottomRight) {
      EXPECT_GT(text.top, 600 - 3 * fLine);
      EXPECT_GT(text.left, 600);
    } else {
      EXPECT_LT(text.bottom, 100 + 3 * fLine);
      EXPECT_LT(text.right, 400);
    }
  }
  DeleteRows(atoms);
}

TEST_F(DomeHUD, NoFontNoBlock) {
  TArray<TInfoAtom*> atoms;
  MakeRows(atoms);
  TOpenGLColour colour(1, 1, 1, 1);
  FPoint pointer(200, 512);
  TSelection::DrawHUDTextForDome(Scene(), pointer, 0.0, colour, nullptr, &atoms, 17.0f);
  TSelection::DrawOnscreenInfoTextForDome(Scene(), 0.0, colour, nullptr, &atoms, short(0));
  EXPECT_TRUE(Find(Read(), IsLit).Empty());
  DeleteRows(atoms);
}

TEST_F(DomeHUD, OnlyRenderMachinesDrawTheDomeForm) {
  fEdition->renderMachine = false;
  TestObject star;
  EXPECT_FALSE(star.DrawHUDForDome(Scene(), fDome.chooserAtoms.get(), FPoint(200, 512)));
  fEdition->renderMachine = true;
  fSceneHost.editing = true;
  EXPECT_FALSE(star.DrawHUDForDome(Scene(), fDome.chooserAtoms.get(), FPoint(200, 512)));
  EXPECT_TRUE(Find(Read(), IsLit).Empty());
}

}  // namespace
