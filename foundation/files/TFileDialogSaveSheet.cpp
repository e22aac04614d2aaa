// The save dialog of a document, shown through navigation services, and its event procedure.

#include "foundation/files/TFileDialog.h"

#include "foundation/files/TFilePanelServices.h"
#include "foundation/files/TNavCompletionObject.h"
#include "foundation/system/LTimerTask.h"
#include "foundation/system/TProduct.h"
#include "platform/TextUtils.h"

namespace {

// The callback record of a save dialog: its completion object, then a zero word. Made
// when the dialog is shown, released when it ends.
struct SaveDialogRecord {
  TNavCompletionObject* completion;
  SInt32 reserved = 0;
};

UInt32 gRunningSaveDialogs = 0;

constexpr OSType kSaveFileType = 'TEXT';
constexpr OSType kSaveFileCreator = 'vURU';

std::string ToUTF8(const LStr255& text) { return MacRomanToUTF8(text.ConstTextPtr(), text.Length()); }

void ReleaseRecord(SaveDialogRecord* record) {
  delete record;
  --gRunningSaveDialogs;
}

}  // namespace

UInt32 TFileDialog::CountRunningSaveDialogs() { return gRunningSaveDialogs; }

OSStatus TFileDialog::ShowSaveDialog(TNavCompletionObject* completion, LWindow* window, const LStr255& defaultName,
                                     LStr255* actionButtonLabel, LStr255* message) {
  if (completion == nullptr) return paramErr;
  LTimerSuspender suspender;
  TFilePanelServices& panels = TFilePanelServices::Get();
  if (window != nullptr) panels.SetSheetHandler(window, completion);

  auto* record = new SaveDialogRecord{completion};
  ++gRunningSaveDialogs;

  NavDialogCreationOptions options;
  NavGetDefaultDialogCreationOptions(&options);
  LStr255 productName;
  TProduct::GetProduct(true)->GetProductName(productName);
  options.clientName = ToUTF8(productName);
  options.saveFileName = ToUTF8(defaultName);
  if (actionButtonLabel != nullptr) options.actionButtonLabel = ToUTF8(*actionButtonLabel);
  if (message != nullptr) options.message = ToUTF8(*message);
  options.modality = window != nullptr ? kNavWindowModal : kNavApplicationModal;
  options.parentWindow = window;

  NavDialogRef dialog = nullptr;
  OSStatus status = NavCreatePutFileDialog(&options, kSaveFileType, kSaveFileCreator, &NavServicesEventProc,
                                           record, &dialog);
  if (status == noErr) {
    completion->SetDialogRef(dialog);
    status = NavDialogRun(dialog);
  }
  if (status != noErr) {
    // Not shown: nothing will end it, so it ends here as cancelled. The completion detaches
    // itself from the window and may release itself on the end, as after a real cancel.
    if (dialog != nullptr) NavDialogDispose(dialog);
    completion->SetDialogRef(nullptr);
    if (window != nullptr) panels.SetSheetHandler(window, nullptr);
    ReleaseRecord(record);
    completion->ObeyCommand(SInt32(kNavUserActionCancel), nullptr);
    completion->ObeyCommand(TCompletionObject::kDialogEnded, nullptr);
  }
  return status;
}

void NavServicesEventProc(NavEventCallbackMessage message, NavCBRec* parameters, void* callbackRecord) {
  auto* record = static_cast<SaveDialogRecord*>(callbackRecord);
  if (record == nullptr || parameters == nullptr) return;
  switch (message) {
    case kNavCBUserAction:
      record->completion->ObeyCommand(SInt32(parameters->userAction), nullptr);
      break;
    case kNavCBTerminate: {
      TNavCompletionObject* completion = record->completion;
      if (parameters->context != nullptr) NavDialogDispose(parameters->context);
      completion->SetDialogRef(nullptr);
      ReleaseRecord(record);
      // The completion may release itself here: it is not touched afterwards.
      completion->ObeyCommand(TCompletionObject::kDialogEnded, nullptr);
      break;
    }
    default:
      break;
  }
}
