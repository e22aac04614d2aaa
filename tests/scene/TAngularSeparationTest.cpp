// The separation tool over a real scene: a drag from one object to another measures the
// angular separation and the position angle that the IAU SOFA routines give for the same
// two positions (tests/fixtures/scene/separation/make_separations.py: ERFA seps and pas),
// for two bright neighbours, the Pointers of the Plough, pairs across 0h of right ascension
// and across the pole, and a pair closer than a quarter of a minute of arc; both ends snap
// onto the objects; two objects with positions in space show their distance; a drag that
// ends off the sky says so; and the label texts and their place beside the line.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SceneTestFixture.h"
#include "document/TSituation.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "projection/ProjectionMessages.h"
#include "projection/TProjector.h"
#include "scene/TAngularSeparation.h"
#include "scene/TScene.h"
#include "scene/TSceneSelectionServices.h"
#include "selection/TSelection.h"
#include "selection/TTrackingPrefs.h"
#include "render/TFontFace.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "tests/support/BuildFolders.h"

namespace scenetest {
namespace {

// An object at a fixed J2000 direction, with a position in space when given one.
class FixedObject : public TSelection {
 public:
  FixedObject(std::string name, const TCartesian& direction) : fName(std::move(name)), fDirection(direction) {
    fDirection.Normalize();
  }
  FixedObject(std::string name, const TCartesian& direction, const TCartesian& positionAU)
      : FixedObject(std::move(name), direction) {
    fPosition = positionAU;
    fHasPosition = true;
  }
  TSelection* Clone() const override { return new FixedObject(*this); }
  OSType GetClassID() const override { return 'tFix'; }
  bool AreEqual(const TSelection* other) const override {
    auto* fixed = dynamic_cast<const FixedObject*>(other);
    return fixed != nullptr && fixed->fName == fName;
  }
  bool IsSelectable() const override { return true; }
  void GetName(LStr255& out, const TSituation*) const override { out = LStr255(fName.c_str()); }
  bool GetCentreFloat(const TSituation*, TCartesian& out) const override {
    out = fDirection;
    return true;
  }
  bool GetCentrePolar(const TSituation* situation, CoordinateSystemEnum system, TPolar& out) const override {
    TCartesian direction = fDirection;
    if (system != kJ2000Coordinates) {
      if (situation == nullptr) return false;
      const_cast<TSituation*>(situation)->CoordSystem2CoordSystemFloat(kJ2000Coordinates, system, fDirection,
                                                                        direction);
    }
    out = TPolar(direction);
    return true;
  }
  bool Get3DLocation(TCartesian& out, const TSituation*) const override {
    if (!fHasPosition) return false;
    out = fPosition;
    return true;
  }

 protected:
  FixedObject(const FixedObject&) = default;

