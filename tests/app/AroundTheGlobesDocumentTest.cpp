// Around the globes in a document's sky window: the Earth's shadow cones switched on, a
// distance sphere around Jupiter and marked cities on the Earth go through a saved document
// and come back in the window that opens it, with the Earth's radio sphere made again; the
// window's frame asks the Earth's cones for their geometry.
//
// With CORVANTIS_GLOBES_SHOT_FOLDER naming a folder, three documents are saved there for
// screenshots of the program: eclipse.corvantis (the total lunar eclipse of 2022 November 8
// seen from 0.006 AU, looking at the Moon), jupiter.corvantis (Jupiter from 0.03 AU inside its
// sphere of 0.01 AU) and earth.corvantis (the Earth's day side from 0.0004 AU with its pins).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ApplicationTest.h"
#include "bodies/TCityItem.h"
#include "bodies/TCityList.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/drawing/TUmbralShadowConeDrawer.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TSituation.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "layers/solar_system/TDistanceSphere.h"
#include "layers/solar_system/TDistanceSpheresDelegate.h"
#include "layers/solar_system/TLocationMarkersDelegate.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "layers/solar_system/TPlanetOptions.h"
#include "location/TStationaryLocation.h"
#include "projection/TProjector.h"
#include "render/LCommander.h"
#include "scene/TScene.h"
#include "tests/support/PlanetIDs.h"
#include "tests/support/ScratchFolder.h"
#include "time/TFlowingTime.h"

namespace fs = std::filesystem;

namespace {

constexpr double kLunarEclipse = 2459891.957638889;
using testsupport::kJupiterID;
using testsupport::kMarsID;

class AroundTheGlobesDocument : public ApplicationTest {
 protected:
  AroundTheGlobesDocument() : ApplicationTest("globes-documents") {}
  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    fApp->Initialize();
    LCommander::SwitchTarget(fApp.get());
    fApp->fUseDefaultOptionFile = 0;
  }
  // A new window at the date (UT), its observer at a fixed point `offset` (AU, equator of
  // date) from the body, looking at the body `target` over a field (degrees).
  TCorvantisDoc* Window(double jd, PlanetID body, TCartesian const& offset, PlanetID target, double field) {
    fApp->MakeNewDocument();
    TCorvantisDoc* document = TCorvantisDoc::GetDocuments().back();
    TSituation* situation = document->GetSituation();
    situation->GetTime()->SetFlowState(kFlowStopped);
    situation->GetTime()->SetJulianDirect(jd, true);
    TScene* scene = document->GetScene();
    scene->SpendTime(EventRecord{});
    TDynamicPlanet* centre = situation->FindPlanet(body);
    auto* space = new TStationaryLocation();
    situation->SetLocation(space, false, false);
    space->SetHelio(kJNowCoordinates, centre->fSunPlanetVector + offset);
    scene->SpendTime(EventRecord{});
    Aim(document, target, field);
    return document;
  }
  static void Aim(TCorvantisDoc* document, PlanetID target, double field) {
    TScene* scene = document->GetScene();
    scene->SetLocked(nullptr, kZoomStateKeep, false, false);
    scene->SetFieldOfView(field * kRadiansPerDegree, field * 0.625 * kRadiansPerDegree);
    TDynamicPlanet* body = document->GetSituation()->FindPlanet(target);
    body->ValidatePlanetLocation(0.0);
    scene->GetProjector()->SetGazeVector(kJNowCoordinates, body->fViewerPlanetVector, false);
    scene->SpendTime(EventRecord{});
  }
  static TPlanetOptions* OptionsOf(TCorvantisDoc* document) {
    auto* planets = dynamic_cast<TPlanetLayer*>(document->GetSituation()->GetPlanetLayer());
    return planets != nullptr ? planets->GetPlanetOptions() : nullptr;
  }
  TCorvantisDoc* SaveAndOpen(TCorvantisDoc* document, const std::string& name) {
    const fs::path path = fs::path(fFiles.String()) / name;
    LFile file(path.string());
    EXPECT_TRUE(document->DoAESaveCopy(file, '****'));
    if (const char* shots = std::getenv("CORVANTIS_GLOBES_SHOT_FOLDER")) {
      LFile shot((fs::path(shots) / name).string());
      EXPECT_TRUE(document->DoAESaveCopy(shot, '****'));
    }
    fApp->OpenDocument(LFile(path.string()));
    TCorvantisDoc* opened = TCorvantisDoc::GetDocuments().back();
    EXPECT_NE(opened, document);
    return opened;
  }

