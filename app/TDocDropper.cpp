#include "app/TDocDropper.h"

#include <cstring>
#include <memory>

#include "app/TDropReplaceCompletion.h"
#include "app/TSkyWindow.h"
#include "app/TXApplication.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TOptionsAction.h"
#include "document/TSituation.h"
#include "document/TUberAction.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"
#include "framework/LDragTask.h"
#include "render/LPane.h"
#include "render/LWindow.h"

namespace {

constexpr SInt32 kDropSnapshotBytes = 2000;
constexpr SInt32 kDropSnapshotVersion = 33;
// The undo text of applying dropped options (string list 11000 item 49).
constexpr SInt16 kDropUndoTextStrings = 11000;
constexpr SInt16 kDroppedOptionsItem = 49;
// The refusal of a file of another kind (string list 10030): the message ("@1": the file's
// name) and the reason.
constexpr SInt16 kDropAlertStrings = 10030;
constexpr SInt16 kWrongKindItem = 109;
constexpr SInt16 kWrongKindReasonItem = 110;

// The sky window whose drop area this is, or null.
TSkyWindow* SkyWindowOf(LDragAndDrop* area) {
  return area != nullptr ? dynamic_cast<TSkyWindow*>(area->GetDropPane()) : nullptr;
}

void AlertWrongKind(const LFile& file) {
  LStr255 name;
  if (!file.GetPrettyFileName(name)) name.Assign("?");
  LStr255 message(kDropAlertStrings, kWrongKindItem);
  message.ReplaceArg(1, name);
  UAskUser::AskUser(0, kDropAlertStrings, message, LStr255(kDropAlertStrings, kWrongKindReasonItem), UAskUser::kStandardButton,
                    UAskUser::kNoButton, UAskUser::kNoButton, nullptr);
}

}  // namespace

bool TDocDropper::IsAcceptedFileType(OSType type) { return type == 'xDOC' || type == 'TEXT' || type == 'xOPT'; }

void TDocDropper::AddFileFlavours(LDragTask& drag, DragItemRef item, const LFile& file) {
  HFSFlavor flavour;
  flavour.fileType = file.GetFileType();
  // A name too long for a file record travels by its path alone.
  if (file.GetSpecifier(flavour.fileSpec) == noErr) drag.AddFlavor(item, kFileFlavour, &flavour, sizeof flavour);
  std::string path;
  if (file.GetFileSystemPath(path)) drag.AddFlavor(item, kFilePathFlavour, path.data(), UInt32(path.size()));
}

bool TDocDropper::FileFromDragReference(LDragTask* drag, DragItemRef item, LFile& outFile) {
  if (drag == nullptr) return false;
  UInt32 size = 0;
  if (drag->GetFlavorData(item, kFilePathFlavour, nullptr, size) && size > 0) {
    std::string path(size, '\0');
    if (drag->GetFlavorData(item, kFilePathFlavour, path.data(), size) && size == path.size()) {
      outFile = LFile(path);
      return true;
    }
  }
  HFSFlavor flavour;
  size = sizeof flavour;
  if (!drag->GetFlavorData(item, kFileFlavour, &flavour, size) || size != sizeof flavour) return false;
  outFile = LFile(flavour.fileSpec);
  return true;
}

bool TDocDropper::ItemIsAcceptable(LDragTask* drag, DragItemRef item) {
  bool accepted = false;
  bool tracking = false;
  AskPlugins(drag, item, accepted, tracking);
  fTrackingWanted = tracking;
  if (accepted || tracking) return true;
  if (TSelection* selection = CentreSelectionOf(drag, item); selection != nullptr && AllowsCentre(selection))
    return true;
  LFile file;
  return FileFromDragReference(drag, item, file) && IsAcceptedFileType(file.GetFileType());
}

void TDocDropper::ReceiveDragItem(LDragTask* drag, DragItemRef item, UInt16 flavourCount, const Rect& bounds) {
  LFile file;
  const bool shift = drag != nullptr && (drag->GetModifiers() & shiftKey) != 0;
  if (shift || !FileFromDragReference(drag, item, file) || !IsAcceptedFileType(file.GetFileType()) ||
      fDocument == nullptr) {
    TSkyDropper::ReceiveDragItem(drag, item, flavourCount, bounds);
    return;
  }
  if (file.GetFileType() == 'xOPT') {
    TSituation* situation = fDocument->GetSituation();
    if (situation == nullptr || gOptions == nullptr) return;
    auto snapshot = std::make_unique<TFastHandleStream>(kDropSnapshotBytes);
    fDocument->WriteToOlderStream(*snapshot, kDropSnapshotVersion);
    snapshot->SetMarker(0, streamFrom_Start);
    // An unreadable file has been reported by the option manager: the window keeps its
    // settings, and there is nothing to undo.
    if (!gOptions->File2Scrap(file, true)) {
      gOptions->Situation2Scrap(situation);
      return;
    }
    gOptions->Scrap2Situation(situation, false);
    situation->PostAction(new TUberAction(snapshot.release(), fDocument, kDropUndoTextStrings, kDroppedOptionsItem, true));
    return;
  }
  // Reading the file over unsaved changes would lose them: the user is asked first.
  if (gXApplication != nullptr && gXApplication->fAskToSaveChanges && fDocument->IsModified()) {
    TDropReplaceCompletion::Ask(fDocument, file);
    return;
  }
  fDocument->BecomeFile(file, false, false, true);
}

bool TDocDropper::DropFileFromDesktop(const std::string& path, Point globalPoint, UInt16 modifiers, UInt32 windowID) {
  const LFile file(path);
  LDragAndDrop* area = LDragAndDrop::FindDropArea(globalPoint);
  // The window system may not tell where the file was dropped: the window it names takes it
  // in the middle of its sky.
  if (area == nullptr) {
    auto* sky = dynamic_cast<TSkyWindow*>(LWindow::FindWindowBySystemID(windowID));
    LPane* pane = sky != nullptr && sky->GetDropper() != nullptr ? sky->GetDropper()->GetDropPane() : nullptr;
    Rect frame{};
    if (pane == nullptr || !pane->CalcPortFrameRect(frame)) return false;
    globalPoint = Point{SInt16((frame.top + frame.bottom) / 2), SInt16((frame.left + frame.right) / 2)};
    pane->PortToGlobalPoint(globalPoint);
    area = LDragAndDrop::FindDropArea(globalPoint);
    if (area == nullptr) return false;
  }
  EventRecord event;
  event.what = mouseDown;
  event.where = globalPoint;
  event.modifiers = modifiers;
  LDragTask drag(event);
  constexpr DragItemRef kItem = 1;
  AddFileFlavours(drag, kItem, file);
  drag.MoveTo(globalPoint);
  if (drag.Drop(globalPoint)) return true;
  // A sky window says why it took nothing; other areas refuse quietly.
  if (SkyWindowOf(area) != nullptr) AlertWrongKind(file);
  return false;
}
