// Documents locked on bodies: a document saved while its view is locked on the Moon, or on
// a point of Mars's surface, reopens locked on the same body and point, from the value-list
// file and from the older binary stream; a value list naming a body nobody has reopens
// without a lock and without an alert. A moon found by name and travelled to; a planet's
// moons charted from its menu; a space mission's kind in the orbit editor.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ApplicationTest.h"
#include "SkyRightClick.h"
#include "framework/LMenu.h"
#include "framework/LPopupButton.h"
#include "analysis/graph/TConjunctionPrefs.h"
#include "analysis/graph/TGraphingEngine.h"
#include "analysis/graph_view/TGraphView.h"
#include "OlderDocumentFile.h"
#include "bodies/PlanetTypes.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TMultiUndoer.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/containers/TArray.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/files/UAskUser.h"
#include "foundation/strings/LStringBytes.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TPlanetLocation.h"
#include "orbit_editor/TOEWindow.h"
#include "selection/TContextualMenuItem.h"
#include "selection/TSearchQuery.h"
#include "render/LAction.h"
#include "render/LCommander.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "scene/TSceneGraph.h"
#include "tests/support/PlanetIDs.h"
#include "tests/support/ScratchFolder.h"
#include "time/TFlowingTime.h"

namespace fs = std::filesystem;

namespace {

using testsupport::kMarsID;
using testsupport::kJupiterID;
using testsupport::kIoID;
using testsupport::kSaturnID;

int gAlertCount = 0;
SInt32 CountAlert(SInt16, SInt16, const LStr255&, const LStr255&, SInt16, SInt16, SInt16, LWindow*) {
  ++gAlertCount;
  return UAskUser::kStandardButtonAnswer;
}

class PlanetSelectionDocument : public ApplicationTest {
 protected:
  PlanetSelectionDocument() : ApplicationTest("planet-documents") {}
  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    // Jupiter's moons come from the satellites' planet file.
    fHasMoons = fFolders->TakeBuiltDataFile("Planetary Satellites.ssd");
    fHasRoadster = fFolders->TakeBuiltDataFile("Space Missions/Tesla Roadster.xyz");
    fApp->Initialize();
    LCommander::SwitchTarget(fApp.get());
    gAlertCount = 0;
    UAskUser::SetAskUserProc(&CountAlert);
  }
  void TearDown() override {
    UAskUser::SetAskUserProc(nullptr);
    ApplicationTest::TearDown();
  }
  TCorvantisDoc* NewDocument() {
    fApp->MakeNewDocument();
    TCorvantisDoc* document = TCorvantisDoc::GetDocuments().back();
    document->GetSituation()->GetTime()->SetFlowState(kFlowStopped);
    document->GetSituation()->GetTime()->SetJulianDirect(2460388.375, true);
    return document;
  }
  TCorvantisDoc* Open(const fs::path& path) {
    fApp->OpenDocument(LFile(path.string()));
    return TCorvantisDoc::GetDocuments().back();
  }
  // The document saved in both forms: the value-list file, and the older binary stream of
  // version 20 with its header.
  std::vector<fs::path> SaveBoth(TCorvantisDoc* document, const std::string& name) {
    const fs::path list = fFiles / (name + "-list.corvantis");
    LFile file(list.string());
    EXPECT_TRUE(document->DoAESaveCopy(file, '****'));
    const fs::path older = fFiles / (name + "-older.corvantis");
    WriteOlderDocumentFile(*document, older);
    return {list, older};
  }

  bool fHasMoons = false;
  bool fHasRoadster = false;
  testsupport::ScratchFolder fFilesFolder{"planet-documents-files"};
  fs::path fFiles{fFilesFolder.String()};
};