  testsupport::ScratchFolder fFiles{"globes-documents-files"};
};

TEST_F(AroundTheGlobesDocument, TheEarthsConesGoThroughADocumentAndTheWindowDrawsThem) {
  TCartesian side;
  {
    fApp->MakeNewDocument();
    TSituation* probe = TCorvantisDoc::GetDocuments().back()->GetSituation();
    probe->GetTime()->SetFlowState(kFlowStopped);
    probe->GetTime()->SetJulianDirect(kLunarEclipse, true);
    TDynamicPlanet* earth = probe->FindPlanet(kEarthID);
    earth->ValidatePlanetLocation(0.0);
    TCartesian axis = earth->fSunPlanetVector;
    axis.Normalize();
    side.AssignCrossProduct(axis, TCartesian(0.0, 0.0, 1.0));
    side.Normalize();
    side.MultByFactor(0.006);
  }
  TCorvantisDoc* document = Window(kLunarEclipse, kEarthID, side, kMoonID, 40.0);
  TSituation* situation = document->GetSituation();
  situation->FindPlanet(kEarthID)->SetShadowConesImmediate(true, false);
  ASSERT_NE(OptionsOf(document), nullptr);
  OptionsOf(document)->fShowUmbralCones = true;
  Aim(document, kMoonID, 40.0);

  TCorvantisDoc* opened = SaveAndOpen(document, "eclipse.corvantis");
  TDynamicPlanet* earth = opened->GetSituation()->FindPlanet(kEarthID);
  EXPECT_TRUE(earth->GetShadowCones());
  EXPECT_TRUE(OptionsOf(opened)->fShowUmbralCones);
  // The window's frame has the umbra worked out: its apex D R / (Rs - R) behind the Earth.
  opened->GetScene()->SpendTime(EventRecord{});
  auto* umbra = dynamic_cast<TUmbralShadowConeDrawer*>(earth->fUmbralConeDrawer);
  ASSERT_NE(umbra, nullptr);
  EXPECT_GT(umbra->GetBasePoints().size(), 0u);
  EXPECT_NEAR(umbra->GetUmbraLength() * 149597870.7, 1.37e6, 0.02e6);
  delete opened;
}

