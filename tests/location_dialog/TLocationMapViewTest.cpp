// The location dialog's map: a point of the map moves the working copy to the place under it
// (the centre is 0, 0; the left edge the meridian of 180 degrees; the top the north pole),
// the zoom keeps to 1 to 20, and Cancel after moving the marker leaves the sky as it was.

#include <gtest/gtest.h>

#include <cmath>

#include "document/TSituation.h"
#include "foundation/geometry/FRect.h"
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

}  // namespace
}  // namespace locationdialogtest
