// The scene's picture leaves the program: on the clipboard, or as a PNG file the user names.

#include <string>

#include "foundation/files/LFile.h"
#include "foundation/files/TFileDialog.h"
#include "foundation/files/UAskUser.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/files/UPicture.h"
#include "foundation/strings/LString.h"
#include "foundation/system/UPasteboard.h"
#include "platform/Handles.h"
#include "platform/LException.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "time/TFlowingTime.h"

namespace {

constexpr OSType kPictureType = 'PICT';
constexpr OSType kPNGFileType = 'PNGf';

// The proposed file name: the window's title (the document's name) with ".png".
LStr255 ProposedName(LWindow* window) {
  LStr255 name;
  if (window != nullptr) {
    Str255 title;
    window->GetDescriptor(title);
    name = LStr255(static_cast<ConstStringPtr>(title));
  }
  if (name.Length() == 0) name = "Sky";
  name.Append(".png", 4);
  return name;
}

void ReportUnsaved(const LFile& file, const char* why, LWindow* window) {
  std::string path;
  file.GetFileSystemPath(path);
  LStr255 message("The picture could not be saved.");
  LStr255 explanation((path + ": " + why).c_str());
  UAskUser::AskUser(0, 0, message, explanation, UAskUser::kStandardButton, UAskUser::kNoButton, UAskUser::kNoButton,
                    window);
}

}  // namespace

void TScene::CopyToClipboard() {
  PicHandle picture = MakePictureHandle(1);
  if (picture == nullptr) return;
  UPasteboard::SetData(kPictureType, reinterpret_cast<Handle>(picture), true);
  UPicture::DisposePicture(picture);
}

void TScene::SaveScenePicture() {
  // The picture shows one moment: the clock holds still while it is made and saved.
  TFlowingTime* time = GetFlowingTime();
  const FlowT flow = time != nullptr ? time->GetFlowState() : kFlowStopped;
  if (time != nullptr) time->SetFlowState(kFlowStopped);
  PicHandle picture = MakePictureHandle(1);
  if (picture != nullptr) {
    TFileDialog dialog;
    LFile file;
    LStr255 name;
    if (dialog.GetFileToSave(file, name, ProposedName(fRecordedWindow), nullptr)) {
      try {
        // The writer releases the picture.
        if (!UFileUtilities::MakePictureFileFromPicHandleNoUI(file, picture, 0, kPNGFileType))
          ReportUnsaved(file, "no file was written", fRecordedWindow);
      } catch (const LException& error) {
        ReportUnsaved(file, error.what(), fRecordedWindow);
      }
    } else {
      UPicture::DisposePicture(picture);
    }
  }
  if (time != nullptr) time->SetFlowState(flow);
}
