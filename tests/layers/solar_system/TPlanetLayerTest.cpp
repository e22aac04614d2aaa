// The planets layer of a situation, frame by frame, against a scene that sees the whole sky:
// the draw list runs far to near, the names go to the scene in their kinds' lists at their
// label levels, a frame in which nothing moved computes no body again, and the drawing
// takes every shown body of the list, farthest first, once.

#include "layers/solar_system/TPlanetLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PlanetsInASituationFixture.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TPlanetSituation.h"
#include "bodies/TStaticPlanet.h"
#include "document/TSituation.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/VRect.h"
#include "layers/solar_system/TCometOptions.h"
#include "layers/solar_system/TOrbitView.h"
#include "layers/solar_system/TPlanetColours.h"
#include "layers/solar_system/TPlanetBodyPainter.h"
#include "layers/solar_system/TPlanetOptions.h"
#include "projection/TLabelServices.h"
#include "projection/TNameList.h"
#include "render/TSkyDrawingServices.h"
#include "time/TFlowingTime.h"

namespace {

// The whole sky in a 1000-pixel square: longitude across, latitude up, 100 pixels a radian.
class WholeSkyScene : public TPlanetScene {
 public:
  // The scene only borrows the situation, which has to outlive it.
  explicit WholeSkyScene(TSituation* situation) : fSituation(TPlanetSituation::From(situation)) {}
  TPlanetSituation* GetPlanetSituation() override { return fSituation; }
  double GetPixelsPerRadian() override { return 100.0; }
  double GetPixelPrecision() override { return 0.01; }
  // The fixture's Calculate raises this stamp after each calculation, so no two calculations share
  // a frame.
  SInt32 GetFrameStamp() override { return fFrame; }
  QDRect GetViewRect() override { return QDRect{0, 0, 1000, 1000}; }
  // The coordinate system is ignored. Direction (1, 0, 0) lands at (500, 500), (0, 1, 0) at about
  // (657, 500) and (0, 0, 1) at about (500, 343). Longitude spans about 186 to 814 and latitude
  // about 343 to 657, so every direction with a length falls inside the square.
  bool CoordSphere2Window(CoordinateSystemEnum, TCartesian const& d, FPoint& out) override {
    const double length = d.GetLength();
    // A zero vector has no direction and would divide by zero below. Written as a negated
    // comparison, the test turns away NaN as well.
    if (!(length > 0.0)) return false;
    out.h = static_cast<float>(500.0 + 100.0 * std::atan2(d.y, d.x));
    out.v = static_cast<float>(500.0 - 100.0 * std::asin(d.z / length));
    return true;
  }
  // Same mapping measured from the centre, so (0, 1, 0) gives about (157, 0). Callers must look at
  // visibleSide first: for a zero direction it is false and the offset means nothing.
  void CoordSphere2CentreOffset(CoordinateSystemEnum system, TCartesian const& d, FPoint& out,
                                bool& visibleSide) override {
    visibleSide = CoordSphere2Window(system, d, out);
    out.h -= 500.0f;
    out.v -= 500.0f;
  }
  // In hundredths of a magnitude: 600 is the 6.0 that the dot test at the end passes to the planet
  // colours.
  SInt32 GetDefaultLimitingMagnitude() override { return 600; }
  TPlanetSituation* fSituation;
  SInt32 fFrame = 1;
};

// The scene's side of the frame: it collects names whenever asked, and keeps the lists it
// is given with their levels.
class RecordingServices : public TSkyDrawingServices, public TLabelServices {
 public:
  // Registers itself for both services, so the layer reaches this object while it lives. One
  // instance at a time, since the destructor clears both places.
  explicit RecordingServices(WholeSkyScene* scene) : fScene(scene) {
    TSkyDrawingServices::Set(this);
    TLabelServices::Set(this);
  }
  ~RecordingServices() override {
    TSkyDrawingServices::Set(nullptr);
    TLabelServices::Set(nullptr);
    Clear();
  }
  TPlanetScene* GetPlanetScene(TScene*) override { return fScene; }
  bool NeedNewNameLists(TScene*) override { return fCollecting; }
  // Returning true takes the list over, and Clear deletes it later. When false is returned, the
  // list stays with the caller.
  bool HandOverNameList(TScene*, TNameList* list, double fade) override {
    if (!fCollecting) return false;
    fLists.push_back(list);
    fLevels.push_back(fade);
    return true;
  }
  // Lists and levels are emptied together, because a level belongs to the list at the same index.
  void Clear() {
    for (TNameList* list : fLists) delete list;
    fLists.clear();
    fLevels.clear();
  }
  // Names are stored with their length in the first byte and the text after it: "Mars" is a 4
  // followed by four letters. The length is passed on because no closing zero is relied on.
  std::vector<std::string> Names(std::size_t list) const {
    std::vector<std::string> names;
    for (TNameDrawer* d = fLists[list]->GetFirst(); d != nullptr; d = d->fNext)
      names.emplace_back(reinterpret_cast<const char*>(d->fText.get() + 1), d->fText[0]);
    return names;
  }
  WholeSkyScene* fScene;
  bool fCollecting = true;
  std::vector<TNameList*> fLists;
  std::vector<double> fLevels;
};

// The orbits' view of the same whole-sky scene.
class WholeSkyOrbitView : public TOrbitView {
 public:
  explicit WholeSkyOrbitView(WholeSkyScene& scene) : fScene(scene) {}
  double GetPixelsPerRadian() override { return 100.0; }
  // Half the 1000-pixel extent, so the sky circle just fits in it.
  double GetSkyRadiusPixels() override { return 500.0; }
  FRect GetExtent() override { return FRect(0.0f, 0.0f, 1000.0f, 1000.0f); }
  bool CoordSphere2Window(TCartesian const& d, FPoint& out) override {
    return fScene.CoordSphere2Window(kJNowCoordinates, d, out);
  }
  // The direction the scene maps to the middle of its square, (500, 500), so both views agree on
  // the centre.
  void GetViewCentre(TCartesian& out) override { out = TCartesian(1.0, 0.0, 0.0); }
  WholeSkyScene& fScene;
};

// Stands in for the real painter while it lives and notes the bodies in the order they are drawn.
// Declared as a local, it is taken out again when the test ends.
class RecordingPainter : public TPlanetBodyPainter {
 public:
  RecordingPainter() { Install(this); }
  ~RecordingPainter() override { Install(nullptr); }
  void DrawPlanet(TDynamicPlanet& body, TScene*, TPlanetScene&, TPlanetToDraw const& entry, SInt32) override {
    fBodies.push_back(body.GetPlanetID());
    fDepths.push_back(entry.fDepth);
  }
  std::vector<PlanetID> fBodies;
  std::vector<double> fDepths;
};

// Gives each test one situation at a fixed date, its planets layer, and a scene with services that
// answer for it. Tests call Calculate and then DrawLayer, as a frame does.
class PlanetsLayerFrames : public PlanetsInASituation {
 protected:
  void SetUp() override {
    // The base comes first, since the situation takes its bodies from the planets data set up
    // there.
    PlanetsInASituation::SetUp();
    fSituation = std::make_unique<TSituation>();
    fSituation->GetTime()->SetJulianDate(2460000.5);
    fLayer = dynamic_cast<TPlanetLayer*>(fSituation->GetPlanetLayer());
    ASSERT_NE(fLayer, nullptr);
    fScene = std::make_unique<WholeSkyScene>(fSituation.get());
    fServices = std::make_unique<RecordingServices>(fScene.get());
  }
  void TearDown() override {
    // Reverse order of creation: the services point at the scene, and the scene points at the
    // situation.
    fServices.reset();
    fScene.reset();
    fSituation.reset();
    PlanetsInASituation::TearDown();
  }
  // The null scene is fine here because RecordingServices ignores the pointer and always answers
  // with fScene. The stamp rises afterwards, so the first call runs at frame 1 and the next at 2.
  void Calculate() {
    fLayer->CalculateLayer(nullptr, QDRect{0, 0, 1000, 1000}, 0);
    ++fScene->fFrame;
  }

