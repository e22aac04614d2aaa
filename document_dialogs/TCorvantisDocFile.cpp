// The document's file: reading both forms (the value-list text of present documents and
// the binary stream of older ones), the value list the document writes around its
// situation and scene, and saving through a temporary file and an exchange.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "document_dialogs/TCorvantisDoc.h"
#include "document/TDocumentSceneServices.h"
#include "document_dialogs/TSaveAsCompletion.h"
#include "document_dialogs/TSaveCopyAsCompletion.h"
#include "document/TSidePanelWidth.h"
#include "document/TSituation.h"
#include "projection/SceneValueListKeys.h"
#include "time/TFlowingTime.h"
#include "document/TUberAction.h"
#include "document/UOptions.h"
#include "foundation/files/FileManager.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/FileExtensions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/files/TFileDialog.h"
#include "foundation/files/UAskUser.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "foundation/valuelists/TValueListFormat.h"
#include "foundation/valuelists/TValuePairComparator.h"
#include "framework/WindowPosition.h"
#include "platform/LException.h"
#include "render/LCommander.h"
#include "render/LWindow.h"

namespace {

// The alerts: string list 10030.
constexpr SInt16 kAlertStrings = 10030;
constexpr SInt16 kUnreadableDocumentItem = 106;  // "@1": the file's name
constexpr SInt16 kUnreadableDocumentExplanationItem = 107;
// A save that failed: the message ("@1": the file's name), the explanation ("@1": why), and
// the reasons.
constexpr SInt16 kSaveFailedItem = 125;
constexpr SInt16 kSaveFailedExplanationItem = 126;
constexpr SInt16 kDiskFullReason = 127;
constexpr SInt16 kNotWritableReason = 128;
constexpr SInt16 kFolderMissingReason = 129;
constexpr SInt16 kOtherReason = 130;  // "@1": the file system's status
// The undo texts of reading a file and of reverting: string list 11000.
constexpr SInt16 kUndoTextStrings = 11000;
constexpr SInt16 kReadFileItem = 59;
constexpr SInt16 kRevertItem = 72;

// Keys the document reads and writes besides the situation's and the scene's.
constexpr SInt16 kWindowKeys = 10088;
constexpr SInt16 kWindowPositionKey = 1;
constexpr SInt16 kViewKeys = scenekeys::kSceneKeys;
using scenekeys::kCrossFadeKey;
constexpr SInt16 kFullResetKey = 13;
// Seconds; a fade shorter than this is none.
constexpr double kShortestCrossFade = 0.01;
constexpr char kCrossFadeStyle = 1;  // fixed point
constexpr short kCrossFadeDigits = 18;
constexpr SInt16 kRemoteKeys = 10193;
constexpr SInt16 kRemoteCommandsKey = 14;
// The header line of a document's text: string list 10093, item 7.
constexpr SInt16 kHeaderStrings = 10093;
constexpr SInt16 kHeaderItem = 7;

// Older binary documents: versions 2 to 20; 20 carries the window's place after the word.
constexpr SInt32 kOldestDocumentVersion = 2;
constexpr SInt32 kNewestStreamDocumentVersion = 20;
constexpr SInt32 kVersionWithWindowPosition = 20;
// A stream version after which a scene count precedes the scenes.
constexpr SInt32 kFirstVersionWithSceneCount = 3;
// A file whose contents are neither form of a document.
constexpr ExceptionCode kNotADocument = 'asrt';

// The divider between the sky window's side panels and its sky, when the window has one.
TSidePanelWidth* SidePanelDivider(LWindow* window) {
  return window != nullptr ? dynamic_cast<TSidePanelWidth*>(window->FindPaneByID(TSidePanelWidth::kDividerPaneID))
                           : nullptr;
}

bool ApplicationOnDuty() { return LCommander::sTopCommander != nullptr && LCommander::sTopCommander->IsOnDuty(); }

// A file refused as a document, named so that the user knows which one.
void AlertUnreadable(const LFile& file) {
  if (!ApplicationOnDuty()) return;
  LStr255 name;
  if (!file.GetPrettyFileName(name)) name.Assign("?");
  LStr255 message(kAlertStrings, kUnreadableDocumentItem);
  message.ReplaceArg(1, name);
  LStr255 explanation(kAlertStrings, kUnreadableDocumentExplanationItem);
  if (TProduct* product = TProduct::GetProduct(false); product != nullptr)
    product->ReplaceStandardArguments(explanation);
  UAskUser::AskUser(0, kAlertStrings, message, explanation, UAskUser::kStandardButton, UAskUser::kNoButton,
                    UAskUser::kNoButton, nullptr);
}

// The document as it is now, for undo or for putting it back after a refused read.
std::unique_ptr<LHandleStream> Snapshot(TCorvantisDoc& document) {
  auto stream = std::make_unique<LHandleStream>();
  document.WriteToOlderStream(*stream, kDocumentSnapshotVersion);
  stream->SetMarker(0, streamFrom_Start);
  return stream;
}

// All or nothing: text that is not a value list, does not parse or is not whole (cut short,
// a tag damaged) throws before anything is changed.
std::unique_ptr<TValueList> ReadWholeDocumentText(LDataStream& stream) {
  stream.SetMarker(0, streamFrom_Start);
  if (!TValueList::PassedStreamLooksLikeValueList(&stream)) Throw_(kNotADocument);
  return ValueListText::ReadWholeText(stream, &TFastValuePairComparator::sValuePairComparator, true);
}

}  // namespace

