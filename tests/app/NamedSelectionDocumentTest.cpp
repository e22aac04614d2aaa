// Objects named in a value list are found in a new document's own layers (the stars, the
// solar system, the constellations): "Yes" after the name locks the view on the object,
// letter case does not count, and a name that is unknown, empty or carries a line break
// finds nothing. A click on a drawn star selects it. Over the built data folder's star file
// (skipped without it).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "ApplicationTest.h"
#include "app/TXApplication.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TSituation.h"
#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/constellations/TConstellationSelection.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "layers/stars/THTSelection.h"
#include "platform/EventLoop.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "scene/TSceneToolServices.h"
#include "time/TFlowingTime.h"

namespace {

std::string Name(const TSelection& selection, const TSituation* situation) {
  LStr255 name;
  selection.GetName(name, situation);
  return ToStdString(name);
}

class NamedSelectionDocument : public ApplicationTest {
 protected:
  NamedSelectionDocument() : ApplicationTest("named-selections") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    // The finder of Hipparcos numbers reads it; without it only the names are searched.
    fHipLocations = fFolders->TakeBuiltDataFile("HIP Locations.dat");
    // The constellation tables and names, without which the program has no constellations.
    for (const char* file : {"Resources/CoD2/0.hex", "Resources/CoD2/1.hex", "Resources/CoD2/2.hex",
                             "Resources/CoD2/3.hex", "Resources/CoD2/4.hex", "Resources/strings/9500.txt",
                             "Asterisms/Western.txt"})
      if (!fFolders->TakeBuiltDataFile(file)) GTEST_SKIP() << "no " << file << ": build corvantis_data first";
    fApp->Initialize();
    LCommander::SwitchTarget(fApp.get());
    fApp->MakeNewDocument();
    TCorvantisDoc* document = TCorvantisDoc::GetDocuments().back();
    fSituation = document->GetSituation();
    fScene = document->GetScene();
    fSituation->GetTime()->SetFlowState(kFlowStopped);
    // 2000 January 2, 0h UT at the new document's place (0, 0).
    fSituation->GetTime()->SetJulianDirect(2451545.5, true);
  }

  // The selection the value list's first named entry makes.
  std::unique_ptr<TSelection> Named(const std::string& value) {
    TValueList list(true, 2);
    LStr255 key;
    list.Set(TSelection::NamedKey(key, 1), value, 0);
    return std::unique_ptr<TSelection>(TSelection::CreateSelectionsByName(&list, 1, fSituation));
  }

  bool fHipLocations = false;
  TSituation* fSituation = nullptr;
  TScene* fScene = nullptr;
};

TEST_F(NamedSelectionDocument, EachLayerAnswersForItsOwnObjectsAndYesLocksTheView) {
  std::unique_ptr<TSelection> sirius = Named("Sirius;Yes");
  ASSERT_NE(dynamic_cast<THTSelection*>(sirius.get()), nullptr);
  EXPECT_EQ(Name(*sirius, fSituation), "Sirius");
  ASSERT_TRUE(fScene->IsLocked());
  EXPECT_TRUE(fScene->GetLockedSelection()->AreEqual(sirius.get()));
  fScene->SetLocked(nullptr, kZoomStateKeep, false, false);
  ASSERT_FALSE(fScene->IsLocked());

  std::unique_ptr<TSelection> mars = Named("Mars");
  ASSERT_NE(dynamic_cast<TPlanetSelection*>(mars.get()), nullptr);
  EXPECT_EQ(Name(*mars, fSituation), "Mars");
  EXPECT_FALSE(fScene->IsLocked()) << "no lock without Yes";

  std::unique_ptr<TSelection> orion = Named("Orion");
  auto* constellation = dynamic_cast<TConstellationSelection*>(orion.get());
  ASSERT_NE(constellation, nullptr);
  EXPECT_EQ(Name(*orion, fSituation), "Orion");
  std::unique_ptr<TSelection> ori = Named("ori");
  ASSERT_NE(ori, nullptr) << "the abbreviation stands in for the name";
  EXPECT_TRUE(ori->AreEqual(orion.get()));
}

