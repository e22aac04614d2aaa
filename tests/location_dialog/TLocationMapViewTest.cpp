// The location dialog's map: a point of the map moves the working copy to the place under it
// (the centre is 0, 0; the left edge the meridian of 180 degrees; the top the north pole),
// the zoom keeps to 1 to 20, Cancel after moving the marker leaves the sky as it was, and the
// scroll bars follow the zoom and move the zoomed map.

#include <gtest/gtest.h>

#include <cmath>

#include "document/TSituation.h"
#include "foundation/geometry/FRect.h"
#include "framework/LScriptedTracking.h"
#include "framework/LScrollBar.h"
#include "location/TPlanetLocation.h"
#include "location_dialog/TLocationDialog.h"
#include "location_dialog/TLocationMapView.h"
#include "location_dialog/TSurfaceView.h"
#include "render/LView.h"
#include "tests/location_dialog/LocationDialogFixture.h"

namespace locationdialogtest {
namespace {

class LocationMap : public LocationDialogSky {
 protected:
  TLocationDialog* Open() {
    EXPECT_TRUE(fSituation->ObeyCommand(TLocationDialog::kLocationCommand, nullptr));
    return OpenDialog();
  }
  static TLocationMapView* Map(TLocationDialog* dialog) {
    return dynamic_cast<TLocationMapView*>(dialog->FindPaneByID(TSurfaceView::kMap));
  }
  static LScrollBar* Bar(TLocationDialog* dialog, PaneIDT id) {
    return dynamic_cast<LScrollBar*>(dialog->FindPaneByID(id));
  }
  // A click (pressed and released at once) at a distance along the bar from its start; a
  // negative distance counts from its end.
  static void ClickAlong(LScrollBar* bar, SInt16 along) {
    SDimension16 size;
    bar->GetFrameSize(size);
    const SInt16 length = bar->IsHorizontal() ? size.width : size.height;
    if (along < 0) along = SInt16(length + along);
    const SPoint32 at = bar->GetPortLocation();
    const Point inside = bar->IsHorizontal() ? Point{SInt16(at.v + size.height / 2), SInt16(at.h + along)}
                                             : Point{SInt16(at.v + along), SInt16(at.h + size.width / 2)};
    LScriptedTracking script({{inside, 1}});
    SMouseDownEvent down;
    down.wherePort = inside;
    down.whereLocal = inside;
    bar->PortToLocalPoint(down.whereLocal);
    bar->Click(down);
  }
};

TEST_F(LocationMap, APointOfTheMapIsThePlaceUnderIt) {
  TLocationDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  TLocationMapView* map = Map(dialog);
  ASSERT_NE(map, nullptr);
  auto* working = dynamic_cast<TPlanetLocation*>(dialog->GetWorkingLocation());
  ASSERT_NE(working, nullptr);
  const FRect f = map->LocalFrame();
  const float w = f.right - f.left, h = f.bottom - f.top;
  struct Case {
    float across, down;  // fractions of the frame
    double eastDegrees, latitudeDegrees;
  };
  const Case cases[] = {
      {0.5f, 0.5f, 0.0, 0.0},    {0.0f, 0.5f, 180.0, 0.0}, {0.5f, 0.0f, 0.0, 90.0},
      {0.5f, 1.0f, 0.0, -90.0},  {0.75f, 0.25f, 90.0, 45.0}, {0.25f, 0.75f, -90.0, -45.0},
  };
  for (const Case& c : cases) {
    map->Map2Location(FPoint(f.top + c.down * h, f.left + c.across * w));
    const double east = working->GetLongitude() / kDegrees;
    EXPECT_NEAR(std::remainder(east - c.eastDegrees, 360.0), 0.0, 1e-3) << c.across << " " << c.down;
    EXPECT_NEAR(working->GetLatitude() / kDegrees, c.latitudeDegrees, 1e-3) << c.across << " " << c.down;
    // And back: the observer's cross is drawn where the point was.
    FPoint at;
    map->TexCoordToWindow(TLocationMapView::SurfaceToTexture(working->GetLongitude(), working->GetLatitude()), at);
    if (c.across > 0.0f) {
      EXPECT_NEAR(at.h, f.left + c.across * w, 0.01);
    }
    EXPECT_NEAR(at.v, f.top + c.down * h, 0.01);
  }
  // The observer is where it was until OK.
  EXPECT_NEAR(Observer()->GetLatitude(), 51.4769 * kDegrees, 1e-9);
  Click(dialog, 901);
  EXPECT_NEAR(Observer()->GetLatitude(), 51.4769 * kDegrees, 1e-9);
  EXPECT_NEAR(Observer()->GetLongitude(), 0.0, 1e-9);
}

TEST_F(LocationMap, ZoomStopsAtOneAndTwentyAndCentringFollowsTheObserver) {
  TLocationDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  TLocationMapView* map = Map(dialog);
  ASSERT_NE(map, nullptr);
  Click(dialog, TSurfaceView::kZoomOut);
  EXPECT_DOUBLE_EQ(map->GetZoom(), 1.0);
  for (int i = 0; i < 30; ++i) Click(dialog, TSurfaceView::kZoomIn);
  EXPECT_DOUBLE_EQ(map->GetZoom(), 20.0);
  Click(dialog, TSurfaceView::kCentre);
  // Greenwich: the middle across, 51.48 degrees north.
  EXPECT_NEAR(map->GetCentre().h, 0.5, 1e-6);
  EXPECT_NEAR(map->GetCentre().v, (90.0 - 51.4769) / 180.0, 1e-4);
}

TEST_F(LocationMap, TheScrollBarsIdleAtZoomOneAndMoveTheZoomedMapByALineOrAPage) {
  TLocationDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  TLocationMapView* map = Map(dialog);
  LScrollBar* horizontal = Bar(dialog, TSurfaceView::kHorizontal);
  LScrollBar* vertical = Bar(dialog, TSurfaceView::kVertical);
  ASSERT_NE(map, nullptr);
  ASSERT_NE(horizontal, nullptr);
  ASSERT_NE(vertical, nullptr);
  EXPECT_TRUE(horizontal->IsHorizontal());
  EXPECT_FALSE(vertical->IsHorizontal());
  for (LScrollBar* bar : {horizontal, vertical}) {
    EXPECT_FALSE(bar->IsEnabled());
    EXPECT_EQ(bar->GetValue(), bar->GetMaxValue() / 2);
  }

  // Zoomed in about the middle: the bars wake up with their thumbs in the middle.
  for (int i = 0; i < 10; ++i) Click(dialog, TSurfaceView::kZoomIn);
  const double zoom = map->GetZoom();
  ASSERT_GT(zoom, 6.0);
  for (LScrollBar* bar : {horizontal, vertical}) {
    EXPECT_TRUE(bar->IsEnabled());
    EXPECT_NEAR(double(bar->GetValue()) / bar->GetMaxValue(), 0.5, 1e-3);
  }

  // Each click moves the map from where it is by the share of the picture (at zoom 1) that
  // the part steps, toward the bar's end (positive) or its start.
  struct Case {
    bool across;
    SInt16 along;  // pixels from the bar's start; negative from its end
    double step;   // fraction of the scroll range, times the zoom
  };
  const Case cases[] = {
      {true, -5, 0.01},  {true, -20, 0.75}, {true, 5, -0.01},  {true, 20, -0.75},
      {false, -5, 0.01}, {false, -20, 0.75}, {false, 5, -0.01}, {false, 20, -0.75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.across ? "across " : "down ") << c.along);
    FPoint before, after;
    map->GetScrollerPosition(before);
    ClickAlong(c.across ? horizontal : vertical, c.along);
    map->GetScrollerPosition(after);
    EXPECT_NEAR((c.across ? after.h - before.h : after.v - before.v), c.step / zoom, 2e-4);
    EXPECT_NEAR((c.across ? after.v - before.v : after.h - before.h), 0.0, 1e-9);
  }

  // Zooming back out to 1 centres and idles the bars again.
  for (int i = 0; i < 12; ++i) Click(dialog, TSurfaceView::kZoomOut);
  EXPECT_FALSE(horizontal->IsEnabled());
  EXPECT_EQ(horizontal->GetValue(), horizontal->GetMaxValue() / 2);
}

}  // namespace
}  // namespace locationdialogtest
