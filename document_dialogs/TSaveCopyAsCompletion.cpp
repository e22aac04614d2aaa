/*
 * Handles the commands of a save sheet, writing a copy of the document when the user confirms. The
 * save and cancel commands only take the sheet handler off and leave the object alive;
 * kDialogEnded deletes it, so it must be allocated with new and not touched after that command.
 */
#include "document_dialogs/TSaveCopyAsCompletion.h"

#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/files/FileManager.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFilePanelServices.h"
#include "foundation/files/UNavServices.h"
#include "platform/LException.h"
#include "render/LWindow.h"

TSaveCopyAsCompletion::TSaveCopyAsCompletion(TCorvantisDoc* document)
    : TNavCompletionObject(document), fDocument(document) {}

Boolean TSaveCopyAsCompletion::ObeyCommand(SInt32 command, void*) {
  switch (command) {
    case kNavUserActionSaveAs: {
      NavReplyRecord reply;
      LFile file;
      FSRef ref;
      bool saved = false;
      try {
        if (UNavServices::BeginSave(GetNavDialog(), &reply, &file, ref) == noErr) {
          saved = fDocument->DoAESaveCopy(file, '****');
          // Reached only when BeginSave succeeded; the flag tells it whether the copy was written
          // or the save is to be abandoned.
          UNavServices::CompleteSave(&reply, &ref, saved);
        }
      } catch (const LException&) {
      }
      TFilePanelServices::Get().SetSheetHandler(fDocument->GetWindow(), nullptr);
      return true;
    }
    case kNavUserActionCancel:
      TFilePanelServices::Get().SetSheetHandler(fDocument->GetWindow(), nullptr);
      return true;
    case kDialogEnded:
      TFilePanelServices::Get().SetSheetHandler(fDocument->GetWindow(), nullptr);
      delete this;
      return true;
    default:
      return false;
  }
}
