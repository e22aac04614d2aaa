#include "document_dialogs/TSaveAsCompletion.h"

#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/files/FileManager.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFilePanelServices.h"
#include "foundation/files/UNavServices.h"
#include "framework/LCarbonApp.h"
#include "platform/LException.h"
#include "render/LWindow.h"

namespace {

// A quit waiting for this document goes no further: the document stays open with its changes.
void GiveUpQuitting() {
  if (LCarbonApp* application = LCarbonApp::GetApplication()) application->SetQuitting(false);
}

}  // namespace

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
      OSErr refused = noErr;  // the chosen file could not be made: the document never saw it
      try {
        if (const OSStatus status = UNavServices::BeginSave(GetNavDialog(), &reply, &file, ref); status != noErr)
          refused = OSErr(status);
        else
          saved = fDocument->DoAESave(file, '****');  // tells the user itself when it fails
      } catch (const LException& error) {
        refused = error.GetErrorCode() != noErr ? OSErr(error.GetErrorCode()) : ioErr;
      }
      const LFile chosen(reply.selection.empty() ? reply.saveFileName
                                                 : reply.selection.front() + "/" + reply.saveFileName);
      // An abandoned save removes the file the dialog made; a replaced one stays as it was.
      UNavServices::CompleteSave(&reply, &ref, saved);
      if (refused != noErr) TCorvantisDoc::ReportSaveFailure(chosen, refused);
      if (!saved) {
        fCloseAfterSave = false;
        GiveUpQuitting();
      }
      return true;
    }
    case kNavUserActionCancel:
      TFilePanelServices::Get().SetSheetHandler(fDocument->GetWindow(), nullptr);
      GiveUpQuitting();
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