 private:
  std::string fName;
  TCartesian fDirection;
  TCartesian fPosition;
  bool fHasPosition = false;
};

TCartesian RaDec(double raDegrees, double decDegrees) {
  return TCartesian(TPolar(raDegrees * kRadiansPerDegree, decDegrees * kRadiansPerDegree, 1.0));
}

// An edition with the advanced feature set: the position angle is shown.
class AdvancedEdition : public TestEdition {
 public:
  bool HasCobaltFeatures() const override { return fAdvanced; }
  bool fAdvanced = true;
};

struct Pair {
  std::string name;
  double ra1, dec1, ra2, dec2;  // degrees, J2000
  double separation, positionAngle;  // degrees, ERFA
};

std::vector<Pair> ReadPairs() {
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/scene/separation/separations.csv");
  std::vector<Pair> pairs;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::stringstream fields(line);
    Pair p;
    std::string cell;
    std::getline(fields, p.name, ',');
    double* values[] = {&p.ra1, &p.dec1, &p.ra2, &p.dec2, &p.separation, &p.positionAngle};
    for (double* v : values) {
      std::getline(fields, cell, ',');
      *v = std::stod(cell);
    }
    pairs.push_back(p);
  }
  return pairs;
}

class AngularSeparation : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    fEdition = new AdvancedEdition;  // the product keeps it
    TProduct::SetProduct(fEdition);
    // The program's own selection services: the selected objects are picked first.
    TSceneSelectionServices::Install();
    fSituation = NewSituation();
    fScene = NewScene(fSituation, kSceneWidth, kSceneHeight);
    TScene::SwitchActiveScene(fScene);
  }
  void TearDown() override {
    SDL_SetModState(KMOD_NONE);
    // The scenes go first: their picks are deleted through the services that made them.
    SceneTest::TearDown();
    TSceneSelections::Set(nullptr);
  }
  // The view centred on the direction (J2000) with the field across the width (radians).
  void Look(const TCartesian& centre, double field) {
    TProjector* projector = fScene->GetProjector();
    projector->SetFieldOfView(field, field * kSceneHeight / kSceneWidth, false);
    projector->SetGazePolar(kJ2000Coordinates, TPolar(centre), false);
    fScene->Draw(nullptr);
  }
  QDPoint WindowPoint(const TCartesian& direction) {
    FPoint p;
    EXPECT_TRUE(fScene->CoordSphere2Window(kJ2000Coordinates, direction, p));
    return QDPoint(SInt16(std::lround(p.v)), SInt16(std::lround(p.h)));
  }
  // A drag from one point to the other, fed point by point.
  TAngularSeparation::Measurement Drag(QDPoint from, QDPoint to) {
    TAngularSeparation tool(from, fScene);
    tool.StartManualTracking();
    tool.UpdateManualTracking(to);
    TAngularSeparation::Measurement m = tool.GetLastMeasurement();
    tool.StopManualTracking();
    return m;
  }

  AdvancedEdition* fEdition = nullptr;
  TSituation* fSituation = nullptr;
  TScene* fScene = nullptr;
};

TEST_F(AngularSeparation, ADragBetweenTwoObjectsMeasuresWhatSofaGivesForThem) {
  const std::vector<Pair> pairs = ReadPairs();
  ASSERT_GE(pairs.size(), 8u);
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.name);
    const TCartesian a = RaDec(p.ra1, p.dec1);
    const TCartesian b = RaDec(p.ra2, p.dec2);
    fSituation->SetSelected(nullptr);
    FixedObject first("first", a);
    FixedObject second("second", b);
    fSituation->AddSelection(&first, false, true);
    fSituation->AddSelection(&second, false, true);
    TCartesian middle = a + b;
    middle.Normalize();
    // Both objects well inside the view and far enough apart on it not to snap together.
    Look(middle, std::max(3.0 * p.separation * kRadiansPerDegree, 1e-4));

    // Pressed and released a few pixels off each object: both ends snap onto them.
    QDPoint from = WindowPoint(a);
    QDPoint to = WindowPoint(b);
    from.h += 3;
    to.v -= 3;
    const TAngularSeparation::Measurement m = Drag(from, to);
    ASSERT_TRUE(m.line);
    EXPECT_TRUE(m.snapped);
    ASSERT_TRUE(m.endValid);
    EXPECT_NEAR(m.separation / kRadiansPerDegree, p.separation, 1e-9);
    double angle = m.positionAngle / kRadiansPerDegree - p.positionAngle;
    angle = std::remainder(angle, 360.0);
    // The cross products lose digits for the closest pair (7e-5 rad apart).
    EXPECT_NEAR(angle, 0.0, p.separation < 0.01 ? 1e-5 : 1e-7) << "position angle " << m.positionAngle / kRadiansPerDegree;
    EXPECT_TRUE(m.showAngle);
    EXPECT_FALSE(m.showDistance) << "objects without a place in space";
  }
}

TEST_F(AngularSeparation, CastorAndPolluxAreAboutFourAndAHalfDegreesApart) {
  const TCartesian castor = RaDec(113.649458333, 31.888277778);
  const TCartesian pollux = RaDec(116.328958333, 28.026194444);
  FixedObject first("Castor", castor);
  FixedObject second("Pollux", pollux);
  fSituation->AddSelection(&first, false, true);
  fSituation->AddSelection(&second, false, true);
  TCartesian middle = castor + pollux;
  middle.Normalize();
  Look(middle, 20 * kRadiansPerDegree);
  const TAngularSeparation::Measurement m = Drag(WindowPoint(castor), WindowPoint(pollux));
  const std::string text = ToStdString(m.separationText);
  EXPECT_EQ(text, "Separation: 4\xA1 30' 20\"");  // Mac Roman degree sign
  const std::string angle = ToStdString(m.angleText);
  EXPECT_EQ(angle.rfind("148.3", 0), 0u) << angle;
}

