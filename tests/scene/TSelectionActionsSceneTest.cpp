// The actions any object offers in a real sky view: the field of view a magnification
// zooms to (by magnitude, for an object without one, for a bare position and a zoom
// field), where the object stands in the window, centring, locking and magnifying as
// undoable changes, and going to a point in space.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "SelectionActionsFixture.h"
#include "document/TSituation.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/valuelists/TValueList.h"
#include "location/TStationaryLocation.h"
#include "projection/TProjector.h"
#include "render/LCommander.h"
#include "scene/TScene.h"
#include "selection/TSpotSelection.h"
#include "selection/TSpotSelection3D.h"
#include "selection/TZoomSelection.h"

namespace scenetest {
namespace {

constexpr double kTenthOfADegree = 0.0017453292519943294;

class SelectionActions : public SelectionActionsTest {
 protected:
  void SetUp() override {
    SelectionActionsTest::SetUp();
    // A field narrower than the standard one: the wide-open field is then the standard.
    fScene->GetProjector()->GetStandardFOV(fStandardWidth, fStandardHeight);
    fScene->SetFieldOfView(fStandardWidth / 4.0, fStandardHeight / 4.0);
  }
  double fStandardWidth = 0.0;
  double fStandardHeight = 0.0;
};

TEST_F(SelectionActions, TheMagnificationFollowsTheMagnitude) {
  struct Case {
    double magnitude;
    double field;  // radians; 0: the wide-open (standard) field
  };
  // 1 - sqrt(m / 15), squared, at least 0.1 degree; negative magnitudes and objects
  // without one keep the wide-open field.
  constexpr Case kCases[] = {{15.0, kTenthOfADegree}, {20.0, kTenthOfADegree}, {0.0, 1.0},
                             {3.75, 0.25},            {-2.0, 0.0},             {kNoMagnitude, 0.0}};
  for (const Case& c : kCases) {
    PlacedSelection object("object", DirectionAt(150, 200), c.magnitude);
    double width = -5.0, height = -5.0;
    object.GetBestFieldOfView(fScene, width, height);
    const double wantWidth = c.field == 0.0 ? fStandardWidth : c.field;
    const double wantHeight = c.field == 0.0 ? fStandardHeight : c.field;
    EXPECT_NEAR(width, wantWidth, 1e-12) << "magnitude " << c.magnitude;
    EXPECT_NEAR(height, wantHeight, 1e-12) << "magnitude " << c.magnitude;
  }
}

TEST_F(SelectionActions, TheWideOpenFieldIsTheWiderOfThePresentAndTheStandard) {
  fScene->SetFieldOfView(fStandardWidth * 2.0, fStandardHeight * 2.0);
  double presentWidth = 0.0, presentHeight = 0.0;
  fScene->GetProjector()->GetFieldOfView(presentWidth, presentHeight, true);
  double width = 0.0, height = 0.0;
  TSelection::GetWideOpenFieldOfView(fScene, width, height);
  EXPECT_DOUBLE_EQ(width, presentWidth);
  EXPECT_DOUBLE_EQ(height, presentHeight);
  // Without a scene: one radian each way.
  TSelection::GetBestFOVByMagnitude(nullptr, 3.75, width, height);
  EXPECT_EQ(width, 1.0);
  EXPECT_EQ(height, 1.0);
}

TEST_F(SelectionActions, APositionOrZoomFieldWithoutBothExtentsTakesTheStandardField) {
  struct Case {
    double width, height;  // degrees
    bool carried;
  };
  constexpr Case kCases[] = {{2.0, 1.0, true}, {-1.0, 3.0, false}, {3.0, 0.0, false}};
  for (const Case& c : kCases) {
    TZoomSelection zoom(c.width, c.height);
    TSpotSelection spot(TPolar(0.0, 0.0, 1.0), kJ2000Coordinates, c.width, c.height);
    for (const TSelection* selection : {static_cast<const TSelection*>(&zoom), static_cast<const TSelection*>(&spot)}) {
      double width = 0.0, height = 0.0;
      selection->GetBestFieldOfView(fScene, width, height);
      EXPECT_DOUBLE_EQ(width, c.carried ? c.width * kRadiansPerDegree : fStandardWidth) << c.width;
      EXPECT_DOUBLE_EQ(height, c.carried ? c.height * kRadiansPerDegree : fStandardHeight) << c.width;
    }
  }
  // Without a scene, one radian each way.
  TZoomSelection unset(-1.0, 3.0);
  double width = 0.0, height = 0.0;
  unset.GetBestFieldOfView(nullptr, width, height);
  EXPECT_EQ(width, 1.0);
  EXPECT_EQ(height, 1.0);
}

TEST_F(SelectionActions, AnObjectCountsAsInTheWindowWhileTwiceItsDiscMayReachIn) {
  const double ppr = fScene->GetProjector()->GetPixelsPerRadian();
  FRect extent;
  fScene->GetFExtent(extent);
  const float midV = (extent.top + extent.bottom) / 2.0f;
  struct Case {
    const char* what;
    float v, h;
    double sizePixels;  // across; 0: a point
    bool located;
    bool inside;
  };
  const Case kCases[] = {
      {"a point inside", midV, extent.left + 10.0f, 0.0, true, true},
      {"a disc 10 pixels across, 1 pixel outside", midV, extent.left - 1.0f, 10.0, true, false},
      {"a point 1 pixel outside", midV, extent.left - 1.0f, 0.0, false, false},
      {"a disc 10 pixels across, 11 pixels outside", midV, extent.left - 11.0f, 10.0, false, false},
      {"a point 1 pixel below", extent.bottom + 1.0f, extent.left + 10.0f, 0.0, false, false},
  };
  for (const Case& c : kCases) {
    const double size = c.sizePixels > 0.0 ? c.sizePixels / ppr : kNoAngularSize;
    PlacedSelection object(c.what, DirectionAt(c.v, c.h), 1.0, size);
    FPoint where;
    EXPECT_EQ(object.GetWindowLocation(fScene, where), c.located) << c.what;
    EXPECT_NEAR(where.h, c.h, 0.01) << c.what;
    unsigned char projects = 0;
    EXPECT_EQ(object.GetWindowPosition(fScene, where, projects), c.inside) << c.what;
    EXPECT_EQ(projects, 1) << c.what;
  }
  // Straight behind the viewer nothing projects.
  TCartesian behind = DirectionAt(midV, (extent.left + extent.right) / 2.0f);
  PlacedSelection back("behind", TCartesian(-behind.x, -behind.y, -behind.z), 1.0, 0.5);
  FPoint where;
  unsigned char projects = 1;
  EXPECT_FALSE(back.GetWindowLocation(fScene, where));
  EXPECT_FALSE(back.GetWindowPosition(fScene, where, projects));
  EXPECT_EQ(projects, 0);
}

TEST_F(SelectionActions, MagnifyingIsAnUndoableZoomedLockAndCentringLocksAsItIs) {
  PlacedSelection star("Vega", DirectionAt(40, 60), 0.03);
  star.DoMagnify(fScene, 0);
  ASSERT_TRUE(fScene->IsLocked());
  EXPECT_TRUE(star.AreEqual(fScene->GetLockedSelection()));
  EXPECT_EQ(fScene->GetLockedSelection()->GetZoomState(), kZoomStateZoom);
  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Undo, nullptr));
  EXPECT_FALSE(fScene->IsLocked()) << "one undo step takes the lock back";
  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Redo, nullptr));
  EXPECT_TRUE(star.AreEqual(fScene->GetLockedSelection()));

  // Centring keeps the field: the view locks on the object as it is.
  PlacedSelection other("Deneb", DirectionAt(200, 300), 1.25);
  other.DoCentreAndLock(fScene, 0);
  ASSERT_TRUE(fScene->IsLocked());
  EXPECT_TRUE(other.AreEqual(fScene->GetLockedSelection()));
  EXPECT_EQ(fScene->GetLockedSelection()->GetZoomState(), kZoomStateKeep);
  star.DoCentre(fScene, 1);
  EXPECT_TRUE(star.AreEqual(fScene->GetLockedSelection()));
  EXPECT_TRUE(fScene->GetLockedSelection()->GetAnimate()) << "the caller's flag animates the lock";
}