TEST_F(NamedSelectionDocument, AnObjectOfAnotherKindThanTheOneAskedForIsNotAnswered) {
  struct Case {
    const char* name;
    ObjectType type;
    bool found;
  };
  const Case cases[] = {
      {"Mars", 'sPxx', true},   {"Mars", 'sxxx', true},  {"Mars", 'sCxx', false},
      {"Orion", 'CCxx', true},  {"Orion", 'sPxx', false}, {"Sirius", 'sPxx', false},
      {"Sirius", 'CCxx', false}, {"Sirius", 'Sxxx', true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TSelection> found(TSelection::CreateSelectionFromName(LStr255(c.name), fSituation, c.type));
    EXPECT_EQ(found != nullptr, c.found);
  }
}

TEST_F(NamedSelectionDocument, LetterCaseDoesNotCountButLineBreaksAndUnknownNamesFindNothing) {
  for (const char* name : {"sirius", "SIRIUS", "sIrIuS"}) {
    SCOPED_TRACE(name);
    std::unique_ptr<TSelection> found = Named(name);
    ASSERT_NE(dynamic_cast<THTSelection*>(found.get()), nullptr);
    EXPECT_EQ(Name(*found, fSituation), "Sirius");
  }
  for (const std::string& name : {std::string("Nowhere;Yes"), std::string(""), std::string(";Yes"),
                                 std::string("Sirius\r\n"), std::string("Sirius\n;Yes"), std::string("Mars\r"),
                                 std::string("Ori\n"), std::string("HIP 32349\r\n")}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Named(name), nullptr);
  }
  EXPECT_FALSE(fScene->IsLocked());
  // The catalogue designation is the fall-back of the star's name.
  if (!fHipLocations) GTEST_SKIP() << "no HIP Locations.dat: the Hipparcos numbers are not searched";
  std::unique_ptr<TSelection> byNumber = Named("HIP 32349");
  ASSERT_NE(byNumber, nullptr);
  EXPECT_EQ(Name(*byNumber, fSituation), "HIP 32349");
  EXPECT_TRUE(byNumber->AreEqual(Named("Sirius").get()));
}

TEST_F(NamedSelectionDocument, AClickOnADrawnStarSelectsIt) {
  // Sirius (J2000 place of PyEphem's catalogue) in the middle of a 20-degree view.
  const double ra = 101.287155 * kRadiansPerDegree, dec = -16.716116 * kRadiansPerDegree;
  const TCartesian sirius(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec));
  fScene->SetFieldOfView(20.0 * kRadiansPerDegree, 14.0 * kRadiansPerDegree);
  fScene->GetProjector()->SetGazeVector(kJ2000Coordinates, sirius, false);
  fScene->SpendTime(EventRecord{});
  FPoint where;
  ASSERT_TRUE(fScene->GetProjector()->CoordSphere2Window(kJ2000Coordinates, sirius, where));

  SMouseDownEvent press;
  press.whereLocal = Point{SInt16(std::lround(where.v)), SInt16(std::lround(where.h))};
  press.wherePort = press.whereLocal;
  press.macEvent.what = mouseDown;
  press.macEvent.when = TickCount();
  // The arrow: the automatic tool would look under the event's global point.
  TSceneToolServices::Get().SetCurrentTool(TScene::kArrowTool);
  fScene->ClickSelf(press);

  auto* selected = dynamic_cast<THTSelection*>(fSituation->GetSelected());
  ASSERT_NE(selected, nullptr) << "the click selects the star under it";
  EXPECT_EQ(Name(*selected, fSituation), "Sirius");
  EXPECT_EQ(fSituation->GetNumberOfSelections(), 1);
}

}  // namespace