TEST_F(AngularSeparation, TwoObjectsWithPlacesInSpaceShowTheirDistanceAndOptionSnapsToNothing) {
  const TCartesian towardsA(1, 0, 0.1);
  const TCartesian towardsB(1, 0.1, 0.1);
  FixedObject first("A", towardsA, TCartesian(10, 0, 1));
  FixedObject second("B", towardsB, TCartesian(10, 3, 5));
  fSituation->AddSelection(&first, false, true);
  fSituation->AddSelection(&second, false, true);
  TCartesian middle = towardsA + towardsB;
  middle.Normalize();
  Look(middle, 20 * kRadiansPerDegree);
  const QDPoint from = WindowPoint(towardsA);
  const QDPoint to = WindowPoint(towardsB);

  TAngularSeparation::Measurement m = Drag(from, to);
  ASSERT_TRUE(m.showDistance);
  EXPECT_NEAR(m.distance, 5.0 * kMetresPerAU, 1.0) << "|(0, 3, 4)| AU";
  const std::string text = ToStdString(m.distanceText);
  EXPECT_EQ(text.rfind("Distance: ", 0), 0u) << text;

  SDL_SetModState(KMOD_LALT);
  m = Drag(QDPoint(from.v, SInt16(from.h + 4)), to);
  EXPECT_FALSE(m.snapped);
  EXPECT_FALSE(m.showDistance);
  SDL_SetModState(KMOD_NONE);
}

TEST_F(AngularSeparation, WithoutTheAdvancedFeaturesNoPositionAngleIsShown) {
  fEdition->fAdvanced = false;
  Look(RaDec(0, 0), 20 * kRadiansPerDegree);
  const TAngularSeparation::Measurement m = Drag(QDPoint(150, 200), QDPoint(100, 260));
  EXPECT_TRUE(m.line);
  EXPECT_TRUE(m.endValid);
  EXPECT_FALSE(m.showAngle);
  EXPECT_GT(m.separation, 0.0);
}

TEST_F(AngularSeparation, AShortDragDrawsNoLineAndAnEndOffTheSkySaysSo) {
  Look(RaDec(0, 0), 20 * kRadiansPerDegree);
  TAngularSeparation::Measurement m = Drag(QDPoint(150, 200), QDPoint(153, 196));
  EXPECT_FALSE(m.line) << "shorter than 5 pixels either way";

  // A fisheye view shows the whole sky inside a circle.
  fScene->SetProjection(cmd_ProjectionFisheye, 0.0, 0.0, -1.0, -1.0);
  fScene->GetProjector()->SetFieldOfView(M_PI, M_PI * kSceneHeight / kSceneWidth, false);
  fScene->Draw(nullptr);
  // Well outside the fisheye's circle of the whole sky (the end is not held in the pane).
  const QDPoint beyond(-600, -600);
  FPoint corner(beyond.v, beyond.h);
  TCartesian unused;
  ASSERT_FALSE(fScene->GetProjector()->Window2CoordSphere(kJ2000Coordinates, corner, unused));
  m = Drag(QDPoint(150, 200), beyond);
  EXPECT_TRUE(m.line);
  EXPECT_FALSE(m.endValid);
  EXPECT_FALSE(m.showAngle);
  const std::string text = ToStdString(m.separationText);
  EXPECT_EQ(text, "off the sky");

  // A press off the sky ends the tool at once.
  TAngularSeparation tool(beyond, fScene);
  tool.StartTracking();
  EXPECT_TRUE(tool.IsDoneTracking());
}

TEST_F(AngularSeparation, TheTextsSitBesideTheMiddleOfTheLineAwayFromIt) {
  Look(RaDec(0, 0), 20 * kRadiansPerDegree);
  struct Case {
    QDPoint to;
    bool above;  // the texts lie above the line's middle
  };
  const QDPoint from(150, 200);
  for (const Case c : {Case{QDPoint(200, 280), true}, {QDPoint(100, 280), false}, {QDPoint(200, 120), false},
                       {QDPoint(100, 120), true}}) {
    const TAngularSeparation::Measurement m = Drag(from, c.to);
    const float middleV = (from.v + c.to.v) / 2.0f;
    EXPECT_NEAR(m.labelPoint.h, (from.h + c.to.h) / 2.0f + 3.0f, 0.5f);
    if (c.above)
      EXPECT_LT(m.labelPoint.v, middleV) << c.to.v << "," << c.to.h;
    else
      EXPECT_GT(m.labelPoint.v, middleV) << c.to.v << "," << c.to.h;
  }
}