TEST_F(PlanetSelectionDocument, ALockedMoonAndALockedPointOnMarsReopenLockedOnTheSameObject) {
  TCorvantisDoc* document = NewDocument();
  TScene* scene = document->GetScene();
  TPlanetSelection moon(kMoonID);
  TPlanetSelection marsPoint(kMarsID);
  marsPoint.SetSurfaceLocation(TPolar(-0.6, 0.31, 0.0), 3.0);  // longitude, latitude (radians)
  for (TPlanetSelection* locked : {&moon, &marsPoint}) {
    SCOPED_TRACE(locked->GetPlanetID());
    scene->SetLocked(locked->Clone(), kZoomStateKeep, false, false);
    scene->SpendTime(EventRecord{});
    for (const fs::path& path : SaveBoth(document, std::to_string(locked->GetPlanetID()))) {
      SCOPED_TRACE(path.filename().string());
      TCorvantisDoc* opened = Open(path);
      EXPECT_EQ(gAlertCount, 0);
      auto* back = dynamic_cast<TPlanetSelection*>(opened->GetScene()->GetLockedSelection());
      ASSERT_NE(back, nullptr) << "the reopened view is locked on a body";
      EXPECT_EQ(back->GetPlanetID(), locked->GetPlanetID());
      EXPECT_EQ(back->IsSurfaceLocationSet(), locked->IsSurfaceLocationSet());
      EXPECT_NEAR(back->GetSurfaceLocation().phi, locked->GetSurfaceLocation().phi, 1e-12);
      EXPECT_NEAR(back->GetSurfaceLocation().theta, locked->GetSurfaceLocation().theta, 1e-12);
      // A frame follows the lock without losing it.
      opened->GetScene()->SpendTime(EventRecord{});
      EXPECT_NE(dynamic_cast<TPlanetSelection*>(opened->GetScene()->GetLockedSelection()), nullptr);
      delete opened;
    }
  }
}

TEST_F(PlanetSelectionDocument, ALockOnABodyNobodyHasReopensUnlocked) {
  TCorvantisDoc* document = NewDocument();
  document->GetScene()->SetLocked(new TPlanetSelection(kMarsID), kZoomStateKeep, false, false);
  const fs::path path = SaveBoth(document, "renamed").front();
  // The planet files of the reader have no body of that name (outside input).
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  const std::string written = "_PlanetName\" value=\"Mars\"";
  const std::size_t at = text.find(written);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, written.size(), "_PlanetName\" value=\"Vulcan\"");
  std::ofstream(path, std::ios::binary) << text;
  TCorvantisDoc* opened = Open(path);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->GetScene()->GetLockedSelection(), nullptr);
  EXPECT_EQ(gAlertCount, 0);
  delete opened;
}

// The find panel's path to a moon: a search for "Io" finds Io, and going there puts the
// observer five Io radii over the point of Io that faced the Earth, locked on Io; turned to
// Jupiter, the planet spans some 19 degrees. With CORVANTIS_PLANET_SHOT_DOCUMENT naming a
// file, the document is saved there, looking at Jupiter, to be opened by the program.
// The body's menu > Go to from a narrow field: the widening of the field and the trip are two
// undo steps, the trip the later one; a field wide enough is left as it is and the trip is
// one step. Undoing both brings back the place and the field from before.
TEST_F(PlanetSelectionDocument, GoingThereFromANarrowFieldWidensItInAnUndoStepOfItsOwn) {
  struct Case {
    double width, height;  // degrees
    bool widens;
  };
  for (const Case c : {Case{20.0, 15.0, true}, Case{100.0, 60.0, false}}) {
    SCOPED_TRACE(c.width);
    TCorvantisDoc* document = NewDocument();
    TSituation* situation = document->GetSituation();
    TScene* scene = document->GetScene();
    TProjector* projector = scene->GetProjector();
    scene->SetFieldOfView(c.width * M_PI / 180.0, c.height * M_PI / 180.0);
    scene->SpendTime(EventRecord{});
    auto field = [projector] {
      double width = 0.0, height = 0.0;
      projector->GetFieldOfView(width, height, true);
      return std::pair(width * 180.0 / M_PI, height * 180.0 / M_PI);
    };
    const auto before = field();
    // The trip ends at once; the view's frames run until the field stops changing.
    auto settle = [&] {
      situation->FinalizeAllAnimations();
      situation->AnimateLocationIfRequired(scene);
      auto last = field();
      for (int frame = 0; frame < 2000; ++frame) {
        scene->SpendTime(EventRecord{});
        RunEventLoopFor(0.005);
        const auto now = field();
        if (frame > 3 && now == last) break;
        last = now;
      }
    };
    auto undoText = [situation] {
      LStr255 redo, undo;
      situation->GetUndoer()->GetAction()->GetDescription(redo, undo);
      return ToStdString(undo);
    };

    TMultiUndoer* undoer = situation->GetUndoer();
    ASSERT_NE(undoer, nullptr);
    const SInt32 steps = undoer->GetPosition();
    TPlanetSelection moon(kMoonID);
    ASSERT_TRUE(moon.DoContextualPopup(scene, 1010));
    ASSERT_EQ(undoer->GetPosition(), steps + (c.widens ? 2 : 1));
    EXPECT_EQ(undoText(), "Undo Go There");
    settle();
    ASSERT_EQ(situation->GetLocation()->GetPlanetID(), kMoonID);
    if (c.widens)
      EXPECT_GT(field().first, 2.0 * before.first) << "the arrival shows the Moon whole";
    else
      EXPECT_NEAR(field().first, before.first, 1e-6);

    ASSERT_TRUE(situation->ObeyCommand(cmd_Undo, nullptr));
    settle();
    EXPECT_EQ(situation->GetLocation()->GetPlanetID(), kEarthID);
    if (c.widens) {
      EXPECT_EQ(undoer->GetPosition(), steps + 1);
      EXPECT_EQ(undoText(), "Undo Zoom");
      ASSERT_TRUE(situation->ObeyCommand(cmd_Undo, nullptr));
      settle();
    }
    EXPECT_EQ(undoer->GetPosition(), steps);
    EXPECT_NEAR(field().first, before.first, 1e-6);
    EXPECT_NEAR(field().second, before.second, 1e-6);
    TPlanetSelection::sCurrentlyDoingGoThere = false;
    delete document;
  }
}