// ---------------------------------------------------------------- reading

std::unique_ptr<TValueList> TCorvantisDoc::ReadStoredValueList(LFile& file, bool* olderForm) {
  if (olderForm != nullptr) *olderForm = false;
  char* data = nullptr;
  unsigned long size = 0;
  try {
    if (!file.FileOrFolderExists() || file.RepresentsFolder()) return nullptr;
    data = file.ReadDataForkAsPtr(size);
  } catch (const LException&) {
    std::free(data);
    return nullptr;
  }
  std::unique_ptr<char, decltype(&std::free)> block(data, &std::free);
  LDataStream stream(block.get(), static_cast<SInt32>(size));
  try {
    // The older binary form, as ReadFromFile tells it apart.
    if (file.GetFileType() == 'xDOC' && size >= 4 && stream.ReadInt32() <= kNewestStreamDocumentVersion) {
      if (olderForm != nullptr) *olderForm = true;
      return nullptr;
    }
    return ReadWholeDocumentText(stream);
  } catch (const LException&) {
    return nullptr;
  }
}

bool TCorvantisDoc::ReadFromFile(LFile* file, bool fullReset, bool undoable, bool applyWindowPosition) {
  if (file == nullptr) return false;
  // Taken before anything is read: the undo step, and what a refused read puts back.
  std::unique_ptr<LHandleStream> before;
  try {
    before = Snapshot(*this);
  } catch (const LException&) {
    before.reset();
  }

  char* data = nullptr;
  unsigned long size = 0;
  try {
    const bool wasOpen = file->GetDataForkRefNum() != 0;
    if (!wasOpen) file->OpenDataFork(fsRdPerm);
    data = file->ReadDataForkAsPtr(size);
    if (!wasOpen) file->CloseDataFork();
  } catch (const LException&) {
    std::free(data);
    AlertUnreadable(*file);
    return false;
  }
  std::unique_ptr<char, decltype(&std::free)> block(data, &std::free);
  LDataStream stream(block.get(), static_cast<SInt32>(size));

  WindowPosition position;
  bool read = false;
  bool changing = false;  // the document has begun to take the file's contents
  try {
    SInt32 version = 0;
    const bool olderForm = file->GetFileType() == 'xDOC' && size >= 4 &&
                           ((version = stream.ReadInt32()) <= kNewestStreamDocumentVersion);
    if (file->GetFileType() == 'xDOC' && size < 4) Throw_(kStreamReadErr);
    if (olderForm) {
      if (version < kOldestDocumentVersion) {
        AlertUnreadable(*file);
        return false;
      }
      if (version == kVersionWithWindowPosition) position.ReadSelf(stream);
      changing = true;
      ReadFromOlderStream(stream, version);
    } else {
      std::unique_ptr<TValueList> whole = ReadWholeDocumentText(stream);
      TValueList& list = *whole;
      if (!position.ReadFromValueList(list, kWindowKeys, kWindowPositionKey)) position.MakeEmpty();
      unsigned char reset = 1;
      const bool resetGiven = list.GetBoolean(kViewKeys, kFullResetKey, reset);
      if (resetGiven && !reset) {
        fullReset = false;
      } else if (fullReset && gXApplication != nullptr && gXApplication->fCrossFadeDuration > kShortestCrossFade) {
        // A file read with a full reset fades in over the user's cross-fade, not the one it
        // was saved with.
        list.fRecording = true;
        list.SetDouble(kViewKeys, kCrossFadeKey, gXApplication->fCrossFadeDuration, kCrossFadeStyle, kCrossFadeDigits, 0);
        list.fRecording = false;
      }
      fNoTotalReset = resetGiven && !reset;
      changing = true;
      ReadFromValueList(&list, fullReset);
    }
    read = true;
  } catch (const LException&) {
    // A stream that ends early or holds what nothing makes: the document goes back to what
    // it was before the read began.
    if (changing && before) {
      before->SetMarker(0, streamFrom_Start);
      try {
        ReadFromOlderStream(*before, kDocumentSnapshotVersion);
      } catch (const LException&) {
      }
    }
    AlertUnreadable(*file);
    return false;
  }

  // The user's stored default appearance wins over what the file holds: the situation's
  // sets go through the scrap, where the default appearance file is laid over them.
  if (gOptions != nullptr && fSituation != nullptr) {
    gOptions->Situation2Scrap(fSituation);
    const TProduct* product = TProduct::GetProduct(true);
    if (gXApplication != nullptr && gXApplication->fUseDefaultOptionFile != 0 &&
        !(product != nullptr && product->GetIsADomeProduct()))
      gOptions->DefaultFile2Scrap(UOptions::kAppearanceGroup);
    gOptions->Scrap2Situation(fSituation, true);
  }

  if (applyWindowPosition && fWindow != nullptr && !position.IsEmpty() && !position.fStandard) {
    const QDRect& r = position.fRect;
    fWindow->DoSetBounds(Rect{r.top, r.left, r.bottom, r.right}, false);
  }
  if (undoable && before && read) {
    fSituation->PostAction(new TUberAction(before.release(), this, kUndoTextStrings,
                                           fFile.get() == file ? kRevertItem : kReadFileItem, true));
  }
  return read;
}