  std::unique_ptr<TSituation> fSituation;
  // Borrowed from fSituation, and not to be used once that is gone.
  TPlanetLayer* fLayer = nullptr;
  std::unique_ptr<WholeSkyScene> fScene;
  std::unique_ptr<RecordingServices> fServices;
};

// Three dates 200 days apart put the bodies at different distances, so the order is not checked
// for one lucky arrangement only.
TEST_F(PlanetsLayerFrames, TheDrawListRunsFarToNear) {
  for (double jd : {2460000.5, 2460200.5, 2460400.5}) {
    fSituation->GetTime()->SetJulianDate(jd);
    Calculate();
    TDrawList* list = fLayer->GetDrawList();
    ASSERT_NE(list, nullptr);
    std::vector<PlanetID> ids;
    for (std::size_t k = 0; k < list->Entries().size(); ++k) {
      const TPlanetToDraw& entry = list->Entries()[k];
      ids.push_back(entry.fPlanet->GetPlanetID());
      EXPECT_GE(entry.fDepth, 0.0);
      if (k > 0) {
        // Neighbours may be equally far, so the depths need only never grow along the list.
        EXPECT_LE(entry.fDepth, list->Entries()[k - 1].fDepth) << "at " << jd;
      }
      // The table of drawn bodies is indexed by planet index, not by place in the list, and must
      // name the same body as the entry.
      EXPECT_EQ(fLayer->GetDrawnBodies()[entry.fPlanet->GetPlanetIndex()], entry.fPlanet);
    }
    for (PlanetID id : {kSunID, PlanetID(6), kMoonID}) {
      EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << "body " << id << " at " << jd;
    }
    // The Sun lies about 1 AU away, Mars between 0.5 and 2.6 AU, the Moon close.
    for (const TPlanetToDraw& entry : list->Entries()) {
      if (entry.fPlanet->GetPlanetID() == kSunID) {
        // The tolerance leaves room for the yearly change in distance, roughly 0.98 to 1.02 AU.
        EXPECT_NEAR(entry.fDepth, 1.0, 0.05);
      }
      if (entry.fPlanet->GetPlanetID() == kMoonID) {
        // The Moon is about 0.0026 AU away, well below the limit.
        EXPECT_LT(entry.fDepth, 0.01);
      }
    }
    // Drawing uses up the list, so the pointer taken above must not be used after this.
    fLayer->DrawLayer(nullptr, VRect{}, 0);
  }
}

TEST_F(PlanetsLayerFrames, NamesGoToTheSceneInTheirKindsListsAtTheirLevels) {
  // Labels off for every kind: no list, and the draw list is still made.
  Calculate();
  EXPECT_TRUE(fServices->fLists.empty());
  ASSERT_NE(fLayer->GetDrawList(), nullptr);
  EXPECT_FALSE(fLayer->GetDrawList()->Entries().empty());

  fLayer->GetPlanetOptions()->SetLabelsOnImmediate(true);
  // The other two factors of the level are 1 here, so the brightness alone makes the 0.5 expected
  // below.
  fLayer->GetPlanetOptions()->SetBrightness(0.5);
  Calculate();
  ASSERT_EQ(fServices->fLists.size(), 1u) << "the planets' list only";
  EXPECT_EQ(fServices->fLists[0]->GetKind(), 1);
  EXPECT_EQ(fServices->fLists[0]->GetLayerID(), 10000);
  EXPECT_TRUE(fServices->fLists[0]->IsManualDraw());
  EXPECT_DOUBLE_EQ(fServices->fLevels[0], 0.5) << "label fade x brightness x layer fade";
  const std::vector<std::string> names = fServices->Names(0);
  EXPECT_NE(std::find(names.begin(), names.end(), "Mars"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "Sun"), names.end());

  // Comet labels on make a second list, handed after the planets'.
  fServices->Clear();
  fLayer->GetCometOptions()->SetLabelsOnImmediate(true);
  Calculate();
  ASSERT_EQ(fServices->fLists.size(), 2u);
  EXPECT_EQ(fServices->fLists[1]->GetKind(), 2);
  // A kind with its labels on hands over its list even when it holds no names.
  EXPECT_EQ(fServices->fLists[1]->GetCount(), 0) << "no comets in this tree";

  // A planets layer faded out completely hands nothing over.
  fServices->Clear();
  fLayer->GetCometOptions()->SetLabelsOnImmediate(false);
  // The planets' labels are still on, so it is the layer switch alone that empties the result.
  fLayer->GetPlanetOptions()->SetLayerOnImmediate(false);
  Calculate();
  EXPECT_TRUE(fServices->fLists.empty());

  // Between rebuilds no list is made.
  fLayer->GetPlanetOptions()->SetLayerOnImmediate(true);
  // Layer and labels are on again; only the answer of NeedNewNameLists has changed.
  fServices->fCollecting = false;
  Calculate();
  EXPECT_TRUE(fServices->fLists.empty());
}

TEST_F(PlanetsLayerFrames, AFrameInWhichNothingMovedComputesNoBodyAgain) {
  Calculate();
  fLayer->DrawLayer(nullptr, VRect{}, 0);
  // The counter is static and runs on across tests, so later frames are compared with this reading
  // and not with zero.
  const long afterFirst = TDynamicPlanet::sPositionUpdates;
  // The stamp is new but the date is not: a new frame alone must not make the bodies compute
  // again.
  Calculate();
  fLayer->DrawLayer(nullptr, VRect{}, 0);
  Calculate();
  fLayer->DrawLayer(nullptr, VRect{}, 0);
  EXPECT_EQ(TDynamicPlanet::sPositionUpdates, afterFirst);

  fSituation->GetTime()->SetJulianDate(2460001.5);
  Calculate();
  EXPECT_GT(TDynamicPlanet::sPositionUpdates, afterFirst) << "a new date moves the bodies";
}

TEST_F(PlanetsLayerFrames, TheDrawingTakesEveryShownBodyFarthestFirstOnce) {
  // Installed before the first draw, so even a stray body drawn without a calculation would be
  // noted.
  RecordingPainter painter;
  fLayer->DrawLayer(nullptr, VRect{}, 0);
  EXPECT_TRUE(painter.fBodies.empty()) << "no calculation, nothing to draw";

  Calculate();
  // Counted before drawing, because the list is gone afterwards. Entries not shown stay in the
  // list but must not reach the painter.
  std::size_t shown = 0;
  for (const TPlanetToDraw& entry : fLayer->GetDrawList()->Entries()) shown += entry.fShown ? 1 : 0;
  fLayer->DrawLayer(nullptr, VRect{}, 0);
  EXPECT_EQ(painter.fBodies.size(), shown);
  for (std::size_t k = 1; k < painter.fDepths.size(); ++k) EXPECT_LE(painter.fDepths[k], painter.fDepths[k - 1]);
  EXPECT_EQ(fLayer->GetDrawList(), nullptr) << "the draw uses the list up";

  painter.fBodies.clear();
  // A second draw without a new calculation finds no list, so no body is painted twice.
  fLayer->DrawLayer(nullptr, VRect{}, 0);
  EXPECT_TRUE(painter.fBodies.empty());

  // The planets switched off leave nothing of theirs to draw.
  fLayer->GetPlanetOptions()->SetLayerOnImmediate(false);
  Calculate();
  fLayer->DrawLayer(nullptr, VRect{}, 0);
  EXPECT_TRUE(painter.fBodies.empty());
}

TEST_F(PlanetsLayerFrames, ShownOrbitsAreDrawnWithAFewPointsEach) {
  WholeSkyOrbitView view(*fScene);
  // The layer keeps a pointer to this local view, so it is taken back at the end of the test
  // before the view goes.
  fLayer->SetOrbitView(&view);
  TDynamicPlanet* mars = fSituation->FindPlanet(6);
  ASSERT_NE(mars, nullptr);
  Calculate();
  fLayer->DrawLayer(nullptr, VRect{}, 0);
  EXPECT_EQ(fLayer->GetOrbitPointsMade(), 0) << "no orbit is on";

  mars->SetOrbitImmediate(true, false, kAnyPlanetType);
  Calculate();
  const TDynamicPlanet* sun = fSituation->GetRootPlanet();
  // The table is indexed by planet index. The Sun's slot is set because Mars, whose orbit was just
  // switched on, goes round it.
  EXPECT_EQ(fLayer->GetOrbitParents()[sun->GetPlanetIndex()], 1) << "the Sun carries a shown orbit";
  fLayer->DrawLayer(nullptr, VRect{}, 0);
  EXPECT_GT(fLayer->GetOrbitPointsMade(), 3);
  EXPECT_LE(fLayer->GetOrbitPointsMade(), 250);

  // A hidden planets layer hides the planets' orbits.
  fLayer->GetPlanetOptions()->SetLayerOnImmediate(false);
  Calculate();
  fLayer->DrawLayer(nullptr, VRect{}, 0);
  EXPECT_EQ(fLayer->GetOrbitPointsMade(), 0);
  fLayer->SetOrbitView(nullptr);
}

TEST_F(PlanetsLayerFrames, DotsAreSizedAndColouredByThePlanetColours) {
  // Has to run first: the magnitude and the pixel diameter read below belong to the calculated
  // frame.
  Calculate();
  TDynamicPlanet* mars = fSituation->FindPlanet(6);
  ASSERT_NE(mars, nullptr);
  EclipseState state = kNoEclipse;
  // Magnitudes come in hundredths, while the colours take whole ones.
  const double magnitude = mars->GetApparentMagnitude(state) / 100.0;
  const RGBColor colour = TPlanetBodyPainter::DotColour(*mars);
  const TOpenGLColour glColour(&colour);
  // The dot is as large as its magnitude asks or as the body's disc, whichever is greater, with
  // the disc capped at 64 pixels. A magnitude size of 5 with a disc of 2 gives 5; with a disc of
  // 100 it gives 64.
  const double expected = std::max(
      TPlanetColours::Current().Magnitude2PixelDiameter(nullptr, &glColour, magnitude, 6.0, kPlanetType),
      std::min(mars->fPixelDiameter, 64.0));
  EXPECT_DOUBLE_EQ(TPlanetBodyPainter::DotDiameter(*mars, *fScene, 0), expected);
  // A magnitude offset of +2 makes the dot as large as a body two magnitudes brighter.
  const double brighter = std::max(
      TPlanetColours::Current().Magnitude2PixelDiameter(nullptr, &glColour, magnitude - 2.0, 6.0, kPlanetType),
      std::min(mars->fPixelDiameter, 64.0));
  // The offset is in hundredths too, so 200 takes 2.0 off the magnitude, and a smaller magnitude
  // is brighter.
  EXPECT_DOUBLE_EQ(TPlanetBodyPainter::DotDiameter(*mars, *fScene, 200), brighter);
  // Not strictly greater, since a disc larger than both magnitude sizes gives the same diameter
  // twice.
  EXPECT_GE(brighter, expected);
  fLayer->DrawLayer(nullptr, VRect{}, 0);
}

}  // namespace
