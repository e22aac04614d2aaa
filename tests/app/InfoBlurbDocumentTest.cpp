// The on-screen info's blurb of a document read without one is the document's own name: a
// window opened from a file shows that file's name, and new windows opened afterwards show no
// other document's text, whether that text was the other document's name or its own blurb.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ApplicationTest.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TSituation.h"
#include "foundation/files/LFile.h"
#include "layers/TLayer.h"
#include "layers/background/TInfoOptions.h"
#include "render/LCommander.h"
#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

class InfoBlurbDocument : public ApplicationTest {
 protected:
  InfoBlurbDocument() : ApplicationTest("info-blurb-documents") {}
  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    fApp->Initialize();
    LCommander::SwitchTarget(fApp.get());
  }
  TCorvantisDoc* NewDocument() {
    fApp->MakeNewDocument();
    return TCorvantisDoc::GetDocuments().back();
  }
  TCorvantisDoc* SaveAndOpen(TCorvantisDoc* document, const std::string& name) {
    const fs::path path = fs::path(fFiles.String()) / (name + ".corvantis");
    LFile file(path.string());
    EXPECT_TRUE(document->DoAESaveCopy(file, '****'));
    fApp->OpenDocument(LFile(path.string()));
    return TCorvantisDoc::GetDocuments().back();
  }
  static std::string Blurb(TCorvantisDoc* document) {
    TLayer* layer = document->GetSituation()->FindLayer(kInfoOptionsID);
    auto* info = layer != nullptr ? dynamic_cast<TInfoOptions*>(layer->GetOptions()) : nullptr;
    EXPECT_NE(info, nullptr);
    return info != nullptr && info->GetBlurb() != nullptr ? std::string(info->GetBlurb()) : std::string();
  }

  testsupport::ScratchFolder fFiles{"info-blurb-documents-files"};
};

TEST_F(InfoBlurbDocument, AWindowReadFromAFileNamesThatFileAndANewWindowNoOther) {
  TCorvantisDoc* first = NewDocument();
  ASSERT_EQ(Blurb(first), "");
  TCorvantisDoc* opened = SaveAndOpen(first, "Lunar notes");
  ASSERT_NE(opened, first);
  EXPECT_NE(Blurb(opened).find("Lunar notes"), std::string::npos) << Blurb(opened);

  TCorvantisDoc* fresh = NewDocument();
  EXPECT_EQ(Blurb(fresh), "") << "a new window is no document read from a file";
  TCorvantisDoc* other = SaveAndOpen(fresh, "Jovian evening");
  EXPECT_NE(Blurb(other).find("Jovian evening"), std::string::npos) << Blurb(other);
  EXPECT_EQ(Blurb(other).find("Lunar notes"), std::string::npos) << Blurb(other);

  // The opened window saved again keeps its name as its blurb; read back, that is a stored
  // blurb, and still no new window takes it.
  TCorvantisDoc* stored = SaveAndOpen(opened, "Lunar notes again");
  EXPECT_NE(Blurb(stored).find("Lunar notes"), std::string::npos) << Blurb(stored);
  TCorvantisDoc* later = NewDocument();
  EXPECT_EQ(Blurb(later), "") << "a new window is no document read from a file";
  TCorvantisDoc* laterBack = SaveAndOpen(later, "Saturn morning");
  EXPECT_NE(Blurb(laterBack).find("Saturn morning"), std::string::npos) << Blurb(laterBack);
}

}  // namespace
