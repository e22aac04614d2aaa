/*
 * Answers the save sheet's commands. Saving resolves the chosen file, writes the panorama or
 * object movie into it, completes the save, and then either opens the movie or reports the error.
 * Each handled command first detaches the sheet handler from the recorded window, and only the end
 * of the dialog deletes the object.
 */
#include "scene/TExportQuickTimeVRCompletion.h"

#include <string>

#include "foundation/files/FileManager.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFilePanelServices.h"
#include "foundation/files/UNavServices.h"
#include "foundation/strings/LString.h"
#include "platform/LException.h"
#include "scene/TScene.h"
#include "scene/TSceneMovieRecorder.h"
#include "scene/TScenePreferences.h"
#include "ui/alerts/UModalDialogs.h"

TExportQuickTimeVRCompletion::TExportQuickTimeVRCompletion(TScene* scene, SInt32 body)
    : TNavCompletionObject(scene), fScene(scene), fBody(body) {}

void TExportQuickTimeVRCompletion::DetachFromWindow() {
  TFilePanelServices::Get().SetSheetHandler(fScene->GetRecordedWindow(), nullptr);
}

Boolean TExportQuickTimeVRCompletion::ObeyCommand(SInt32 command, void*) {
  switch (command) {
    case kNavUserActionSaveAs: {
      DetachFromWindow();
      NavReplyRecord reply;
      LFile file;
      FSRef ref;
      std::string path;
      std::string why;
      OSStatus status = noErr;
      try {
        status = UNavServices::BeginSave(GetNavDialog(), &reply, &file, ref);
        if (status == noErr) {
          file.GetFileSystemPath(path);
          if (fBody != 0) {
            status = fScene->MakeQuickTimeVR3DObject(path, fBody, gScenePreferences.fObjectQualityLevel, &why);
          } else {
            // A running recording is stopped before the panorama is made; the object movie branch
            // leaves it alone.
            if (fScene->IsMakingMovie()) fScene->GetMovieRecorder().Stop(false);
            status = fScene->MakeCubicQuickTimeVRPanorama(path, gScenePreferences.fPanoramaQualityLevel);
          }
          // Also reached when the maker returns an error, and then told false.
          UNavServices::CompleteSave(&reply, &ref, status == noErr);
        }
      } catch (const LException& error) {
        // Turned into a status so that a thrown error is reported in the same way as a returned
        // one.
        status = error.GetErrorCode();
      }
      if (status == noErr) {
        OpenWrittenMovie(path);
      } else if (status != userCanceledErr) {
        // Only the object movie maker can fill in a reason; otherwise the text is derived from the
        // status. A cancelled save gets no alert.
        if (why.empty())
          why = fBody == 0 && status == TScene::kNoFaceImageErr ? "The views could not be drawn."
                                                                 : MovieFileStatusText(status);
        UModalDialogs::AskUser(0, 0,
                               LStr255(fBody != 0 ? "The object movie could not be saved."
                                                  : "The panorama could not be saved."),
                               LStr255(((path.empty() ? std::string() : path + ": ") + why).c_str()),
                               UModalDialogs::kDefaultText, UModalDialogs::kNoButton, UModalDialogs::kNoButton,
                               fScene->GetRecordedWindow());
      }
      return true;
    }
    case kNavUserActionCancel:
      DetachFromWindow();
      return true;
    case kDialogEnded:
      // The handler is cleared while the object still exists; after the delete no member may be
      // touched.
      DetachFromWindow();
      delete this;
      return true;
    default:
      return false;
  }
}
