#include "document_dialogs/TCorvantisDoc.h"

#include <algorithm>
#include <string>

#include "document_dialogs/TConfirmCloseCompletion.h"
#include "document_dialogs/TSaveAsFavouriteOrTextFileCompletion.h"
#include "document/TDocumentSceneServices.h"
#include "document/TMultiUndoer.h"
#include "document/TSkyWindowSideTabs.h"
#include "document/TSituation.h"
#include "document/TSituationOptions.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "framework/WindowPosition.h"
#include "platform/EventLoop.h"
#include "platform/LException.h"
#include "render/LWindow.h"
#include "render/TSceneServices.h"

namespace {

// Pane identifiers of the sky window and of its scene.
constexpr PaneIDT kSkyWindowID = 'Sky_';
constexpr PaneIDT kSpaceshipWindowID = 'Spac';
constexpr PaneIDT kScenePaneID = 'SkyV';
// A new view is made looking at the origin of the orientation's frame, then set to the
// home view of the sky view's preferences (a spaceship document keeps looking ahead).
constexpr double kAhead = 0.0;
// The spaceship's start document: string list 5001, item 9.
constexpr SInt16 kSpaceshipStartStrings = 5001;
constexpr SInt16 kSpaceshipStartItem = 9;

// How the situation model finds the document that holds a situation.
TSituationDocument* DocumentOfSituation(const TSituation* situation) {
  return TCorvantisDoc::GetCorvantisDocFromSituation(situation);
}

}  // namespace

std::vector<TCorvantisDoc*> TCorvantisDoc::sCorvantisDocList;
SInt32 TCorvantisDoc::sTotalDocumentsCreated = 0;
TCorvantisDoc* TCorvantisDoc::sCorvantisDocBeingRead = nullptr;
TCorvantisDoc::NewDocumentHook TCorvantisDoc::sNewDocumentHook = nullptr;
TCorvantisDoc::RemoteCommandHandler TCorvantisDoc::sRemoteCommandHandler = nullptr;
TCorvantisDoc::SkyWindowHook TCorvantisDoc::sSkyWindowHook = nullptr;

// ---------------------------------------------------------------- construction

TCorvantisDoc::TCorvantisDoc(TSituation* situation)
    : LSingleDoc(static_cast<LCommander*>(nullptr)), fSituation(situation), fOwnsSituation(false) {
  TSituationDocument::SetResolver(&DocumentOfSituation);
  sCorvantisDocList.push_back(this);
}

TCorvantisDoc::TCorvantisDoc(LCommander* superCommander) : LSingleDoc(superCommander) {
  // Shift and Control held while the window is made: a spaceship's window.
  const UInt32 keys = GetCurrentKeyModifiers();
  const bool spaceship = (keys & shiftKey) != 0 && (keys & controlKey) != 0;
  InitDocument(spaceship, nullptr);
  if (!ReadStartDocument(spaceship) && spaceship && sSpaceshipStartHook != nullptr) sSpaceshipStartHook(fSituation);
  if (sNewDocumentHook != nullptr) sNewDocumentHook(fSituation);
  if (fWindow != nullptr) {
    fWindow->Show();
    fWindow->ResizeFrameBy(0, 0, true);
  }
}

TCorvantisDoc::TCorvantisDoc(LCommander* superCommander, LFile& file) : LSingleDoc(superCommander) {
  InitDocument(false, nullptr);
  // A file that is refused or cannot be read has been reported by the reader; the document
  // then has no file and its window stays hidden, for the opener to close it.
  if (!BecomeFile(file, false, true, true)) return;
  if (fWindow != nullptr) {
    fWindow->Show();
    fWindow->ResizeFrameBy(0, 0, true);
  }
}

TCorvantisDoc::~TCorvantisDoc() {
  if (TConfirmCloseCompletion* question = TConfirmCloseCompletion::FindForDocument(this)) question->ForgetDocument();
  TSaveAsFavouriteOrTextFileCompletion::ForgetDocument(this);
  std::erase(sCorvantisDocList, this);
  if (sCorvantisDocBeingRead == this) sCorvantisDocBeingRead = nullptr;
  if (!fOwnsSituation) return;
  if (fSituation != nullptr) {
    // The last document leaves its option sets as the stored defaults.
    if (sCorvantisDocList.empty() && gOptions != nullptr) {
      gOptions->Situation2Scrap(fSituation);
      gOptions->Scrap2DefaultFiles(UOptions::kAppearanceGroup);
    }
    fSituation->SetSelected(nullptr);
  }
  // The edition keeps the sizes of the window's panels for the next sky window.
  if (fScene != nullptr) TProduct::GetProduct(true)->SaveUserPrefs(fScene);
  // The window's scene listens to the situation: the window goes first.
  LWindow* window = fWindow;
  fWindow = nullptr;
  fScene = nullptr;
  delete window;
  delete fSituation;
  fSituation = nullptr;
}

