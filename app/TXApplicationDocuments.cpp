// The application's documents: opening files by their type, new documents within the
// edition's window limit, printing, the open panel and re-opening the application.

#include <algorithm>
#include <vector>

#include "app/TXApplication.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TOptions.h"
#include "document/TOptionsList.h"
#include "document/TSituation.h"
#include "document/TSituationOptions.h"
#include "document/UOptions.h"
#include "foundation/files/TFileDialog.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/system/TProduct.h"
#include "render/LWindow.h"
#include "scene/TScene.h"

namespace {

constexpr OSType kDocumentFileType = 'xDOC';
constexpr OSType kTextFileType = 'TEXT';
constexpr OSType kOptionSetFileType = 'xOPT';
constexpr OSType kSoundFileType = 'xSND';

bool UnderWindowLimit() {
  return SInt32(TCorvantisDoc::GetDocuments().size()) < TProduct::GetProduct(true)->GetMaxNumberOfWindows();
}

// The safe start (Ctrl, N and R held through the start-up wait): every sky window made while
// the switch is set starts with every layer and option set off, each through the
// situation's undoable value list as a click on its check box would. The situation's own
// settings are no layer and stay as they are; a new window is not a change to be saved.
void SwitchEveryLayerOff(TCorvantisDoc* document) {
  if (!TXApplication::sDisableAllLayers) return;
  TSituation* situation = document->GetSituation();
  if (situation == nullptr || situation->GetOptionsList() == nullptr) return;
  const bool modified = situation->IsModified();
  const std::vector<TOptions*> sets(situation->GetOptionsList()->begin(), situation->GetOptionsList()->end());
  for (TOptions* set : sets)
    if (set->GetOptionsID() != kSituationOptionsID && set->GetLayerOn()) set->SetLayerOnViaValueList(situation, false);
  situation->SetModified(modified);
}

// Whether a document made from a file holds it: a file that was refused (reported by the
// reader) leaves the new document without a file, and it goes again before it was shown.
bool Opened(TCorvantisDoc*& document) {
  if (document->GetFile() != nullptr) return true;
  delete document;
  document = nullptr;
  return false;
}

void BringToFront(TCorvantisDoc* document) {
  if (LWindow* window = document->GetWindow()) window->Select();
  if (document->GetScene() != nullptr) TScene::SwitchActiveScene(document->GetScene());
}

}  // namespace

TCorvantisDoc* TXApplication::OpenCVDocument(const LFile& file) {
  const std::vector<TCorvantisDoc*>& documents = TCorvantisDoc::GetDocuments();
  if (UnderWindowLimit()) {
    for (TCorvantisDoc* document : documents) {
      if (document->GetFile() != nullptr && LFile::EqualLFile(*document->GetFile(), file)) {
        if (LWindow* window = document->GetWindow()) window->Select();
        return document;
      }
    }
    LFile copy(file);
    auto* document = new TCorvantisDoc(this, copy);
    if (!Opened(document)) return nullptr;
    SwitchEveryLayerOff(document);
    BringToFront(document);
    return document;
  }
  // The limit is reached: the first document shows the file in its own window (a refused
  // file leaves it as it was).
  if (documents.empty()) return nullptr;
  TCorvantisDoc* first = documents.front();
  if (LWindow* window = first->GetWindow()) window->Select();
  first->BecomeFile(file, false, false, true);
  return first;
}

LDocument* TXApplication::OpenDocument(const LFile& file) {
  LFile copy(file);
  const OSType type = TFileFinder::GetFileType(copy);
  if (type == kDocumentFileType || type == kTextFileType) {
    if (fDeferNewDocument) fStartUpDocuments.push_back(copy);
    else OpenCVDocument(copy);
    return nullptr;
  }
  if (type == kOptionSetFileType) {
    TCorvantisDoc* made = nullptr;
    TSituation* situation = nullptr;
    if (TScene* active = TScene::GetActiveScene(); active != nullptr) {
      situation = active->GetSituation();
    } else if ((made = MakeNewDocument()) != nullptr) {
      situation = made->GetSituation();
    }
    if (situation != nullptr && gOptions != nullptr && gOptions->File2Scrap(copy, true))
      gOptions->Scrap2Situation(situation, false);
    return made;
  }
  // Nothing else reads the mark of a sound file; it is only kept.
  if (type == kSoundFileType) fPreferences.reserved10070_41 = true;
  if (TCorvantisDoc::GetDocuments().empty()) return MakeNewDocument();
  return nullptr;
}

TCorvantisDoc* TXApplication::MakeNewDocument() {
  // A new document is an answer to the quit: the quit stops.
  if (IsQuitting()) SetQuitting(false);
  if (!UnderWindowLimit()) return nullptr;
  auto* document = new TCorvantisDoc(this);
  SwitchEveryLayerOff(document);
  BringToFront(document);
  return document;
}

LDocument* TXApplication::ChooseDocument() {
  TFileDialog dialog;
  dialog.SetTypeToFilter(kDocumentFileType);
  LFile file;
  LStr255 name;
  if (!dialog.GetFileToOpen(file, name)) return nullptr;
  return OpenDocument(file);
}

void TXApplication::PrintDocument(const LFile& file) {
  LFile copy(file);
  auto* document = new TCorvantisDoc(this, copy);
  if (!Opened(document)) return;
  document->ObeyCommand(cmd_PrintOne, nullptr);
}

void TXApplication::DoReopenApp() {
  if (LWindow::GetWindowList().empty()) MakeNewDocument();
}
