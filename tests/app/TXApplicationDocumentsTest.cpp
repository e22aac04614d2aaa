// The application's documents: files by their type, the edition's window limit, the
// documents collected while the application initialises, and re-opening.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "document_dialogs/TCorvantisDoc.h"
#include "document/TOptions.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "layers/TLayer.h"
#include "layers/stars/TStarLH.h"
#include "scene/TScene.h"
#include "render/LWindow.h"
#include "tests/app/ApplicationTest.h"
#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

// These tests drive the application's calls for making, opening and reopening documents, and judge
// the outcome by the returned pointer and by TCorvantisDoc's shared list of open documents. Each
// test initialises the application itself, because one of them needs files to arrive before that
// step. Input files are written into a scratch folder by short-lived documents that are deleted
// again, so the list is back at its earlier length before the call under test.
class ApplicationDocuments : public ApplicationTest {
 protected:
  ApplicationDocuments() : ApplicationTest("application-documents") {}

  static std::size_t Documents() { return TCorvantisDoc::GetDocuments().size(); }
  // Gives an empty string for a document without a file or a file without a path, so a comparison
  // with a real path fails instead of dereferencing null.
  static std::string PathOf(const TCorvantisDoc* document) {
    const LFile* file = document->GetFile();
    return file != nullptr && file->GetPathPtr() != nullptr ? *file->GetPathPtr() : std::string();
  }
  // A saved document file of that name; the document that wrote it is closed again.
  std::string SavedFile(const std::string& name) {
    const std::string path = (fFiles / name).string();
    auto* document = new TCorvantisDoc(fApp.get());
    LFile file(path);
    // EXPECT rather than ASSERT, because ASSERT needs a function returning void. After a failed
    // save the path is still returned and the test runs on.
    EXPECT_TRUE(document->DoAESave(file, '****'));
    delete document;
    return path;
  }

  testsupport::ScratchFolder fFiles{"application-documents-files"};
};

TEST_F(ApplicationDocuments, DocumentFilesArrivingWhileInitialisingOpenAfterwardsInArrivalOrder) {
  fApp->Initialize();
  const std::string first = SavedFile("First.corvantis");
  const std::string second = SavedFile("Second.corvantis");
  ASSERT_EQ(Documents(), 0u);
  // A second application object, as the program makes it: deferring until initialised.
  TLHList* registry = fApp->GetLayerHandlerList();
  // The registry pointer is fetched while its application still exists, and the global
  // registration is cleared before the registry is deleted, so it never points to freed memory.
  fApp.reset();
  gXApplication = nullptr;
  TLHList::SetApplicationRegistry(nullptr);
  delete registry;
  fApp = std::make_unique<TXApplication>();
  gXApplication = fApp.get();
  ASSERT_TRUE(fApp->IsDeferringNewDocuments());
  // The files are handed over in the reverse of the order they were written and named, so sorting
  // by name or age could not pass for arrival order.
  EXPECT_EQ(fApp->OpenDocument(LFile(second)), nullptr);
  EXPECT_EQ(fApp->OpenDocument(LFile(first)), nullptr);
  EXPECT_EQ(Documents(), 0u) << "nothing opens while the application initialises";

  fApp->Initialize();
  ASSERT_EQ(Documents(), 2u);
  EXPECT_EQ(PathOf(TCorvantisDoc::GetDocuments()[0]), second);
  EXPECT_EQ(PathOf(TCorvantisDoc::GetDocuments()[1]), first);
}

TEST_F(ApplicationDocuments, AFileAlreadyOpenIsSelectedNotOpenedTwice) {
  fApp->Initialize();
  const std::string path = SavedFile("Once.corvantis");
  fApp->OpenDocument(LFile(path));
  ASSERT_EQ(Documents(), 1u);
  TCorvantisDoc* opened = TCorvantisDoc::GetDocuments().front();
  // Another document is made first, so that the active window checked below is not simply that of
  // the only document.
  fApp->MakeNewDocument();
  ASSERT_EQ(Documents(), 2u);
  EXPECT_EQ(fApp->OpenCVDocument(LFile(path)), opened);
  EXPECT_EQ(Documents(), 2u);
  EXPECT_TRUE(opened->GetWindow()->IsActive()) << "its window comes to the front";
}