void TCorvantisDoc::InitDocument(bool spaceship, WindowPosition* position) {
  fTimer.Reset();
  fSituation = new TSituation(this, false);
  TSituationDocument::SetResolver(&DocumentOfSituation);
  sCorvantisDocList.push_back(this);
  ++sTotalDocumentsCreated;
  AddSkyWindow(spaceship, position);
  fSituation->SetModified(false);
}

void TCorvantisDoc::AddSkyWindow(bool spaceship, WindowPosition* position) {
  SInt16 sceneID = 0;
  SInt16 controllerID = 0;
  TProduct::GetProduct(true)->GetSceneAndControllerIDs(sceneID, controllerID);
  sCorvantisDoc = this;
  LWindow* window = nullptr;
  try {
    window = LWindow::CreateLWindow(sceneID, this);
  } catch (...) {
    sCorvantisDoc = nullptr;
    throw;
  }
  sCorvantisDoc = nullptr;
  if (window == nullptr) Throw_('nilP');
  window->SetPaneID(spaceship ? kSpaceshipWindowID : kSkyWindowID);
  SetWindow(window);
  NameWindowUntitled();

  if (fSituation->GetTime() != nullptr) fSituation->GetTime()->AddListener(this);

  TDocumentSceneServices& scenes = TDocumentSceneServices::Get();
  fScene = scenes.InitDocumentScene(window->FindPaneByID(kScenePaneID), fSituation, kAhead, kAhead);
  if (fScene != nullptr && !spaceship) scenes.ResetScene(fScene);
  // A spaceship's window starts with the situation's overlay switched.
  if (spaceship) fSituation->ObeyCommand(kOverlayCommand, nullptr);

  // The side panels: the tab strip and the panels' view bound to the scene, the edition's
  // panels added, the sky following the strip. Then the edition's set-up of the window: its
  // size, full screen on the dome, the keys to the sky.
  TSkyWindowSideTabs::Get().SetUpSideTabs(window, fScene);
  TProduct* product = TProduct::GetProduct(true);
  product->FinishAddSkyWindow(window, window, fScene);

  if (position != nullptr && !position->IsEmpty() && !position->fStandard) {
    const QDRect& r = position->fRect;
    window->DoSetBounds(Rect{r.top, r.left, r.bottom, r.right}, false);
  }
  if (sSkyWindowHook != nullptr && fScene != nullptr) sSkyWindowHook(this, fScene);
}

void TCorvantisDoc::NameWindowUntitled() {
  if (fWindow == nullptr) return;
  // "Untitled n" with the smallest n that no other window's title uses.
  auto used = [](const std::string& title) {
    for (LWindow* other : LWindow::GetWindowList()) {
      Str255 text;
      other->GetDescriptor(text);
      if (std::string(reinterpret_cast<const char*>(text + 1), text[0]) == title) return true;
    }
    return false;
  };
  for (int n = 1;; ++n) {
    const std::string title = "Untitled " + std::to_string(n);
    if (used(title)) continue;
    fWindow->SetDescriptor(LStr255(title.c_str()));
    return;
  }
}

void TCorvantisDoc::TitleWindowFromFile(const LFile& file) {
  if (fWindow == nullptr) return;
  LStr255 pretty;
  if (!file.GetPrettyFileName(pretty)) return;
  LStr255 title;
  TProduct::GetProduct(true)->MakeWindowName(pretty, title);
  fWindow->SetDescriptor(title);
}

bool TCorvantisDoc::ReadStartDocument(bool spaceship) {
  if (fReadingStartDocument) return false;
  LStr255 name;
  if (spaceship) name = LStr255(kSpaceshipStartStrings, kSpaceshipStartItem);
  else TProduct::GetProduct(true)->GetStartFileString(name);
  if (name.Length() == 0) return false;
  LFile file;
  if (UOptions::LocatePreferenceFile(name, file, false) != noErr || !file.FileOrFolderExists()) return false;
  fReadingStartDocument = true;
  const bool read = ReadFromFile(&file, false, false, false);
  fReadingStartDocument = false;
  return read;
}

