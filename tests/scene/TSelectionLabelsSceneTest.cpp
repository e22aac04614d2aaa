// Labels and markers in a real sky view: how far off the window a label may still show,
// the label request an object puts into the scene's name lists, and the markers and text
// as drawn, read back from the frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SelectionActionsFixture.h"
#include "document/TSituation.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/strings/LString.h"
#include "layers/TLayer.h"
#include "layers/TLayerHandler.h"
#include "projection/TNameList.h"
#include "projection/TProjector.h"
#include "render/TFontFace.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "scene/TScene.h"

namespace scenetest {
namespace {

// What the drawing layer draws: a label or a bare marker at an anchor.
struct Drawn {
  FPoint anchor;
  std::string text;  // empty: the marker alone, through DrawMarkerPreString
  TSelection::ArrowType type;
  double scale;
};

// Clears the frame to black, then draws its labels in white.
class LabelDrawingLayer : public TLayer {
 public:
  using TLayer::TLayer;
  void DrawLayer(TScene*, const VRect&, unsigned char) override {
    if (TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer()) drawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
    TFontFace font;
    font.SetFontSize(14);
    for (const Drawn& d : sDrawn) {
      TOpenGLColour white(1.0f, 1.0f, 1.0f, 1.0f);
      if (d.text == "-") {
        FPoint next;
        TSelection::DrawMarkerPreString(d.anchor, d.type, d.scale, white, next, 0.0);
        continue;
      }
      const LStr255 text(d.text.c_str());
      TSelection::DrawLabel(d.anchor, &text[0], d.type, &font, white, d.scale, 0.0);
    }
  }
  static std::vector<Drawn> sDrawn;
};
std::vector<Drawn> LabelDrawingLayer::sDrawn;

class LabelDrawingHandler : public TLayerHandler {
 public:
  LabelDrawingHandler() : TLayerHandler(100, 100) {}
  TLayer* CreateNewLayer(TSituation* situation) override { return new LabelDrawingLayer(situation, this); }
};

// A layer at the planets' drawing order, around which the scene places its labels.
class PlanetsOrderLayer : public TLayer {
 public:
  using TLayer::TLayer;
  void DrawLayer(TScene*, const VRect&, unsigned char) override {}
};

class PlanetsOrderHandler : public TLayerHandler {
 public:
  PlanetsOrderHandler() : TLayerHandler(10000, 10000) {}
  TLayer* CreateNewLayer(TSituation* situation) override { return new PlanetsOrderLayer(situation, this); }
};

class SelectionLabels : public SelectionActionsTest {
 protected:
  void TearDown() override {
    LabelDrawingLayer::sDrawn.clear();
    SelectionActionsTest::TearDown();
  }
  // A new situation and scene with the drawing layer.
  void MakeDrawingScene() { MakeSceneWith(new LabelDrawingHandler); }
  // A new situation and scene with the layer of the handler (the registry takes it).
  void MakeSceneWith(TLayerHandler* handler) {
    fRegistry->AddLayerHandler(handler);
    fSituation = NewSituation();
    fScene = NewScene(fSituation);
  }
  bool Lit(int x, int y) {
    const TOpenGLColour c = PixelAt(fScene, x, y);
    return c.red > 0.5f && c.green > 0.5f && c.blue > 0.5f;
  }
  // Lit pixels in the box (x from left to right, y from top to bottom, inclusive).
  int LitIn(int left, int top, int right, int bottom) {
    int count = 0;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) count += Lit(x, y) ? 1 : 0;
    return count;
  }
};

TEST_F(SelectionLabels, ALabelMayShow300PixelsAboveOrBelowAnd1000Sideways) {
  // A narrow field, so that points far off the window still lie in front of the viewer.
  fScene->SetFieldOfView(0.02, 0.015);
  FRect extent;
  fScene->GetFExtent(extent);
  const float midV = (extent.top + extent.bottom) / 2.0f;
  const float midH = (extent.left + extent.right) / 2.0f;
  struct Case {
    float v, h;
    bool visible;
  };
  const Case kCases[] = {
      {midV, extent.left - 900.0f, true},  {midV, extent.left - 1100.0f, false},
      {midV, extent.right + 900.0f, true}, {extent.top - 290.0f, midH, true},
      {extent.top - 310.0f, midH, false},  {extent.bottom + 310.0f, midH, false},
  };
  for (const Case& c : kCases) {
    PlacedSelection object("object", DirectionAt(c.v, c.h));
    FPoint where;
    float offset = -1.0f;
    EXPECT_EQ(object.GetLabelPosition(fScene, where, offset), c.visible) << c.v << ", " << c.h;
    EXPECT_EQ(offset, 0.0f);
    EXPECT_NEAR(where.h, c.h, 0.5) << c.v << ", " << c.h;
  }
  long width = 1, ascent = 1, below = 1, leading = 1;
  FPoint anchor(5.0f, 5.0f);
  PlacedSelection far("far", DirectionAt(midV, extent.left - 1100.0f));
  EXPECT_FALSE(far.GetLabelDimensions(fScene, width, ascent, below, leading, anchor));
  EXPECT_EQ(width + ascent + below + leading, 0);
  PlacedSelection near("Vega", DirectionAt(midV, midH));
  ASSERT_TRUE(near.GetLabelDimensions(fScene, width, ascent, below, leading, anchor));
  EXPECT_GT(ascent, 0);
  EXPECT_GE(below, ascent / 3) << "the text reaches a third of its ascent below the anchor";
  // The text's width plus the room of a marker at scale 1.
  EXPECT_GT(width, 10);
  EXPECT_NEAR(anchor.h, midH, 0.5);

  // The preferences' label-arrows switch: without markers the label is 8 pixels narrower
  // (10 of room with a marker at scale 1, 2 without).
  ASSERT_NE(gXApplication, nullptr);
  const UInt8 arrows = gXApplication->fLabelArrows;
  long widths[2] = {0, 0};
  for (UInt8 on : {0, 1}) {
    gXApplication->fLabelArrows = on;
    ASSERT_TRUE(near.GetLabelDimensions(fScene, widths[on], ascent, below, leading, anchor));
  }
  gXApplication->fLabelArrows = arrows;
  EXPECT_EQ(widths[1] - widths[0], 8);
}

TEST_F(SelectionLabels, ASelectedObjectQueuesOneLabelOfItsOwnAtTheLowestPriority) {
  MakeSceneWith(new PlanetsOrderHandler);
  FRect extent;
  fScene->GetFExtent(extent);
  struct Case {
    const char* name;
    float v, h;
    SInt32 precedence;
    long kind;
  };
  constexpr Case kCases[] = {{"Vega", 100.0f, 120.0f, 10000, 6}, {"Deneb", 200.0f, 250.0f, 9999, 0}};
  for (const Case& c : kCases) {
    PlacedSelection object(c.name, DirectionAt(c.v, c.h), 0.03);
    object.SetLabelPrecedence(c.precedence);
    PlacedSelection::Place(object);
    // Outside a rebuild of the name lists nothing is queued.
    object.AddSelectionToNameList(fScene, nullptr);
    fSituation->SetSelectedViaValueList(&object, false, true);
    fScene->Draw(nullptr);
    const TNameList* mine = nullptr;
    for (TNameList* list : fScene->GetNameLists())
      if (list->GetFirst() != nullptr && list->GetFirst()->fKey == object.GetKey(fSituation)) mine = list;
    ASSERT_NE(mine, nullptr) << c.precedence;
    EXPECT_EQ(mine->GetKind(), c.kind) << c.precedence;
    EXPECT_EQ(mine->GetFirst()->fNext, nullptr);
    EXPECT_EQ(mine->GetFirst()->fPriority, -2147483647L - 1);
    fSituation->SetSelectedViaValueList(&object, true, false);
  }
}

TEST_F(SelectionLabels, MarkersAreFilledUpToScale2AndOutlinedAbove) {
  MakeDrawingScene();
  // Left-pointing markers: the tip a half gap right of the anchor, the base 7t further.
  LabelDrawingLayer::sDrawn = {{FPoint(60.0f, 40.0f), "-", TSelection::kArrowLeft, 2.0},
                               {FPoint(60.0f, 140.0f), "-", TSelection::kArrowLeft, 8.0},
                               {FPoint(160.0f, 40.0f), "-", TSelection::kArrowNone, 2.0}};
  fScene->Draw(nullptr);
  // Scale 2: t = 1.2, the base 8.4 right of the tip at 41.2, 6 across; the middle of the
  // triangle is filled.
  EXPECT_TRUE(Lit(47, 60));
  // Scale 8: t = 4.8; the tip at 144.8, the base 33.6 further, 24 across: outlines of
  // width 4, so the middle stays dark while the base line is drawn.
  EXPECT_FALSE(Lit(166, 60));
  EXPECT_TRUE(Lit(178, 60));
  // No marker: nothing drawn.
  EXPECT_EQ(LitIn(30, 150, 60, 170), 0);
}

TEST_F(SelectionLabels, ALabelIsItsMarkerThenItsText) {
  MakeDrawingScene();
  LabelDrawingLayer::sDrawn = {{FPoint(60.0f, 40.0f), "Vega", TSelection::kArrowLeft, 1.0},
                               {FPoint(160.0f, 200.0f), "Deneb", TSelection::kArrowRight, 1.0},
                               {FPoint(240.0f, 40.0f), "", TSelection::kArrowLeft, 1.0}};
  fScene->Draw(nullptr);
  // The marker from 41 to 48; the text from 50 on, around the anchor's line.
  EXPECT_GT(LitIn(42, 58, 47, 62), 0) << "the marker";
  EXPECT_GT(LitIn(50, 48, 100, 66), 5) << "the text";
  EXPECT_EQ(LitIn(20, 40, 38, 80), 0) << "nothing before the anchor";
  // A right-pointing label: the text from the anchor, the marker after it.
  EXPECT_GT(LitIn(200, 148, 240, 166), 5) << "the text";
  EXPECT_EQ(LitIn(185, 148, 198, 170), 0) << "nothing before the anchor";
  // An empty text draws nothing, not even its marker.
  EXPECT_EQ(LitIn(30, 225, 80, 255), 0);
}

}  // namespace
}  // namespace scenetest