TEST_F(ApplicationDocuments, AtTheEditionsWindowLimitNewIsRefusedAndAFileReplacesTheFirstDocument) {
  // release() gives up the unique_ptr's ownership, so the profile is not deleted at the end of
  // this statement.
  TProduct::SetProduct(MakeEditionProfile('i').release());  // one window at most
  ASSERT_EQ(TProduct::GetProduct(true)->GetMaxNumberOfWindows(), 1);
  fApp->Initialize();
  // The document that writes the file is deleted inside SavedFile, which leaves the single
  // permitted place free for the next call.
  const std::string path = SavedFile("Replacing.corvantis");
  TCorvantisDoc* first = fApp->MakeNewDocument();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(fApp->MakeNewDocument(), nullptr);
  EXPECT_EQ(Documents(), 1u);
  // With one document open and a limit of one, the same pointer comes back and the count stays 1,
  // so the object is reused rather than deleted and remade.
  EXPECT_EQ(fApp->OpenCVDocument(LFile(path)), first);
  EXPECT_EQ(Documents(), 1u);
  EXPECT_EQ(PathOf(first), path) << "the first document became the file";
}

TEST_F(ApplicationDocuments, OtherFilesOnlyMakeSureADocumentExists) {
  fApp->Initialize();
  // Only a path is built here; the test writes no file there.
  const std::string data = (fFiles / "Comets.ssd").string();  // a data file
  LDocument* made = fApp->OpenDocument(LFile(data));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(Documents(), 1u);
  // Null here means that no document was made, since one already exists; it does not signal a
  // failure.
  EXPECT_EQ(fApp->OpenDocument(LFile(data)), nullptr);
  EXPECT_EQ(Documents(), 1u);
}

TEST_F(ApplicationDocuments, ReopeningMakesADocumentOnlyWhenNoWindowIsOpen) {
  fApp->Initialize();
  ASSERT_TRUE(LWindow::GetWindowList().empty());
  fApp->DoReopenApp();
  EXPECT_EQ(Documents(), 1u);
  fApp->DoReopenApp();
  EXPECT_EQ(Documents(), 1u) << "a window is open";
}

TEST_F(ApplicationDocuments, AnOptionSetFileWithNoViewOpenMakesADocumentAndAppliesItsOptions) {
  fApp->Initialize();
  // An option file written from a view whose stars are dimmed to 0.3.
  const std::string path = (fFiles / "Dim.cvoptions").string();
  {
    // The source document lives only in this block: its options go to the scrap, then from the
    // scrap to the file, and it is deleted so that no view is open when the file is opened.
    auto* source = new TCorvantisDoc(fApp.get());
    TLayer* stars = source->GetSituation()->FindLayer(TStarLH::kStarHandlerID);
    ASSERT_NE(stars, nullptr);
    static_cast<TOptions*>(stars->GetOptions())->SetBrightness(0.3);
    gOptions->Situation2Scrap(source->GetSituation());
    gOptions->Scrap2File(LFile(path), UOptions::kBothGroups);
    delete source;
  }
  ASSERT_EQ(Documents(), 0u);
  ASSERT_EQ(TScene::GetActiveScene(), nullptr);

  auto* made = dynamic_cast<TCorvantisDoc*>(fApp->OpenDocument(LFile(path)));
  ASSERT_NE(made, nullptr) << "a document is made for the options";
  EXPECT_EQ(Documents(), 1u);
  // The brightness is read only after the agents are finished, since a fade under way could still
  // show a value other than 0.3.
  made->GetSituation()->FinalizeAllAgents();  // the fades end
  TLayer* stars = made->GetSituation()->FindLayer(TStarLH::kStarHandlerID);
  ASSERT_NE(stars, nullptr);
  EXPECT_DOUBLE_EQ(static_cast<TOptions*>(stars->GetOptions())->GetBrightness(), 0.3);

  // With a view open the options go to it and nothing new is made.
  static_cast<TOptions*>(stars->GetOptions())->SetBrightness(1.0);
  // The brightness was just put back to 1.0, so a reading of 0.3 afterwards can only come from
  // applying the file a second time.
  EXPECT_EQ(fApp->OpenDocument(LFile(path)), nullptr);
  EXPECT_EQ(Documents(), 1u);
  made->GetSituation()->FinalizeAllAgents();
  EXPECT_DOUBLE_EQ(static_cast<TOptions*>(stars->GetOptions())->GetBrightness(), 0.3);
}

}  // namespace
