#include "document_dialogs/TSaveAsCompletion.h"

#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/files/FileManager.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFilePanelServices.h"
#include "foundation/files/UNavServices.h"
#include "platform/LException.h"
#include "render/LWindow.h"

TSaveAsCompletion::QuitCancelHook TSaveAsCompletion::sQuitCancelHook = nullptr;

TSaveAsCompletion::TSaveAsCompletion(TCorvantisDoc* document, bool closeAfterSave)
    : TNavCompletionObject(document), fDocument(document), fCloseAfterSave(closeAfterSave) {}

Boolean TSaveAsCompletion::ObeyCommand(SInt32 command, void*) {
  switch (command) {
    case kNavUserActionSaveAs: {
      TFilePanelServices::Get().SetSheetHandler(fDocument->GetWindow(), nullptr);
      NavReplyRecord reply;
      LFile file;
      FSRef ref;
      bool saved = false;
      try {
        if (UNavServices::BeginSave(GetNavDialog(), &reply, &file, ref) != noErr) return true;
        saved = fDocument->DoAESave(file, '****');
      } catch (const LException&) {
        saved = false;
      }
      // An abandoned save removes the file the dialog made; a replaced one stays as it was.
      UNavServices::CompleteSave(&reply, &ref, saved);
      if (!saved) fCloseAfterSave = false;
      return true;
    }
    case kNavUserActionCancel:
      TFilePanelServices::Get().SetSheetHandler(fDocument->GetWindow(), nullptr);
      if (sQuitCancelHook != nullptr) sQuitCancelHook();
      fCloseAfterSave = false;
      return true;
    case kDialogEnded: {
      TCorvantisDoc* closing = fCloseAfterSave ? fDocument : nullptr;
      delete this;
      delete closing;
      return true;
    }
    default:
      return false;
  }
}
