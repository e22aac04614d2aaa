/*
 * Builds a live sky with a find window over it, drives the panel's search field and reads the
 * results back as plain strings. SetUp registers layers and classes first, then makes the
 * situation, the scene and the window, and hands the panel its scene last. TearDown lets go of the
 * scene and window before the situations, and goes by fReady to know whether there is global state
 * to undo. Searches fill the panel's browser, which TopRows walks and RowNames builds on.
 */
#include "tests/find/FindSkyFixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/strings/LStringBytes.h"
#include "framework/LControl.h"
#include "framework/LEditText.h"
#include "framework/URegistrar.h"
#include "framework/UReanimator.h"
#include "layers/TLHList.h"
#include "layers/TLayerHandlerFactories.h"
#include "layers/constellations/TConstellationLH.h"
#include "layers/constellations/TConstellationSelectionNames.h"
#include "layers/solar_system/TPlanetLH.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "layers/stars/THTSelection.h"
#include "layers/stars/TStarLH.h"
#include "location/TPlanetLocation.h"
#include "render/LWindow.h"
#include "scene/TSceneSelectionSkyServices.h"
#include "selection/TSpotSelection.h"
#include "find/TFindDialog.h"
#include "find/TFindEditText.h"
#include "find/TFindPanel.h"
#include "find/TSelectionBrowser.h"
#include "find/TSelectionItem.h"
#include "find/URegistrarFind.h"
#include "tests/support/BuildFolders.h"
#include "time/TFlowingTime.h"
#include "ui/controls/URegistrarUI.h"