TEST_F(SelectionActions, CentringThatZoomsOutIsAnUndoStepAndAPlainCentringIsNot) {
  // A narrow view: a magnitude 0 object's best field (1 radian) is far wider, so centring
  // on it zooms out, and the zooming lock is one undo step.
  fScene->SetFieldOfView(0.1, 0.1);
  PlacedSelection bright("Arcturus", DirectionAt(100, 120), 0.0);
  bright.DoCentre(fScene, 0);
  ASSERT_TRUE(fScene->IsLocked());
  EXPECT_EQ(fScene->GetLockedSelection()->GetZoomState(), kZoomStateZoom);
  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Undo, nullptr));
  EXPECT_FALSE(fScene->IsLocked());

  // A lock that keeps the field is no undo step: undo leaves it.
  fScene->SetFieldOfView(fStandardWidth / 4.0, fStandardHeight / 4.0);
  PlacedSelection faint("faint", DirectionAt(150, 200), 8.0);
  faint.DoCentreAndLock(fScene, 0);
  ASSERT_TRUE(faint.AreEqual(fScene->GetLockedSelection()));
  EXPECT_EQ(fScene->GetLockedSelection()->GetZoomState(), kZoomStateKeep);
  fSituation->ObeyCommand(cmd_Undo, nullptr);
  EXPECT_TRUE(faint.AreEqual(fScene->GetLockedSelection()));
}