void TCorvantisDoc::ReadFromOlderStream(LStream& stream, SInt32 version) {
  TDocumentSceneServices& scenes = TDocumentSceneServices::Get();
  TScene* scene = fScene != nullptr ? fScene : scenes.GetSceneOfSituation(fSituation);
  if (scene == nullptr) Throw_('nilP');
  fSituation->RefreshFromStream(&stream, version);
  if (version >= kFirstVersionWithSceneCount) stream.ReadInt32();  // the number of scenes: one is read
  scenes.RefreshSceneFromStream(scene, &stream, version);
}

void TCorvantisDoc::WriteToOlderStream(LStream& stream, SInt32 version) {
  TDocumentSceneServices& scenes = TDocumentSceneServices::Get();
  TScene* scene = fScene != nullptr ? fScene : scenes.GetSceneOfSituation(fSituation);
  fSituation->WriteSelf(&stream, version);
  stream.WriteInt32(scene != nullptr ? 1 : 0);
  if (scene != nullptr) scenes.WriteSceneToStream(scene, &stream, version);
}

void TCorvantisDoc::ReadFromValueList(TValueList* list, bool fullReset) {
  if (list == nullptr || fSituation == nullptr) return;
  TDocumentSceneServices& scenes = TDocumentSceneServices::Get();
  TScene* scene = fScene != nullptr ? fScene : scenes.GetSceneOfSituation(fSituation);
  if (scene == nullptr) {
    fSituation->ReadChangeFromValueList(list, fullReset);
    return;
  }
  sCorvantisDocBeingRead = this;
  list->fRecording = false;
  // The remote commands a list may name (10193, 14) are not carried out here: a document,
  // the clipboard, a drag or an event hands over outside text, and only an accepted dome
  // connection may ask for commands (ReadFromDomeValueList).
  unsigned char reset = 0;
  if (list->GetBoolean(kViewKeys, kFullResetKey, reset)) fullReset = reset != 0;
  double crossFade = 0.0;
  list->GetDouble(kViewKeys, kCrossFadeKey, crossFade);
  if (fullReset) DoTotalReset(crossFade);
  fSituation->ReadFromValueList(list, false);
  scenes.ReadSceneFromValueList(scene, list);
  if (fullReset) {
    fSituation->FinalizeNonStarballAgents();
    fSituation->FinalizeAllAnimations();
    scenes.FinishSceneAfterFullRead(scene);
  }
  if (TSidePanelWidth* divider = SidePanelDivider(fWindow)) divider->ReadLeftViewSize(*list, true);
  sCorvantisDocBeingRead = nullptr;
}