namespace findtest {

bool ManyNamesLayer::sArrowsTurnedDuringSearch = false;

void ManyNamesLayer::SearchFor(const TSearchQuery& query, std::vector<TSelection*>* found) {
  query.SpinChasingArrows();
  auto* field = dynamic_cast<TFindEditText*>(query.fEditText);
  // Written anew by each search, so it tells of the latest one; a query with no field, or a field
  // of another type, leaves it false.
  sArrowsTurnedDuringSearch = field != nullptr && field->IsSpinning();
  // The limit counts what the vector already holds on entry, so hits found earlier leave less room
  // here.
  for (int i = 1; i <= 400 && long(found->size()) < query.fMaxResults; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Nebula %03d", i);
    // The query is asked about an upper-cased copy; the selection below keeps the mixed-case name.
    LStr255 upper(name);
    upper.ToUppercase();
    if (!query.IsNameMatchesCriteria(upper)) continue;
    // The first angle grows to 400 * 0.0157 = 6.28, about one full turn. The second runs from -0.5
    // to 0.49 and repeats after 100 objects.
    auto* spot = new TSpotSelection(TPolar(i * 0.0157, (i % 100) * 0.01 - 0.5, 1.0), kJ2000Coordinates);
    spot->SetName(LStr255(name));
    spot->SetLayerID(GetLayerID());
    found->push_back(spot);
  }
}

std::string UpperName(const TSelection* selection, const TSituation* situation) {
  LStr255 name;
  selection->GetName(name, situation);
  name.ToUppercase();
  return ToStdString(name);
}

void FindSky::SetUp() {
  SceneTest::SetUp();
  // The skip leaves SetUp here with fReady still false and fPlanets null, and TearDown checks
  // both.
  if (!testsupport::PlanetsDataFolder::IsBuilt({"/Planets.ssd", "/Stars.cvdata", "/Find Names en.txt"}))
    GTEST_SKIP() << testsupport::kDataFolderNotBuilt;
  fPlanets = std::make_unique<testsupport::PlanetsDataFolder>(fRegistry, [](TLayerHandlerFactories& factories) {
    factories.fDataFileReaders[TStarLH::kHipparcosTychoFileKind] = &TStarLH::ReadStarCatalogueFile;
  });
  fRegistry->AddLayerHandler(TConstellationLH::Create());
  if (fWithManyNames) fRegistry->AddLayerHandler(new ManyNamesHandler());
  fPlanets->Install();
  fPlanets->StartOptions();
  TPlanetSelection::RegisterClass();
  THTSelection::RegisterClass();
  TSceneSelectionSkyServices::Install();
  TConstellationSelectionNames::Install();
  RegisterAllPPClasses();
  RegisterUIClasses();
  URegistrarFind::RegisterFindClasses();
  // The alias file and the database menu items are static to the panel class, so anything an
  // earlier test left is dropped before the window is made.
  TFindPanel::CloseCrossIDFile();
  TFindPanel::DisposeDatabaseMenuItems();
  // Set before the assertions below: if one of them ends SetUp early, TearDown still undoes the
  // installs, and checks fPanel for null.
  fReady = true;

  fSituation = NewSituation();
  auto* location = new TPlanetLocation(kEarthID);
  fSituation->SetLocation(location, false, false);
  // Angles are given in radians: 51.4769 degrees becomes about 0.8984.
  location->SetLatitude(51.4769 * kDegrees, false, false);
  location->SetLongitude(0.0, false, false, false);
  location->SetElevation(0.0, false);
  fSituation->GetTime()->SetJulianDate(kJulianDate);
  fScene = NewScene(fSituation);
  fFindWindow = LWindow::CreateLWindow(TFindDialog::kLayoutID, nullptr);
  ASSERT_NE(fFindWindow, nullptr) << UReanimator::GetLastError();
  fFindWindow->Show();
  fPanel = dynamic_cast<TFindPanel*>(fFindWindow->FindPaneByID('Find'));
  ASSERT_NE(fPanel, nullptr);
  ASSERT_NE(fPanel->GetResultsBrowser(), nullptr);
  ASSERT_NE(fPanel->GetEditText(), nullptr);
  fPanel->SetScene(fScene);
}

void FindSky::TearDown() {
  if (fReady) {
    // The panel lets go of the scene while both still exist; the window that holds the panel is
    // deleted next.
    if (fPanel != nullptr) fPanel->SetScene(nullptr);
    delete fFindWindow;
    fFindWindow = nullptr;
    TFindPanel::DisposeDatabaseMenuItems();
    TFindPanel::CloseCrossIDFile();
    TSceneSelectionSkyServices::DisposeSituations();
    TSelectionSkyServices::Set(nullptr);
    TConstellationSelectionNames::Uninstall();
  }
  // From here on the steps also run for a skipped test, because SceneTest::SetUp had already run.
  fWindow.reset();
  fSituations.clear();
  if (fPlanets) fPlanets->Finish();
  SceneTest::TearDown();
}

void FindSky::Type(const std::string& text) {
  TFindEditText* field = fPanel->GetEditText();
  // One byte goes into each call, so the text has to be plain ASCII; a letter of several UTF-8
  // bytes would arrive in pieces.
  for (char c : text) field->TypeUTF8(std::string(1, c));
}

void FindSky::Search(const std::string& text, SearchModeT mode, SInt32 kind) {
  fPanel->GetQuery().SetQueryKind(kind);
  // The mode goes through the 'Type' control, and just when it differs from the query's. DoFind
  // comes last, so it sees the new kind, mode and text together.
  if (mode != fPanel->GetQuery().fQueryMode) {
    if (auto* type = dynamic_cast<LControl*>(fPanel->FindPaneByID('Type'))) type->SetValue(mode);
  }
  fPanel->GetEditText()->SetText(text);
  fPanel->DoFind();
}

std::vector<TSelectionItem*> FindSky::TopRows() {
  std::vector<TSelectionItem*> rows;
  DataBrowserItemArray& items = fPanel->GetResultsBrowser()->GetItems();
  // Browser items count from 1. A row that is not a TSelectionItem is left out of the result.
  for (ArrayIndexT i = 1; i <= ArrayIndexT(items.GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    items.FetchItemAt(i, row);
    if (auto* item = dynamic_cast<TSelectionItem*>(row)) rows.push_back(item);
  }
  return rows;
}

std::multiset<std::string> FindSky::RowNames() {
  // A multiset keeps repeats, so an object listed twice shows up twice. Children are read one
  // level down, not deeper.
  std::multiset<std::string> names;
  for (TSelectionItem* row : TopRows()) {
    names.insert(UpperName(row->GetSelection(), fSituation));
    for (ArrayIndexT i = 1; i <= ArrayIndexT(row->GetNumberOfChildren()); ++i)
      if (auto* child = dynamic_cast<TSelectionItem*>(row->GetChild(i)))
        names.insert(UpperName(child->GetSelection(), fSituation));
  }
  return names;
}

std::string FindSky::PaneText(SInt32 id) {
  LPane* pane = fPanel->FindPaneByID(id);
  // A missing pane reads the same as an empty one, so an empty result does not prove that the pane
  // is there.
  if (pane == nullptr) return "";
  Str255 text;
  pane->GetDescriptor(text);
  // Byte 0 of a Str255 holds the length and the text starts at byte 1.
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

}  // namespace findtest
