// Going to a Hipparcos/Tycho star: the observer's new place lies beyond the star seen from
// the Sun by a hundredth of its distance (at least 0.3 and at most 50 light years), a tenth
// of a degree nearer the celestial equator, and turns about the star; the change is animated
// and the view locks on the star. A star without a parallax has no place to go to.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "document/TDocumentSceneServices.h"
#include "document/TSituation.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "layers/TLHList.h"
#include "layers/stars/THTSelection.h"
#include "layers/stars/THTStar.h"
#include "location/TPlanetLocation.h"
#include "location/TStationaryLocation.h"
#include "selection/TSelection.h"

namespace {

// The one scene of the test: a situation behind a placeholder pointer, and what the view
// was told to lock on.
class OneScene : public TDocumentSceneServices {
 public:
  TScene* GetSceneOfSituation(TSituation* situation) override { return situation == fSituation ? Scene() : nullptr; }
  TSituation* GetSituationOfScene(TScene* scene) override { return scene == Scene() ? fSituation : nullptr; }
  void ReadSceneFromValueList(TScene*, TValueList* list) override {
    fLock.reset(TSelection::CreateSelection(list, 0));
  }
  static TScene* Scene() { return reinterpret_cast<TScene*>(&sPlaceholder); }
  TSituation* fSituation = nullptr;
  std::unique_ptr<TSelection> fLock;
  static inline int sPlaceholder = 0;
};

// A star record of a place and a parallax (milliarcseconds; 0: none).
struct PlacedRecord {
  unsigned char bytes[THTStar::kLength] = {};
  PlacedRecord(double raDegrees, double decDegrees, double parallaxMas) {
    const double c = std::cos(decDegrees * kRadiansPerDegree);
    THTStar& star = THTStar::At(bytes);
    star.SetXYZ(TCartesian(c * std::cos(raDegrees * kRadiansPerDegree), c * std::sin(raDegrees * kRadiansPerDegree),
                           std::sin(decDegrees * kRadiansPerDegree)));
    const UInt16 parallax = static_cast<UInt16>(std::lround(parallaxMas / 0.05));
    star.SetFlagsAndParallax(parallaxMas > 0.0 ? UInt16(parallax | THTStar::kParallaxKnownBit) : UInt16(0));
  }
  THTStar& star() { return THTStar::At(bytes); }
};

class HTSelectionGoThere : public ::testing::Test {
 protected:
  void SetUp() override {
    THTSelection::RegisterClass();
    TLHList::SetApplicationRegistry(&fRegistry);
    TSituation::SetupToolboxStatics();
    fSituation = std::make_unique<TSituation>();
    fSituation->SetLocation(new TPlanetLocation(kEarthID), false, false);
    fScenes.fSituation = fSituation.get();
    TDocumentSceneServices::Set(&fScenes);
  }
  void TearDown() override {
    TDocumentSceneServices::Set(nullptr);
    fSituation.reset();
    TLHList::SetApplicationRegistry(nullptr);
  }
  TLHList fRegistry;
  std::unique_ptr<TSituation> fSituation;
  OneScene fScenes;
};

TEST_F(HTSelectionGoThere, TheArrivalLiesBeyondTheStarByAHundredthOfItsDistanceWithinItsLimits) {
  struct Case {
    const char* what;
    double ra, dec, parallaxMas;
    double marginLightYears;
  };
  // 1000 / p parsecs: 32.6157 mas is 100 light years, 326.157 mas 10 light years, 0.5 mas
  // 6523 light years.
  const Case kCases[] = {
      {"100 light years: a margin of 1", 30.0, 20.0, 32.6157, 1.0},
      {"10 light years: the least margin", 200.0, -35.0, 326.157, 0.3},
      {"6523 light years: the largest margin", 300.0, 0.0, 0.5, 50.0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    PlacedRecord record(c.ra, c.dec, c.parallaxMas);
    THTSelection star(record.star(), LStr255());
    TCartesian place;
    ASSERT_TRUE(star.Get3DLocation(place, fSituation.get()));
    star.DoGoThere(OneScene::Scene());

    auto* goal = dynamic_cast<TStationaryLocation*>(fSituation->GetGoalLocation());
    ASSERT_NE(goal, nullptr) << "the change is animated";
    const TPolar at(goal->GetHelio());
    const TPolar starAt(place);
    EXPECT_NEAR((at.radius - starAt.radius) / kAUPerLightYear, c.marginLightYears, 1e-3);
    EXPECT_NEAR(at.phi, starAt.phi, 1e-12);
    // A tenth of a degree nearer the equator (toward it from the south too).
    const double toEquator = starAt.theta <= 0.0 ? at.theta - starAt.theta : starAt.theta - at.theta;
    EXPECT_NEAR(toEquator, 0.0016666666666666668, 1e-12);
    EXPECT_TRUE(goal->GetRotationCentreJ2000().IsEqualTo(place));
    ASSERT_NE(fScenes.fLock, nullptr);
    EXPECT_EQ(fScenes.fLock->GetClassID(), THTSelection::kClassID);
    EXPECT_TRUE(fScenes.fLock->AreEqual(&star));
    fSituation->CancelAnimations();
    fScenes.fLock.reset();
  }
}

TEST_F(HTSelectionGoThere, AStarWithoutAParallaxHasNoPlaceToGoTo) {
  PlacedRecord record(10.0, 10.0, 0.0);
  THTSelection star(record.star(), LStr255());
  TLocation* before = fSituation->GetLocation();
  star.DoGoThere(OneScene::Scene());
  EXPECT_EQ(fSituation->GetGoalLocation(), nullptr);
  EXPECT_EQ(fSituation->GetLocation(), before);
  EXPECT_EQ(fScenes.fLock, nullptr);
}

}  // namespace