void TCorvantisDoc::ReadFromDomeValueList(TValueList* list, bool fullReset) {
  if (list == nullptr) return;
  unsigned char commands = 0;
  if (list->GetBoolean(kRemoteKeys, kRemoteCommandsKey, commands) && commands && sRemoteCommandHandler != nullptr) {
    sCorvantisDocBeingRead = this;
    sRemoteCommandHandler(list);
    sCorvantisDocBeingRead = nullptr;
  }
  ReadFromValueList(list, fullReset);
}

// ---------------------------------------------------------------- writing

void TCorvantisDoc::WriteToValueList(TValueList* list) {
  if (list == nullptr) return;
  list->fRecording = true;
  TDocumentSceneServices& scenes = TDocumentSceneServices::Get();
  fSituation->WriteToValueList(list);
  if (fNoTotalReset) {
    list->SetBoolean(kViewKeys, kFullResetKey, false, 0);
    list->SetBoolean(kChangeKeys, kClearOrbitsAndPathsKey, false, 0);
  }
  if (fScene != nullptr) scenes.WriteSceneToValueList(fScene, list);
  if (const TSidePanelWidth* divider = SidePanelDivider(fWindow)) divider->WriteLeftViewSize(*list);
}

std::unique_ptr<TValueList> TCorvantisDoc::MakeSaveList() {
  auto list = std::make_unique<TValueList>(static_cast<unsigned char>(1), 2L);
  list->fRecording = true;
  WindowPosition position;
  if (fWindow != nullptr) {
    Rect bounds;
    fWindow->GetContentRect(bounds);
    position.fRect = QDRect{bounds.top, bounds.left, bounds.bottom, bounds.right};
    position.fSaved = true;
  }
  position.WriteToValueList(*list, kWindowKeys, kWindowPositionKey);
  WriteToValueList(list.get());
  return list;
}

void TCorvantisDoc::DoSaveCalendarEvent() {
  if (sAddToCalendarHook == nullptr || fSituation == nullptr) return;
  // The document as it is saved, with the time's Julian date, as data for the event.
  std::unique_ptr<TValueList> list = MakeSaveList();
  if (TFlowingTime* time = fSituation->GetTime()) time->WriteJulianToValueList(list.get(), false);
  list->fRecording = false;
  sAddToCalendarHook(list.get(), fWindow);
}

OSErr TCorvantisDoc::WriteListToFile(TValueList& list, LFile& target) {
  LHandleStream text;
  list.WriteSelf(text, kHeaderStrings, kHeaderItem);
  const SInt32 length = text.GetLength();
  std::string bytes(static_cast<std::size_t>(length), '\0');
  text.SetMarker(0, streamFrom_Start);
  text.ReadBlock(bytes.data(), length);
  // A temporary file beside the target, exchanged with it: the target holds either its old
  // contents or the new ones, never a part. A target that did not exist is not left behind
  // empty by a save that failed.
  const bool existed = target.FileOrFolderExists();
  const OSErr status = UFileUtilities::SafeSaveData(target, bytes.data(), length);
  if (status == noErr) return noErr;
  if (!existed && target.FileOrFolderExists()) target.Delete();
  return status;
}

