// The Moon's surface features in the running program: the built data folder's craters,
// switched on in a document, outlined on the Moon's globe in the planet options' colour,
// kept when the document is saved and outlined again when it is reopened. With
// CORVANTIS_OUTLINE_SHOT_DOCUMENT naming a file, the document is saved there, to be opened
// by the program.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ApplicationTest.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/TSurfaceFeatureOutlines.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TSituation.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/MathUtilities.h"
#include "layers/solar_system/TFeatureOutlinesDelegate.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "layers/solar_system/TPlanetOptions.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TPlanetLocation.h"
#include "projection/TProjector.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "scene/TScene.h"
#include "tests/support/ScratchFolder.h"
#include "time/TFlowingTime.h"

namespace fs = std::filesystem;

namespace {

// The full Moon of 2022 October 9, 20:55 UT, some 30 degrees up over Geneva.
constexpr double kFullMoon = 2459862.371527778;

class SurfaceFeatureOutlinesDocument : public ApplicationTest {
 protected:
  SurfaceFeatureOutlinesDocument() : ApplicationTest("outline-documents") {}
  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    for (const char* ending : {".shp", ".shx", ".dbf"})
      if (!fFolders->TakeBuiltDataFile(std::string("Surface Features/Moon/Crater/Crater") + ending))
        GTEST_SKIP() << "no surface features in the built data folder";
    fScene = StartAndTakeTopScene();
    ASSERT_NE(fScene, nullptr);
    ASSERT_TRUE(fScene->OpenGLAvailable());
    Prepare(fScene);
  }

  static void Prepare(TScene* scene) {
    TSituation* situation = scene->GetSituation();
    situation->GetTime()->SetFlowState(kFlowStopped);
    auto* location = new TPlanetLocation(kEarthID);
    situation->SetLocation(location, false, false);
    location->SetLatitude(46.2 * kRadiansPerDegree, true, false);
    location->SetLongitude(6.15 * kRadiansPerDegree, false, true, false);
    location->SetElevationQuiet(400.0, false);
    situation->GetTime()->SetJulianDirect(kFullMoon, true);
  }
  // The sky direction (equator of date) of a point of the Moon's frame at its drawn radius.
  static TCartesian Sky(TDynamicPlanet* moon, const TCartesian& unit) {
    const double R = moon->GetRadius();
    TCartesian q;
    q.MatrixTimesVector(moon->fSurfaceMatrix, TCartesian(unit.x * R, unit.y * R, unit.z * R));
    TCartesian d = q + moon->fViewerPlanetVector;
    d.Normalize();
    return d;
  }
  // Draws a frame locked on the Moon, 0.8 degrees across: Tycho some 20 pixels wide.
  static void LookAtTheMoon(TScene* scene) {
    scene->SetLocked(new TPlanetSelection(kMoonID), kZoomStateKeep, false, false);
    scene->SetFieldOfView(0.8 * kRadiansPerDegree, 0.6 * kRadiansPerDegree);
    scene->SpendTime(EventRecord{});
    scene->Draw(nullptr);
  }
  // The fraction of the feature's drawn vertices with an outline-blue pixel within a pixel.
  static double OutlinedFraction(TScene* scene, const TSurfaceFeatureItem& feature) {
    TDynamicPlanet* moon = scene->GetSituation()->FindPlanet(kMoonID);
    TOpenGLDrawer& drawer = scene->GetDrawer();
    drawer.StartDrawing();
    int seen = 0, blue = 0;
    for (const TCartesian& vertex : feature.fParts.at(0)) {
      FPoint at;
      if (!scene->GetProjector()->CoordSphere2Window(kJNowCoordinates, Sky(moon, vertex), at)) continue;
      ++seen;
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx) {
          TOpenGLColour c(0, 0, 0, 0);
          drawer.GetPixel(int(at.h) + dx, int(at.v) + dy, c);
          found = c.blue > 0.5f && c.blue > c.red + 0.3f && c.blue > c.green + 0.3f;
        }
      blue += found ? 1 : 0;
    }
    drawer.StopDrawing();
    return seen > 0 ? double(blue) / seen : 0.0;
  }

  TScene* fScene = nullptr;
  testsupport::ScratchFolder fFiles{"outline-documents-files"};
};

}  // namespace

TEST_F(SurfaceFeatureOutlinesDocument, ASwitchedOnCraterIsOutlinedAndComesBackWithItsDocument) {
  TSituation* situation = fScene->GetSituation();
  TDynamicPlanet* moon = situation->FindPlanet(kMoonID);
  ASSERT_NE(moon, nullptr);
  TSurfaceFeatureOutlines* features = moon->GetStaticPlanet()->GetSurfaceFeatures();
  ASSERT_NE(features, nullptr);
  TSurfaceFeatureItem* tycho = features->GetItem(LStr255("Crater"), LStr255("Tycho"));
  ASSERT_NE(tycho, nullptr);
  auto* planets = dynamic_cast<TPlanetLayer*>(situation->GetPlanetLayer());
  ASSERT_NE(planets, nullptr);
  planets->GetPlanetOptions()->fOutlineColour = RGBColor{0, 0, 0xFFFF};

  LookAtTheMoon(fScene);
  EXPECT_LT(OutlinedFraction(fScene, *tycho), 0.1) << "not switched on yet";
  TFeatureOutlinesDelegate* outlines = TFeatureOutlinesDelegate::Of(moon);
  ASSERT_NE(outlines, nullptr);
  outlines->AddItem(tycho, true);
  LookAtTheMoon(fScene);
  EXPECT_GT(OutlinedFraction(fScene, *tycho), 0.9);

  const fs::path path = fFiles.Path() / "tycho.corvantis";
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  ASSERT_NE(document, nullptr);
  LFile file(path.string());
  ASSERT_TRUE(document->DoAESaveCopy(file, '****'));
  if (const char* shot = std::getenv("CORVANTIS_OUTLINE_SHOT_DOCUMENT")) {
    LFile kept(shot);
    EXPECT_TRUE(document->DoAESaveCopy(kept, '****'));
  }

  fApp->OpenDocument(LFile(path.string()));
  TCorvantisDoc* opened = TCorvantisDoc::GetDocuments().back();
  ASSERT_NE(opened, document);
  TDynamicPlanet* reopenedMoon = opened->GetSituation()->FindPlanet(kMoonID);
  TFeatureOutlinesDelegate* reopened = TFeatureOutlinesDelegate::Of(reopenedMoon);
  ASSERT_NE(reopened, nullptr);
  ASSERT_EQ(reopened->NumberOfItems(), 1);
  EXPECT_EQ(reopened->GetItems()->front(), tycho);
  // The opened document fades in over the user's cross-fade: ended here.
  opened->GetScene()->FinalizeAllAnimations();
  LookAtTheMoon(opened->GetScene());
  EXPECT_GT(OutlinedFraction(opened->GetScene(), *tycho), 0.9);

  // Switched off in the planet options: no outline.
  dynamic_cast<TPlanetLayer*>(opened->GetSituation()->GetPlanetLayer())->GetPlanetOptions()->fShowSurfaceFeatureOutlines =
      false;
  LookAtTheMoon(opened->GetScene());
  EXPECT_LT(OutlinedFraction(opened->GetScene(), *tycho), 0.1);
}
