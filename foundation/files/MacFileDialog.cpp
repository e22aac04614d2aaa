/*
 * Turns a request for a file, a folder or a save place into a PanelRequest, has the installed
 * panel services run it, and checks the answer before the caller's objects change. The public
 * panel methods fill in the request, RunPanel runs and judges it, and TakeChoice stores the path
 * and name after RunPanel has answered true. The two document questions go straight to the
 * services and treat an unexpected action as Cancel. No state is kept between calls.
 */
#include "foundation/files/MacFileDialog.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string>

#include "foundation/files/LFile.h"
#include "foundation/files/TFilePanelServices.h"
#include "foundation/strings/LString.h"
#include "platform/Folders.h"
#include "platform/TextUtils.h"

namespace {

using PanelRequest = TFilePanelServices::PanelRequest;

// The media player's file kinds, by name extension.
constexpr std::initializer_list<const char*> kMovieExtensions = {".mov", ".mp4", ".m4v", ".mpg", ".mpeg"};
// The entries are lower case with their dot, the form LowerExtension answers, because IsAcceptable
// compares them exactly.
constexpr std::initializer_list<const char*> kImageExtensions = {".jpg",  ".jpeg", ".png", ".gif", ".bmp", ".tif",
                                                                 ".tiff", ".pct",  ".pict", ".psd", ".qtif"};
constexpr std::initializer_list<const char*> kSoundExtensions = {".mp3", ".m4a", ".aif", ".aiff", ".wav"};

// stat follows links, so a link to a folder counts as a folder. A path that cannot be examined
// counts as none.
bool IsFolder(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Whatever exists and is not a folder passes. A link whose target is gone is neither file nor
// folder.
bool IsFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// Works on the text alone: "/a/b" gives "/a", "/a" gives "/", and a bare name gives an empty
// string, which IsFolder refuses.
std::string ParentOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// A path ending in a slash has an empty name; IsAcceptable uses this to refuse a save path without
// a file name.
std::string NameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The last dot counts and is kept: "/x/Clip.MOV" gives ".mov". A name such as ".mov", whose one
// dot comes first, has no extension.
std::string LowerExtension(const std::string& path) {
  const std::string name = NameOf(path);
  const std::size_t dot = name.find_last_of('.');
  if (dot == std::string::npos || dot == 0) return {};
  std::string extension = name.substr(dot);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return extension;
}

std::string ToUTF8(const LStr255& text) { return MacRomanToUTF8(text.ConstTextPtr(), text.Length()); }

std::string InstructionsOf(const LStr255* instructions) {
  return instructions != nullptr && instructions->Length() > 0 ? ToUTF8(*instructions) : std::string();
}

// The path is copied out before the panel runs, so a caller may pass the same object as start
// folder and as result.
std::string StartFolderOf(const LFile& startFolder) {
  std::string path;
  if (startFolder.GetFileSystemPath(path) && IsFolder(path)) return path;
  return GetHomeFolderPath();
}

// Whether a chosen path is of the kind the panel asked for.
bool IsAcceptable(const PanelRequest& request, const std::string& path) {
  if (path.empty() || path.front() != '/') return false;
  switch (request.kind) {
    case TFilePanelServices::kOpenFilePanel: return IsFile(path);
    case TFilePanelServices::kChooseFolderPanel: return IsFolder(path);
    // The file itself may be missing or may already exist, but its folder must exist and the path
    // must not be a folder.
    case TFilePanelServices::kSaveFilePanel: return !NameOf(path).empty() && IsFolder(ParentOf(path)) && !IsFolder(path);
    case TFilePanelServices::kOpenMediaPanel:
      return IsFile(path) && std::find(request.extensions.begin(), request.extensions.end(), LowerExtension(path)) !=
                                 request.extensions.end();
  }
  return false;
}

// Runs the panel; true with the one acceptable path the user chose.
bool RunPanel(const PanelRequest& request, std::string& chosen, OSStatus* outStatus) {
  const TFilePanelServices::PanelAnswer answer = TFilePanelServices::Get().RunModalPanel(request);
  OSStatus status = answer.status;
  if (status == noErr) {
    // The panel's own failure status comes first, then cancelling, then the check of the choice.
    // The size is tested before front(), which is undefined on an empty vector.
    if (!answer.confirmed) {
      status = userCanceledErr;
    } else if (answer.chosen.size() != 1 || !IsAcceptable(request, answer.chosen.front())) {
      status = paramErr;
    }
  }
  if (outStatus != nullptr) *outStatus = status;
  if (status != noErr) return false;
  chosen = answer.chosen.front();
  return true;
}

// SetPath has to come first, since GetFileName takes the name from the path just set. ChooseFolder
// passes a null outName because it reports no name.
void TakeChoice(const std::string& path, LFile& outFile, LStr255* outName) {
  outFile.SetPath(path);
  if (outName != nullptr && !outFile.GetFileName(*outName)) {
    // A name that Mac Roman cannot hold exactly: its nearest form, for display.
    const std::string macRoman = UTF8ToMacRoman(NameOf(path));
    // The length is capped before it is narrowed to one byte; 256 would otherwise wrap to 0 and
    // give an empty name.
    outName->Assign(macRoman.data(), UInt8(std::min<std::size_t>(macRoman.size(), 255)));
  }
}

}  // namespace

bool MacFileDialog::GetFileToOpen(LFile& outFile, LStr255& outName, LFile& startFolder, const LStr255* instructions,
                                  OSStatus* outStatus) {
  PanelRequest request;
  request.kind = TFilePanelServices::kOpenFilePanel;
  request.startFolder = StartFolderOf(startFolder);
  request.message = InstructionsOf(instructions);
  std::string chosen;
  if (!RunPanel(request, chosen, outStatus)) return false;
  TakeChoice(chosen, outFile, &outName);
  return true;
}

bool MacFileDialog::ChooseFolder(LFile& outFolder, LFile& startFolder, const LStr255* instructions,
                                 OSStatus* outStatus) {
  PanelRequest request;
  request.kind = TFilePanelServices::kChooseFolderPanel;
  request.startFolder = StartFolderOf(startFolder);
  request.message = InstructionsOf(instructions);
  std::string chosen;
  if (!RunPanel(request, chosen, outStatus)) return false;
  TakeChoice(chosen, outFolder, nullptr);
  return true;
}

bool MacFileDialog::GetFileToSave(LFile& outFile, LStr255& outName, const LStr255& defaultName, long*,
                                  LFile& startFolder, const LStr255* instructions, OSStatus* outStatus) {
  PanelRequest request;
  request.kind = TFilePanelServices::kSaveFilePanel;
  request.startFolder = StartFolderOf(startFolder);
  request.message = InstructionsOf(instructions);
  request.defaultName = ToUTF8(defaultName);
  std::string chosen;
  if (!RunPanel(request, chosen, outStatus)) return false;
  TakeChoice(chosen, outFile, &outName);
  return true;
}

bool MacFileDialog::GetMediaFileToOpen(LFile& outFile, LStr255& outName, LFile& startFolder, unsigned char movies,
                                       unsigned char images, unsigned char sounds, OSStatus* outStatus) {
  // With an empty extension list IsAcceptable would refuse whatever was chosen, so this case goes
  // to the plain panel.
  if (!movies && !images && !sounds) return GetFileToOpen(outFile, outName, startFolder, nullptr, outStatus);
  PanelRequest request;
  request.kind = TFilePanelServices::kOpenMediaPanel;
  if (movies) request.extensions.insert(request.extensions.end(), kMovieExtensions.begin(), kMovieExtensions.end());
  if (images) request.extensions.insert(request.extensions.end(), kImageExtensions.begin(), kImageExtensions.end());
  if (sounds) request.extensions.insert(request.extensions.end(), kSoundExtensions.begin(), kSoundExtensions.end());

  std::string start;
  if (startFolder.GetFileSystemPath(start) && IsFolder(start)) {
    request.startFolder = start;
  } else {
    std::string kindFolder;
    if (movies && !images && !sounds) {
      kindFolder = GetMoviesFolderPath();
    } else if (!movies && images && !sounds) {
      kindFolder = GetPicturesFolderPath();
    } else if (!movies && images && sounds) {
      kindFolder = GetMusicFolderPath();
    }
    // A mix that no branch above names leaves kindFolder empty, which IsFolder refuses, so the
    // panel starts in the home folder.
    request.startFolder = IsFolder(kindFolder) ? kindFolder : GetHomeFolderPath();
  }
  std::string chosen;
  if (!RunPanel(request, chosen, outStatus)) return false;
  TakeChoice(chosen, outFile, &outName);
  return true;
}

OSStatus MacFileDialog::AskSaveChanges(const LStr255& documentName, const LStr255& applicationName,
                                       unsigned char quitting, NavUserAction& answer) {
  // Set before the call, so that the caller reads Cancel even when asking the question throws.
  answer = kNavUserActionCancel;
  NavUserAction given = kNavUserActionCancel;
  const OSStatus status =
      TFilePanelServices::Get().AskSaveChanges(ToUTF8(documentName), ToUTF8(applicationName), quitting != 0, given);
  // An action that does not belong to this question is dropped and the answer stays Cancel, while
  // the status is still passed on.
  if (status == noErr && (given == kNavUserActionSaveChanges || given == kNavUserActionDontSaveChanges)) {
    answer = given;
  }
  return status;
}

OSStatus MacFileDialog::AskConfirmRevert(const LStr255& documentName, NavUserAction& answer) {
  answer = kNavUserActionCancel;
  NavUserAction given = kNavUserActionCancel;
  const OSStatus status = TFilePanelServices::Get().AskConfirmRevert(ToUTF8(documentName), given);
  // Discarding has to be stated outright with a good status; anything else leaves the document as
  // it is.
  if (status == noErr && given == kNavUserActionDiscardChanges) answer = given;
  return status;
}