void TCorvantisDoc::ReportSaveFailure(const LFile& target, OSErr status) {
  LStr255 name;
  if (!target.GetFileName(name)) name.Assign("?");
  LStr255 message(kAlertStrings, kSaveFailedItem);
  message.ReplaceArg(1, name);
  SInt16 reasonItem = kOtherReason;
  switch (status) {
    case dskFulErr: reasonItem = kDiskFullReason; break;
    case permErr:
    case wrPermErr:
    case wPrErr:
    case fLckdErr: reasonItem = kNotWritableReason; break;
    case dirNFErr: reasonItem = kFolderMissingReason; break;
    default: break;
  }
  LStr255 reason(kAlertStrings, reasonItem);
  if (reasonItem == kOtherReason) {
    char number[16];
    std::snprintf(number, sizeof number, "%d", int(status));
    reason.ReplaceArg(1, number);
  }
  LStr255 explanation(kAlertStrings, kSaveFailedExplanationItem);
  explanation.ReplaceArg(1, reason);
  UAskUser::AskUser(0, kAlertStrings, message, explanation, UAskUser::kStandardButton, UAskUser::kNoButton,
                    UAskUser::kNoButton, nullptr);
}

bool TCorvantisDoc::SaveToFile() {
  if (fFile == nullptr) {
    SaveAs();
    return false;
  }
  OSErr status = noErr;
  try {
    std::unique_ptr<TValueList> list = MakeSaveList();
    status = WriteListToFile(*list, *fFile);
  } catch (const LException& error) {
    status = error.GetErrorCode() != noErr ? OSErr(error.GetErrorCode()) : ioErr;
  }
  if (status != noErr) {
    // The previous file is still there; the changes are not in it.
    ReportSaveFailure(*fFile, status);
    return false;
  }
  SetModified(false);
  return true;
}

bool TCorvantisDoc::DoAESave(LFile& file, OSType) {
  // The target is written before the document takes it: a failed save leaves the document
  // with its own file, title and changes, and the target as it was.
  OSErr status = noErr;
  try {
    std::unique_ptr<TValueList> list = MakeSaveList();
    status = WriteListToFile(*list, file);
  } catch (const LException& error) {
    status = error.GetErrorCode() != noErr ? OSErr(error.GetErrorCode()) : ioErr;
  }
  if (status != noErr) {
    ReportSaveFailure(file, status);
    return false;
  }
  SetFile(new LFile(file), false, true);
  SetModified(false);
  TitleWindowFromFile(file);
  return true;
}

bool TCorvantisDoc::DoAESaveCopy(LFile& file, OSType) {
  OSErr status = noErr;
  try {
    std::unique_ptr<TValueList> list = MakeSaveList();
    status = WriteListToFile(*list, file);
  } catch (const LException& error) {
    status = error.GetErrorCode() != noErr ? OSErr(error.GetErrorCode()) : ioErr;
  }
  if (status != noErr) ReportSaveFailure(file, status);
  return status == noErr;
}

LStr255 TCorvantisDoc::ProposedFileName() const {
  LStr255 name;
  if (fWindow != nullptr) {
    Str255 title;
    fWindow->GetDescriptor(title);
    name = LStr255(title);
  }
  name.Append(DocumentExtension());
  return name;
}

void TCorvantisDoc::SaveAs(bool closeAfterSave) {
  TFileDialog::ShowSaveDialog(new TSaveAsCompletion(this, closeAfterSave), fWindow, ProposedFileName(), nullptr,
                              nullptr);
}

void TCorvantisDoc::SaveCopy() {
  TFileDialog::ShowSaveDialog(new TSaveCopyAsCompletion(this), fWindow, ProposedFileName(), nullptr, nullptr);
}

void TCorvantisDoc::OpenIntoThisWindow() {
  TFileDialog dialog;
  dialog.SetTypeToFilter('xDOC');
  LFile file;
  LStr255 name;
  if (!dialog.GetFileToOpen(file, name)) return;
  BecomeFile(file, false, false, true);
}