// The labels are written in the heads-up display's font, the distance in its text colour.
TEST_F(AngularSeparation, TheLabelsUseTheHeadsUpDisplaysFontAndTheDistanceItsTextColour) {
  static TTrackingPrefs headsUp;
  headsUp.MakeFontAndRows();
  headsUp.font->SetFontName(LStr255("Verdana"));
  headsUp.textColour = RGBColor{0, 65535, 0};
  TTrackingPrefs::sFlatBoxSet = [] { return &headsUp; };
  const TCartesian towardsA(1, 0, 0.1);
  const TCartesian towardsB(1, -0.1, 0.0);  // right of and below A: the texts stand above the line
  FixedObject first("A", towardsA, TCartesian(10, 0, 1));
  FixedObject second("B", towardsB, TCartesian(10, 3, 5));
  fSituation->AddSelection(&first, false, true);
  fSituation->AddSelection(&second, false, true);
  TCartesian middle = towardsA + towardsB;
  middle.Normalize();
  Look(middle, 20 * kRadiansPerDegree);
  const QDPoint from = WindowPoint(towardsA), to = WindowPoint(towardsB);

  // Pixels of the distance text's colour around the labels, the tool still tracking.
  auto measure = [&](SInt16 size, int& greenPixels) {
    headsUp.font->SetFontSize(size);
    TAngularSeparation tool(from, fScene);
    tool.StartManualTracking();
    tool.UpdateManualTracking(to);
    const TAngularSeparation::Measurement m = tool.GetLastMeasurement();
    greenPixels = 0;
    TOpenGLDrawer& drawer = fScene->GetDrawer();
    drawer.StartDrawing();
    for (int y = int(m.labelPoint.v) - 10; y < int(m.labelPoint.v) + 80; ++y)
      for (int x = int(m.labelPoint.h) - 10; x < int(m.labelPoint.h) + 200; ++x) {
        TOpenGLColour c(0, 0, 0, 0);
        drawer.GetPixel(x, y, c);
        if (c.green > 0.6f && c.red < 0.3f && c.blue < 0.3f) ++greenPixels;
      }
    drawer.StopDrawing();
    tool.StopManualTracking();
    return m;
  };
  int smallGreen = 0, largeGreen = 0;
  const TAngularSeparation::Measurement small = measure(12, smallGreen);
  const TAngularSeparation::Measurement large = measure(24, largeGreen);
  TTrackingPrefs::sFlatBoxSet = nullptr;
  ASSERT_TRUE(small.showDistance && large.showDistance);
  // The texts stand further from the line by two of the larger lines.
  const float away = std::fabs(large.labelPoint.v - small.labelPoint.v);
  EXPECT_GT(away, 12.0f) << small.labelPoint.v << " " << large.labelPoint.v;
  EXPECT_GT(smallGreen, 10) << "the distance in the heads-up text colour";
  EXPECT_GT(largeGreen, smallGreen) << "larger letters";
}

TEST_F(AngularSeparation, TheLabelTexts) {
  LStr255 text;
  auto str = [&] { return ToStdString(text); };
  TAngularSeparation::GetPositionAngleString(148.31 * kRadiansPerDegree, text);
  EXPECT_EQ(str(), "148.3\xA1 position angle");
  // Below ten seconds of arc the separation shows a fraction of a second.
  TAngularSeparation::GetSeparationString(3.25 / 3600.0 * kRadiansPerDegree, text);
  EXPECT_EQ(str(), "Separation: 3.2\"");
  TAngularSeparation::GetSeparationString(11.0 / 3600.0 * kRadiansPerDegree, text);
  EXPECT_EQ(str(), "Separation: 0\xA1 00' 11\"");
  EXPECT_EQ(str().rfind("Separation: ", 0), 0u);
}

}  // namespace
}  // namespace scenetest