TEST_F(PlanetSelectionDocument, ASearchForIoAndGoingThereShowsJupiterFromNearIo) {
  if (!fHasMoons) GTEST_SKIP() << "no Planetary Satellites.ssd in the built data folder";
  TCorvantisDoc* document = NewDocument();
  TSituation* situation = document->GetSituation();
  // 2024 November 1, 14h UT: Io stands 5.7 Jupiter radii east of the planet seen from the
  // Earth, so that from over Io's Earth-facing side Jupiter is on the horizon, not behind Io.
  situation->GetTime()->SetJulianDirect(2460616.0833333, true);
  TScene* scene = document->GetScene();
  auto* planets = dynamic_cast<TPlanetLayer*>(situation->GetPlanetLayer());
  ASSERT_NE(planets, nullptr);
  std::vector<TSelection*> found;
  planets->SearchFor(TSearchQuery(LStr255("Io"), kSearchEquals, kSearchAllDatabases), &found);
  ASSERT_EQ(found.size(), 1u);
  std::unique_ptr<TSelection> io(found.front());
  ASSERT_EQ(static_cast<TPlanetSelection*>(io.get())->GetPlanetID(), kIoID);

  TMultiUndoer* undoer = situation->GetUndoer();
  ASSERT_NE(undoer, nullptr);
  const SInt32 steps = undoer->GetPosition();
  io->DoGoThere(scene);
  // One undoable step, named for a trip to a body that is not a planet.
  EXPECT_EQ(undoer->GetPosition(), steps + 1);
  ASSERT_NE(undoer->GetAction(), nullptr);
  LStr255 redo, undo;
  undoer->GetAction()->GetDescription(redo, undo);
  EXPECT_EQ(ToStdString(undo), "Undo Go There");
  // The flight is animated: the next frame arrives when the animations are finished.
  situation->FinalizeAllAnimations();
  situation->AnimateLocationIfRequired(scene);
  EXPECT_FALSE(TPlanetSelection::sCurrentlyDoingGoThere);
  auto* place = dynamic_cast<TPlanetLocation*>(situation->GetLocation());
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(place->GetPlanetID(), kIoID);
  const double ioRadius = situation->FindPlanet(kIoID)->GetRealRadius() * kMetresPerAU;
  EXPECT_NEAR(place->GetElevation(), 5.0 * ioRadius, 1.0);
  auto* lock = dynamic_cast<TPlanetSelection*>(scene->GetLockedSelection());
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(lock->GetPlanetID(), kIoID);

  // Jupiter from there: 421,700 km away less Io's height, 71,492 km in radius.
  TPlanetSelection jupiter(kJupiterID);
  scene->SetLocked(jupiter.Clone(), kZoomStateKeep, false, false);
  scene->SetFieldOfView(80.0 * M_PI / 180.0, 60.0 * M_PI / 180.0);
  TCartesian direction;
  ASSERT_TRUE(jupiter.GetCentreFloat(situation, direction));
  scene->GetProjector()->SetGazeVector(kJ2000Coordinates, direction, false);
  scene->SpendTime(EventRecord{});
  EXPECT_NEAR(jupiter.GetAngularSize(situation) * 180.0 / M_PI, 19.5, 1.5);
  // The view has turned to Jupiter: it stands at the view's centre.
  TCartesian towards;
  ASSERT_TRUE(jupiter.GetCentreFloat(situation, towards));
  FPoint seen;
  ASSERT_TRUE(scene->GetProjector()->CoordSphere2Window(kJ2000Coordinates, towards, seen));
  SDimension16 size;
  scene->GetFrameSize(size);
  EXPECT_NEAR(seen.h, size.width / 2.0, 2.0);
  EXPECT_NEAR(seen.v, size.height / 2.0, 2.0);
  if (const char* shot = std::getenv("CORVANTIS_PLANET_SHOT_DOCUMENT")) {
    LFile file(shot);
    EXPECT_TRUE(document->DoAESaveCopy(file, '****'));
  }
}

}  // namespace