TEST_F(AroundTheGlobesDocument, JupitersSphereAndTheMarkedCitiesComeBackWithTheRadioSphere) {
  // Jupiter from 0.03 AU, inside a sphere of 0.01 AU owned by the window.
  TCorvantisDoc* jupiterWindow =
      Window(2460310.5, kJupiterID, TCartesian(0.02, -0.02, 0.01), kJupiterID, 60.0);
  TDynamicPlanet* jupiter = jupiterWindow->GetSituation()->FindPlanet(kJupiterID);
  auto* sphere = new TDistanceSphere;
  sphere->Initialize();
  sphere->SetName("0.01 AU");
  sphere->SetRadiusInAU(0.01);
  sphere->SetColour(RGBColor{65535, 52428, 26214});
  sphere->SetIsOwnedBySituation(1);
  TDistanceSpheresDelegate::Of(jupiter)->AddItem(sphere, 0);
  TCorvantisDoc* opened = SaveAndOpen(jupiterWindow, "jupiter.corvantis");
  TSituation* back = opened->GetSituation();
  TDistanceSpheresDelegate* spheres = TDistanceSpheresDelegate::Of(back->FindPlanet(kJupiterID));
  ASSERT_NE(spheres, nullptr);
  ASSERT_EQ(spheres->NumberOfItems(), 1);
  EXPECT_EQ((*spheres->GetItems())[0]->GetName(), "0.01 AU");
  EXPECT_TRUE(spheres->AnySpheresAreDrawing());
  EXPECT_EQ(TDistanceSpheresDelegate::Of(back->FindPlanet(kEarthID))->NumberOfItems(), 2) << "the radio items";
  delete opened;

  // The Earth's day side from 0.0004 AU over Europe, three cities marked and the home pin on.
  TCorvantisDoc* earthWindow = Window(2460310.0, kEarthID, TCartesian(0.0002, 0.0002, 0.0002), kEarthID, 40.0);
  TDynamicPlanet* earth = earthWindow->GetSituation()->FindPlanet(kEarthID);
  earth->ConfirmPlanetMatrix(earth->fComputedTime);
  TCartesian over;
  over.MatrixTimesVector(earth->fSurfaceMatrix, TCartesian(TPolar(20.0 * kRadiansPerDegree, 35.0 * kRadiansPerDegree, 0.0004)));
  dynamic_cast<TStationaryLocation*>(earthWindow->GetSituation()->GetLocation())
      ->SetHelio(kJNowCoordinates, earth->fSunPlanetVector + over);
  Aim(earthWindow, kEarthID, 40.0);
  TCityList* cities = earth->GetStaticPlanet()->GetCityList();
  cities->LoadIfNeeded();
  TLocationMarkersDelegate* marks = TLocationMarkersDelegate::Of(earth);
  // The places as the data folder's list of the Earth has them (this test's data folder
  // holds no list: they are read into it from the same lines).
  struct City {
    const char* name;
    const char* country;
    const char* line;
  };
  const City places[] = {{"Rome", "Italy", "Rome\tItaly\t41.89193\t12.51133\t1.0\tLazio\t20\n"},
                         {"Cairo", "Egypt", "Cairo\tEgypt\t30.06263\t31.24967\t2.0\tCairo\t20\n"},
                         {"Lagos", "Nigeria", "Lagos\tNigeria\t6.45407\t3.39467\t1.0\tLagos\t4\n"}};
  for (const City& c : places) {
    TCityItem key;
    key.fName = c.name;
    key.fCountry = c.country;
    TCityItem* city = cities->GetMatchingCityFromList(key, false);
    if (city == nullptr) {
      LHandleStream stream;
      stream.WriteBlock(c.line, SInt32(std::strlen(c.line)));
      stream.SetMarker(0, streamFrom_Start);
      cities->AddCityEntriesFromStream(stream, false);
      city = cities->GetMatchingCityFromList(key, false);
    }
    ASSERT_NE(city, nullptr) << c.name;
    marks->AddItem(city, 0);
  }
  OptionsOf(earthWindow)->fShowHomeLocation = true;
  opened = SaveAndOpen(earthWindow, "earth.corvantis");
  EXPECT_EQ(TLocationMarkersDelegate::Of(opened->GetSituation()->FindPlanet(kEarthID))->NumberOfItems(), 3);
  EXPECT_TRUE(OptionsOf(opened)->fShowHomeLocation);
  delete opened;
}

// Spheres around three bodies besides the Earth (whose radio sphere is always listed): a
// document keeps every body's spheres, not only those of the first bodies of the solar
// system's order.
TEST_F(AroundTheGlobesDocument, SpheresAroundManyBodiesAllComeBackFromADocument) {
  struct Case {
    PlanetID body;
    const char* name;
    double radius;  // AU
  };
  const Case cases[] = {{kMoonID, "Lunar 0.001", 0.001}, {kMarsID, "Martian 0.002", 0.002},
                        {kJupiterID, "Jovian 0.01", 0.01}};
  TCorvantisDoc* window = Window(2460310.5, kJupiterID, TCartesian(0.02, -0.02, 0.01), kJupiterID, 60.0);
  for (const Case& c : cases) {
    auto* sphere = new TDistanceSphere;
    sphere->Initialize();
    sphere->SetName(c.name);
    sphere->SetRadiusInAU(c.radius);
    sphere->SetIsOwnedBySituation(1);
    TDistanceSpheresDelegate::Of(window->GetSituation()->FindPlanet(c.body))->AddItem(sphere, 0);
  }
  TCorvantisDoc* opened = SaveAndOpen(window, "many-spheres.corvantis");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TDistanceSpheresDelegate* spheres = TDistanceSpheresDelegate::Of(opened->GetSituation()->FindPlanet(c.body));
    ASSERT_NE(spheres, nullptr);
    ASSERT_EQ(spheres->NumberOfItems(), 1);
    auto* back = dynamic_cast<TDistanceSphere*>((*spheres->GetItems())[0]);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetName(), c.name);
    EXPECT_DOUBLE_EQ(back->GetRadiusInAU(), c.radius);
  }
  EXPECT_EQ(TDistanceSpheresDelegate::Of(opened->GetSituation()->FindPlanet(kEarthID))->NumberOfItems(), 2)
      << "the radio items";
  delete opened;
}

}  // namespace
