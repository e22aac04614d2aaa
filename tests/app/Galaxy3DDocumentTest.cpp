// The 3D galaxy layer in a document of the running program, over the data folder's galaxy
// catalogue (skipped without it): the start-up loads the catalogue and every sky window has
// the layer; from a place in space near the Andromeda galaxy the layer draws galaxies, a
// galaxy picked under the pointer is selected with its name, the find panel's search finds
// it by name, and the document saved with the galaxy selected reopens with the same galaxy
// selected.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ApplicationTest.h"
#include "app/TXApplication.h"
#include "document/TSituation.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LStringBytes.h"
#include "layers/universe3d/handler/T3dLayerHandler.h"
#include "layers/universe3d/layer/T3dLayer.h"
#include "layers/universe3d/layer/T3dSelection.h"
#include "layers/universe3d/options/T3dOptions.h"
#include "location/TStationaryLocation.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "selection/TSearchQuery.h"
#include "selection/TSelectionList.h"
#include "tests/support/ScratchFolder.h"
#include "time/TFlowingTime.h"

namespace fs = std::filesystem;

namespace {

class Galaxy3DDocument : public ApplicationTest {
 protected:
  Galaxy3DDocument() : ApplicationTest("galaxy-documents") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (IsSkipped()) return;
    for (const char* file : {"Galaxies_3D.txt", "Galaxies_3D_Names.txt"})
      if (!fFolders->TakeBuiltDataFile(file)) GTEST_SKIP() << "no " << file << ": build corvantis_data first";
    if (!StartedUp()) return;
    fApp->Initialize();
    LCommander::SwitchTarget(fApp.get());
  }

  TCorvantisDoc* NewDocument() {
    fApp->MakeNewDocument();
    return TCorvantisDoc::GetDocuments().back();
  }

  testsupport::ScratchFolder fFiles{"galaxy-documents-files"};
};

TEST_F(Galaxy3DDocument, AGalaxyIsDrawnPickedFoundAndKeptSelectedInTheDocument) {
  auto* handler = dynamic_cast<T3dLayerHandler*>(fApp->GetLayerHandlerList()->FindLayerHandler(T3dLayerHandler::k3dLayerID));
  ASSERT_NE(handler, nullptr) << "the start-up loads the catalogue";
  TCorvantisDoc* document = NewDocument();
  TSituation* situation = document->GetSituation();
  TScene* scene = document->GetScene();
  situation->GetTime()->SetFlowState(kFlowStopped);
  auto* layer = dynamic_cast<T3dLayer*>(situation->FindLayer(T3dLayerHandler::k3dLayerID));
  ASSERT_NE(layer, nullptr) << "every sky window has the layer";
  layer->Get3dOptions()->SetLayerOnImmediate(true);

  // Found by name through the find panel's search; from the Earth the layer is hidden, so
  // the search asks the hidden layers too.
  TSearchQuery query(LStr255("ANDROMEDA"), kSearchBeginsWith, kSearchAllDatabases);
  query.fSearchHiddenLayers = 1;
  std::vector<TSelection*> found;
  layer->SearchFor(query, &found);
  ASSERT_FALSE(found.empty());
  std::unique_ptr<T3dSelection> andromeda(dynamic_cast<T3dSelection*>(found.front()));
  for (std::size_t i = 1; i < found.size(); ++i) delete found[i];
  ASSERT_NE(andromeda, nullptr);

  // Three million light-years from the Sun, looking at it: 500,000 light-years away.
  TCartesian m31;
  ASSERT_TRUE(andromeda->Get3DLocation(m31, situation));
  const double length = m31.GetLength();
  const TCartesian unit(m31.x / length, m31.y / length, m31.z / length);
  const double back = 5.0e5 * kAUPerLightYear;
  auto* location = new TStationaryLocation();
  situation->SetLocation(location, false, false);
  location->SetHelio(kJ2000Coordinates, TCartesian(m31.x - unit.x * back, m31.y - unit.y * back, m31.z - unit.z * back));
  scene->SetFieldOfView(40.0 * kRadiansPerDegree, 30.0 * kRadiansPerDegree);
  scene->GetProjector()->SetGazeVector(kJ2000Coordinates, unit, false);
  scene->SpendTime(EventRecord{});
  scene->Draw(nullptr);
  EXPECT_GT(layer->GetDrawnCount(), 0);

  // Picked under the pointer and selected with its name.
  FPoint where;
  ASSERT_TRUE(scene->GetProjector()->CoordSphere2Window(kJ2000Coordinates, unit, where));
  double distance = 0.0;
  std::unique_ptr<TSelection> picked(scene->GetClosest(where, distance));
  ASSERT_NE(picked, nullptr);
  auto* galaxy = dynamic_cast<T3dSelection*>(picked.get());
  ASSERT_NE(galaxy, nullptr) << "picked another kind: " << std::hex << picked->GetClassID();
  EXPECT_TRUE(galaxy->AreEqual(andromeda.get()));
  situation->SetSelected(picked.get());
  LStr255 name;
  situation->GetSelected()->GetUserFormattedName(name, situation, false);
  EXPECT_NE(ToStdString(name).find("Andromeda"), std::string::npos) << ToStdString(name);

  // Saved and reopened: the same galaxy is selected.
  const fs::path path = fFiles.Path() / "galaxy.corvantis";
  LFile file(path.string());
  ASSERT_TRUE(document->DoAESaveCopy(file, '****'));
  fApp->OpenDocument(LFile(path.string()));
  TCorvantisDoc* opened = TCorvantisDoc::GetDocuments().back();
  ASSERT_NE(opened, document);
  const TSelection* selected = opened->GetSituation()->GetSelected();
  ASSERT_NE(selected, nullptr);
  EXPECT_TRUE(andromeda->AreEqual(selected));
  delete opened;
}

}  // namespace