// A planet's menu > Graph the Elongations of the Moons: the graph pane opens on the planet
// and its main moons (at most five), as elongations from the planet over a month, replacing
// what it charted; one undo brings the earlier chart back.
TEST_F(PlanetSelectionDocument, APlanetsMenuChartsTheElongationsOfItsMainMoons) {
  if (!fHasMoons) GTEST_SKIP() << "no Planetary Satellites.ssd in the built data folder";
  constexpr CommandT kElongationsCommand = 1030;
  constexpr CommandT kChartCommand = 1028;
  struct Case {
    PlanetID planet;
    long charted;  // the planet and its main moons
  };
  // Jupiter's four Galilean moons; Saturn has six main moons, of which five are charted.
  for (const Case c : {Case{kJupiterID, 5}, Case{kSaturnID, 6}}) {
    SCOPED_TRACE(c.planet);
    TCorvantisDoc* document = NewDocument();
    TScene* scene = document->GetScene();
    auto* graph = dynamic_cast<TGraphView*>(TSceneGraph::GraphOf(scene));
    ASSERT_NE(graph, nullptr) << "a document's sky window has its graph";
    TGraphingEngine* engine = graph->GetEngine();
    // Something charted before: the Moon, from its own menu.
    const TPlanetSelection earlier(kMoonID);
    ASSERT_TRUE(TPlanetSelection(kMoonID).DoContextualPopup(scene, kChartCommand));
    ASSERT_TRUE(engine->IsChartingSelection(&earlier));
    const long chartedBefore = engine->GetNumberOfSelections();
    const double rangeBefore = engine->GetTimeRange();
    const SInt32 modeBefore = graph->GetPrefs().fGraphMode;
    ASSERT_NE(modeBefore, kGraphElongation);
    graph->ObeyCommand(TSceneGraph::kShowHideGraphCommand, nullptr);
    ASSERT_FALSE(graph->IsGraphOpen()) << "the pane closed again";

    TPlanetSelection planet(c.planet);
    TArray<TContextualMenuItem*> items;
    planet.BuildContextualPopup(scene, QDPoint(10, 10), items, 1);
    bool offered = false;
    std::string title;
    TContextualMenuItem* item = nullptr;
    for (ArrayIndexT i = 1; items.FetchItemAt(i, item); ++i) {
      if (item->fCommand == kElongationsCommand) {
        offered = true;
        title = ToStdString(item->fTitle);
      }
      delete item;
    }
    ASSERT_TRUE(offered) << "a planet with moons offers the chart";
    TMultiUndoer* undoer = document->GetSituation()->GetUndoer();
    const SInt32 steps = undoer->GetPosition();
    if (c.planet == kJupiterID) {
      // Chosen as a user does: the view turned to the planet, a right click on it, the item of
      // its menu.
      TCartesian towards;
      ASSERT_TRUE(planet.GetCentreFloat(document->GetSituation(), towards));
      scene->GetProjector()->SetGazeVector(kJ2000Coordinates, towards, false);
      scene->SpendTime(EventRecord{});
      bool chosen = false;
      skyclick::RightClickAtTheMiddle(scene, [&](LMenu* menu, Point, SInt16) {
        // The menu's items are numbered by their places: the item is found by its title.
        for (SInt16 i = 1; i <= menu->CountItems(); ++i)
          if (menu->GetItemText(i) == title) {
            chosen = true;
            return UPopUpMenus::MakeAnswer(menu->GetMenuID(), i);
          }
        return SInt32(0);
      });
      ASSERT_TRUE(chosen) << "the planet's menu under the pointer offers the chart";
    } else {
      // Saturn is below the ground at this moment, where the view does not turn: its menu's
      // item is chosen from the menu the planet builds.
      ASSERT_TRUE(planet.DoContextualPopup(scene, kElongationsCommand));
    }

    EXPECT_TRUE(graph->IsGraphOpen()) << "the pane opened";
    EXPECT_EQ(engine->GetNumberOfSelections(), c.charted);
    EXPECT_EQ(engine->GetSelectionNumber(&planet), 1) << "the elongations are the planet's";
    EXPECT_FALSE(engine->IsChartingSelection(&earlier)) << "the earlier chart is gone";
    EXPECT_EQ(graph->GetPrefs().fGraphMode, kGraphElongation);
    EXPECT_DOUBLE_EQ(engine->GetTimeRange(), 31.0);
    if (c.planet == kJupiterID) {
      TPlanetSelection io(kIoID);
      EXPECT_TRUE(engine->IsChartingSelection(&io));
    }
    for (long n = 2; n <= engine->GetNumberOfSelections(); ++n) {
      TSelection* moon = nullptr;
      engine->GetSelectionForIndex(n, moon);
      auto* body = dynamic_cast<TPlanetSelection*>(moon);
      ASSERT_NE(body, nullptr);
      EXPECT_TRUE(body->GetStaticPlanet(document->GetSituation())->IsPrimaryMoon());
    }

    ASSERT_EQ(undoer->GetPosition(), steps + 1);
    LStr255 redo, undo;
    undoer->GetAction()->GetDescription(redo, undo);
    EXPECT_EQ(ToStdString(undo), "Undo Elongation Graph");
    ASSERT_TRUE(document->GetSituation()->ObeyCommand(cmd_Undo, nullptr));
    EXPECT_EQ(engine->GetNumberOfSelections(), chartedBefore) << "the earlier chart is back";
    EXPECT_TRUE(engine->IsChartingSelection(&earlier));
    EXPECT_EQ(graph->GetPrefs().fGraphMode, modeBefore);
    EXPECT_DOUBLE_EQ(engine->GetTimeRange(), rangeBefore);
    delete document;
  }
}