// ---------------------------------------------------------------- the program's documents

const std::vector<TCorvantisDoc*>& TCorvantisDoc::GetDocuments() { return sCorvantisDocList; }

TCorvantisDoc* TCorvantisDoc::GetCorvantisDocFromSituation(const TSituation* situation) {
  if (situation == nullptr) return nullptr;
  for (TCorvantisDoc* document : sCorvantisDocList) {
    if (document->fSituation == situation) return document;
  }
  return nullptr;
}

TCorvantisDoc* TCorvantisDoc::GetTopDocument() {
  if (sCorvantisDocList.empty()) return nullptr;
  if (TScene* active = TSceneServices::Get().GetActiveScene()) {
    if (TCorvantisDoc* document =
            GetCorvantisDocFromSituation(TDocumentSceneServices::Get().GetSituationOfScene(active)))
      return document;
  }
  return sCorvantisDocList.front();
}

// ---------------------------------------------------------------- state

bool TCorvantisDoc::IsModified() { return fIsModified || (fSituation != nullptr && fSituation->IsModified()); }

void TCorvantisDoc::SetModified(bool modified) {
  if (!modified && fSituation != nullptr) fSituation->SetModified(false);
  LSingleDoc::SetModified(modified);
}


// ---------------------------------------------------------------- becoming, reverting, resetting

bool TCorvantisDoc::BecomeFile(const LFile& file, bool applyWindowPosition, bool favourite, bool fullReset) {
  // A refused file leaves the document as it was: its own file, title, notes and marks. The
  // file is the document's while it is read, as readers of its contents expect.
  const char* kept = fSituation->GetDocumentNotes();
  const std::string notes(kept != nullptr ? kept : "",
                          kept != nullptr ? size_t(fSituation->GetDocumentNotesLength()) : 0);
  const bool wasFavourite = fIsFavourite;
  const bool wasModified = fSituation->IsModified();
  fSituation->DeleteDocumentNotes();
  auto* newFile = new LFile(file);
  LFile* previous = SetFile(newFile, favourite, false);
  if (!ReadFromFile(newFile, fullReset, false, applyWindowPosition)) {
    SetFile(previous, wasFavourite, true);
    fSituation->SetDocumentNotes(notes.data(), SInt32(notes.size()));
    fSituation->SetModified(wasModified);
    return false;
  }
  delete previous;
  // What could be undone belonged to the file the window showed before; a refused file kept
  // it above, with the rest of the window.
  if (TMultiUndoer* undoer = fSituation->GetUndoer()) undoer->Execute(msg_ForgetUndoActions, nullptr);
  TitleWindowFromFile(*newFile);
  if (fScene != nullptr) TDocumentSceneServices::Get().MakeSceneActive(fScene);
  fSituation->SetModified(false);
  SetSpecified(true);
  return true;
}

bool TCorvantisDoc::ReadFileAsUntitled(const LFile& file, bool fullReset) {
  const bool wasUntitled = fFile == nullptr;
  Str255 untitled = {0};
  if (wasUntitled && fWindow != nullptr) fWindow->GetDescriptor(untitled);
  // Read as the document's file, so that what reads its contents sees where they came from.
  if (!BecomeFile(file, false, false, fullReset)) return false;
  SetFile(nullptr, false, true);
  if (wasUntitled && fWindow != nullptr && untitled[0] != 0)
    fWindow->SetDescriptor(untitled);
  else
    NameWindowUntitled();
  return true;
}

void TCorvantisDoc::DoRevert() {
  if (fFile == nullptr) return;
  if (ReadFromFile(fFile.get(), true, true, false)) fSituation->SetModified(false);
}

void TCorvantisDoc::DoTotalReset(double crossFade) {
  // The situation's own reset ends with the scene's (its view's) reset.
  if (fSituation != nullptr) fSituation->DoTotalReset(crossFade);
  // A start document that itself asks for a total reset is not read again.
  if (fReadingStartDocument) return;
  ReadStartDocument();
  fSituation->FinalizeAllAgents();
}