// A point in space whose place is not known.
class UnknownPoint : public TSpotSelection3D {
 public:
  UnknownPoint() : TSpotSelection3D(TCartesian(1.0, 2.0, 3.0), TCartesian(0.0, 0.0, 0.0)) {}
  bool Get3DLocation(TCartesian&, const TSituation*) const override { return false; }
};

TEST_F(SelectionActions, GoingToAPointInSpaceStandsThereLookingAtTheSun) {
  double width = 0.0, height = 0.0;
  fScene->GetProjector()->GetFieldOfView(width, height, true);
  TLocation* before = fSituation->GetLocation();
  const auto kindBefore = before->GetLocationKind();

  UnknownPoint unknown;
  unknown.DoGoThere(fScene);
  EXPECT_EQ(fSituation->GetLocation(), before) << "nothing changes";
  EXPECT_FALSE(fScene->IsLocked());

  const TCartesian point(3.0, -4.0, 12.0);
  TSpotSelection3D there(point, TCartesian(0.0, 0.0, 0.0));
  there.DoGoThere(fScene);
  // The change of place is animated: end it on the next frame.
  fSituation->FinalizeAllAnimations();
  fSituation->AnimateLocationIfRequired(fScene);
  auto* location = dynamic_cast<TStationaryLocation*>(fSituation->GetLocation());
  ASSERT_NE(location, nullptr);
  EXPECT_DOUBLE_EQ(location->GetHelio().x, point.x);
  EXPECT_DOUBLE_EQ(location->GetHelio().y, point.y);
  EXPECT_DOUBLE_EQ(location->GetHelio().z, point.z);
  EXPECT_EQ(location->GetRotationCentreJ2000().x, 0.0);
  EXPECT_EQ(location->GetRotationCentreJ2000().z, 0.0);
  const TSpotSelection3D sun(TCartesian(0.0, 0.0, 0.0), TCartesian(0.0, 0.0, 0.0));
  EXPECT_TRUE(sun.AreEqual(fScene->GetLockedSelection()));
  double afterWidth = 0.0, afterHeight = 0.0;
  fScene->GetProjector()->GetFieldOfView(afterWidth, afterHeight, true);
  EXPECT_NEAR(afterWidth, width, 1e-9) << "the field stays";

  // The change of place is one step of the document's undo: the observer is back where
  // they stood.
  ASSERT_TRUE(fSituation->ObeyCommand(cmd_Undo, nullptr));
  fSituation->FinalizeAllAnimations();
  fSituation->AnimateLocationIfRequired(fScene);
  EXPECT_EQ(fSituation->GetLocation()->GetLocationKind(), kindBefore) << "the observer is back";
}

TEST_F(SelectionActions, MissingPiecesMakeTheActionsQuiet) {
  PlacedSelection object("object", DirectionAt(150, 200));
  // No image handler, no enclosure plug-in, no indicator layer: nothing happens.
  EXPECT_FALSE(object.FindAddImageStatus(fSituation));
  object.DoAddImage(fScene);
  EXPECT_EQ(object.GetNumberOfLogEntries(fSituation), 0);
  object.DoAddNewIndicator(fScene, 1052);
  object.DoAddNewIndicator(fScene, 999);
  EXPECT_FALSE(fScene->IsLocked());
}

}  // namespace
}  // namespace scenetest