// The Tesla Roadster, a space mission of the data folder: the orbit editor opened on it, as a
// body's Edit Orbit opens it, shows the mission's kind in its kind pop-up, not the item below.
// (The mission's own menu offers no Edit Orbit: it is not one of the user's bodies.)
TEST_F(PlanetSelectionDocument, ASpaceMissionsOrbitEditorShowsItsKind) {
  if (!StartedUp()) return;
  if (!fHasRoadster) GTEST_SKIP() << "no Tesla Roadster in the built data folder";
  TCorvantisDoc* document = NewDocument();
  TSituation* situation = document->GetSituation();
  situation->GetTime()->SetJulianDirect(2458300.5, true);  // 2018-07-01, within the mission's span
  TDynamicPlanet* roadster = situation->FindPlanetByNameAndType(LStr255("Tesla Roadster"), kSpaceMissionType);
  ASSERT_NE(roadster, nullptr) << "the mission is read from the data folder";
  TOEWindow* editor = TOEWindow::ShowEditPlanet(roadster->GetPlanetID());
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->IsReadOnly());
  auto* kind = dynamic_cast<LPopupButton*>(editor->FindPaneByID('Kind'));
  ASSERT_NE(kind, nullptr);
  EXPECT_FALSE(kind->IsEnabled()) << "a mission's kind is not changed here";
  EXPECT_EQ(kind->GetMenu()->GetItemText(SInt16(kind->GetCurrentMenuItem())), "Space Mission (delete)");
  Str255 title;
  editor->GetDescriptor(title);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(title + 1), title[0]), "Tesla Roadster (Space Probe)");
  delete editor;
  delete document;
}
