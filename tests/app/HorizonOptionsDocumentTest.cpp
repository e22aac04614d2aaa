// The ground's option set travels with the other option sets: a document saved with the
// grass style, a see-through ground, and trees and clouds at night switched reopens with
// them from the value-list file and the present binary form, and with what its record holds
// from the older binary stream of version 20; and the default appearance, once it holds the
// grass style, gives it to every new document.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ApplicationTest.h"
#include "OlderDocumentFile.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/files/UAskUser.h"
#include "horizon/THorizonOptions.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "render/LCommander.h"
#include "tests/support/ScratchFolder.h"
#include "time/TFlowingTime.h"

namespace fs = std::filesystem;

namespace {

int gAlertCount = 0;
SInt32 CountAlert(SInt16, SInt16, const LStr255&, const LStr255&, SInt16, SInt16, SInt16, LWindow*) {
  ++gAlertCount;
  return UAskUser::kStandardButtonAnswer;
}

class HorizonOptionsDocument : public ApplicationTest {
 protected:
  HorizonOptionsDocument() : ApplicationTest("horizon-documents") {}
  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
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
    return document;
  }
  static THorizonOptions* HorizonOf(TCorvantisDoc* document) {
    auto* planets = dynamic_cast<TPlanetLayer*>(document->GetSituation()->GetPlanetLayer());
    return planets != nullptr ? dynamic_cast<THorizonOptions*>(planets->GetHorizonOptions()) : nullptr;
  }

  testsupport::ScratchFolder fFilesFolder{"horizon-documents-files"};
  fs::path fFiles{fFilesFolder.String()};
};

TEST_F(HorizonOptionsDocument, TheGroundsStyleReopensWithTheDocumentInEveryForm) {
  TCorvantisDoc* document = NewDocument();
  THorizonOptions* horizon = HorizonOf(document);
  ASSERT_NE(horizon, nullptr);
  // Away from every factory default.
  ASSERT_NE(horizon->GetStyle(), THorizonOptions::kGrassStyle);
  horizon->SetStyle(THorizonOptions::kGrassStyle);
  ASSERT_TRUE(horizon->SetTranslucency(THorizonOptions::kSeeThroughGround));
  horizon->SetCloudsAtNight(!horizon->GetCloudsAtNight());
  horizon->SetTrees(!horizon->GetTrees());
  const bool clouds = horizon->GetCloudsAtNight();
  const bool trees = horizon->GetTrees();

  // The document's own ground, not the stored default appearance, which reading a document
  // lays over the file's while views start from the stored defaults.
  fApp->fUseDefaultOptionFile = 0;
  const fs::path list = fFiles / "grass-list.corvantis";
  LFile listFile(list.string());
  ASSERT_TRUE(document->DoAESaveCopy(listFile, '****'));
  const fs::path older = fFiles / "grass-older.corvantis";
  WriteOlderDocumentFile(*document, older);
  for (const auto& [path, isOlder] : {std::pair{list, false}, std::pair{older, true}}) {
    SCOPED_TRACE(path.filename().string());
    fApp->OpenDocument(LFile(path.string()));
    EXPECT_EQ(gAlertCount, 0) << "the document reads without an alert";
    TCorvantisDoc* opened = TCorvantisDoc::GetDocuments().back();
    ASSERT_NE(opened, document);
    THorizonOptions* back = HorizonOf(opened);
    ASSERT_NE(back, nullptr);
    EXPECT_NE(back, horizon);
    EXPECT_EQ(back->GetStoredTranslucency(), THorizonOptions::kSeeThroughGround);
    EXPECT_EQ(back->GetTrees(), trees);
    // The older record reads as the panorama style without clouds at night.
    EXPECT_EQ(back->GetStyle(), isOlder ? THorizonOptions::kPanoramaStyle : THorizonOptions::kGrassStyle);
    EXPECT_EQ(back->GetCloudsAtNight(), isOlder ? false : clouds);
    delete opened;
  }

  // The binary form of the present version (undo's snapshots) keeps everything.
  LHandleStream snapshot;
  document->WriteToOlderStream(snapshot, kDocumentSnapshotVersion);
  snapshot.SetMarker(0, streamFrom_Start);
  TCorvantisDoc* copy = NewDocument();
  copy->ReadFromOlderStream(snapshot, kDocumentSnapshotVersion);
  EXPECT_EQ(HorizonOf(copy)->GetStyle(), THorizonOptions::kGrassStyle);
  EXPECT_EQ(HorizonOf(copy)->GetCloudsAtNight(), clouds);
}

TEST_F(HorizonOptionsDocument, TheDefaultAppearanceGivesItsGroundToNewDocuments) {
  TCorvantisDoc* first = NewDocument();
  const UInt8 factoryStyle = HorizonOf(first)->GetStyle();
  ASSERT_NE(factoryStyle, THorizonOptions::kGrassStyle);

  // The window's sets become the default appearance, as when the last window closes.
  HorizonOf(first)->SetStyle(THorizonOptions::kGrassStyle);
  gOptions->Situation2Scrap(first->GetSituation());
  gOptions->Scrap2DefaultFiles(UOptions::kAppearanceGroup);
  gOptions->Scrap2Default();
  // Another window's sets pass through the scrap; the default stays.
  TCorvantisDoc* second = NewDocument();
  HorizonOf(second)->SetStyle(THorizonOptions::kFlatStyle);
  gOptions->Situation2Scrap(second->GetSituation());

  TCorvantisDoc* third = NewDocument();
  EXPECT_EQ(HorizonOf(third)->GetStyle(), THorizonOptions::kGrassStyle);
  // The factory's sets, as the command that restores them writes them, bring the factory's
  // ground back.
  gOptions->FactoryDefaults2Default();
  gOptions->Default2Scrap();
  gOptions->Scrap2DefaultFiles(UOptions::kBothGroups);
  TCorvantisDoc* fourth = NewDocument();
  EXPECT_EQ(HorizonOf(fourth)->GetStyle(), factoryStyle);
}

}  // namespace
