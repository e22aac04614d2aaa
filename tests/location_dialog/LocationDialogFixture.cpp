/*
 * Sets up a sky with an observer at Greenwich for the location dialog's tests, and drives the
 * dialog through its panes. SetUp installs the data folder, the shared services and the pane
 * classes first, then makes the situation, its scene and its document from them. The helpers find
 * a pane by its ID and act on it through the framework's own calls, so the dialog reacts without
 * real mouse or keyboard events. TearDown closes leftover dialogs before it releases what they may
 * refer to. Services and the home location are shared by the process, so they have to be reset
 * between tests.
 */
#include "tests/location_dialog/LocationDialogFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "document_dialogs/TCorvantisDoc.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/files/TFolderModel.h"
#include "framework/LControl.h"
#include "framework/LEditText.h"
#include "framework/URegistrar.h"
#include "layers/TLHList.h"
#include "layers/TLayerHandlerFactories.h"
#include "layers/solar_system/TPlanetLH.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TPlanetLocation.h"
#include "location_dialog/TLocationDialog.h"
#include "location_dialog/TPlanetPopup.h"
#include "location_dialog/URegistrarLocationDialog.h"
#include "render/LWindow.h"
#include "scene/TSceneLocationServices.h"
#include "scene/TSceneRenderServices.h"
#include "scene/TSceneSelectionServices.h"
#include "location/TLocationServices.h"
#include "tests/support/BuildFolders.h"
#include "time/TFlowingTime.h"
#include "ui/controls/URegistrarUI.h"
#include "horizon/TPanoramasTable.h"
#include "horizon/TSceneryPopup.h"

namespace locationdialogtest {
namespace {

// The program's document around the fixture's situation, as an open sky window has one.
class SkyDocument : public TCorvantisDoc {
 public:
  explicit SkyDocument(TSituation* situation) : TCorvantisDoc(situation) {}
};

}  // namespace

// Defined here because the header only declares TCorvantisDoc, and fDocument's unique_ptr needs
// the complete type to delete it.
LocationDialogSky::~LocationDialogSky() = default;

void LocationDialogSky::SetUp() {
  SceneTest::SetUp();
  // The skip returns from SetUp, but GoogleTest still calls TearDown, which then finds fReady
  // false and fPlanets null.
  if (!testsupport::PlanetsDataFolder::IsBuilt()) GTEST_SKIP() << testsupport::kDataFolderNotBuilt;
  fPlanets = std::make_unique<testsupport::PlanetsDataFolder>(fRegistry);
  fPlanets->Install();
  fPlanets->StartOptions();
  // The program finds a situation's sky window through the scene services.
  TSceneRenderServices::Install();
  // The spaceship's searches for the nearest object keep and delete selections through the
  // sky view's selection services, as in the program (the scene fixture takes them away).
  TSceneSelectionServices::Install();
  TLocationServices::Set(new TSceneLocationServices);
  TPlanetSelection::RegisterClass();
  RegisterAllPPClasses();
  RegisterUIClasses();
  // The horizon's panes in the dialog: the scenery pop-up and the panorama chooser's table.
  TSceneryPopup::RegisterClass();
  TPanoramasTable::RegisterClass();
  URegistrarLocationDialog::RegisterLocationDialogClasses();
  TPlanetPopup::InitializePopup();
  // From here on TearDown has the home location, the services and the planets to undo.
  fReady = true;

  fSituation = NewSituation();
  auto* location = new TPlanetLocation(kEarthID);
  fSituation->SetLocation(location, false, false);
  location->SetLatitude(51.4769 * kDegrees, false, false);
  location->SetLongitude(0.0, false, false, false);
  location->SetElevation(0.0, false);
  // Comes after the coordinates are set, so that the home is given Greenwich and not the place a
  // new location starts with.
  TPlanetLocation::SetHomeLocation(location);
  fSituation->GetTime()->SetJulianDate(kJulianDate);
  fScene = NewScene(fSituation);
  fDocument = std::make_unique<SkyDocument>(fSituation);
}

void LocationDialogSky::TearDown() {
  // Loops over a copy of the list, since deleting a window may change the list itself.
  for (LWindow* window : std::vector<LWindow*>(LWindow::GetWindowList()))
    if (dynamic_cast<TLocationDialog*>(window) != nullptr) delete window;
  // The document was built around fSituation, so it goes before the situations are cleared.
  fDocument.reset();
  fWindow.reset();
  fSituations.clear();
  if (fReady) {
    TPlanetLocation::DisposeHomeLocation();
    TLocationServices::Set(nullptr);
    fPlanets->Finish();
  }
  SceneTest::TearDown();
}

TLocationDialog* LocationDialogSky::OpenDialog() {
  for (LWindow* window : LWindow::GetWindowList())
    if (auto* dialog = dynamic_cast<TLocationDialog*>(window)) return dialog;
  return nullptr;
}

// The assertion leaves only this helper. When the field is missing or no edit field, the test is
// marked failed but its next statements still run.
void LocationDialogSky::Type(TLocationDialog* dialog, PaneIDT field, const std::string& text) {
  auto* edit = dynamic_cast<LEditText*>(dialog->FindPaneByID(field));
  ASSERT_NE(edit, nullptr);
  edit->SetDescriptor(LStr255(text.c_str()));
  edit->UserChangedText();
}

// A missing pane gives a text of its own, so a test can tell it from a pane that is empty.
std::string LocationDialogSky::Text(TLocationDialog* dialog, PaneIDT id) {
  LPane* pane = dialog->FindPaneByID(id);
  if (pane == nullptr) return "(no pane)";
  Str255 text;
  pane->GetDescriptor(text);
  // A Str255 holds its length in byte 0 and its characters from byte 1 on.
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

void LocationDialogSky::Click(TLocationDialog* dialog, PaneIDT button) {
  auto* control = dynamic_cast<LControl*>(dialog->FindPaneByID(button));
  ASSERT_NE(control, nullptr);
  control->SimulateHotSpotClick(1);
}

void LocationDialogSky::Choose(TLocationDialog* dialog, PaneIDT popup, SInt32 value) {
  auto* control = dynamic_cast<LControl*>(dialog->FindPaneByID(popup));
  ASSERT_NE(control, nullptr);
  control->SetValue(value);
}

void LocationDialogSky::ArriveAtOnce() {
  fSituation->FinalizeAllAnimations();
  fScene->Draw(nullptr);
  EXPECT_EQ(fSituation->GetGoalLocation(), nullptr);
  // The flag is static and would otherwise carry over into the next test.
  TPlanetSelection::sCurrentlyDoingGoThere = false;
}

// Looks the location up at each call, so it follows the observer after a trip. Null when the
// location is not a TPlanetLocation.
TPlanetLocation* LocationDialogSky::Observer() { return dynamic_cast<TPlanetLocation*>(fSituation->GetLocation()); }

}  // namespace locationdialogtest
