// The panoramas' thumbnails: each image scaled down to 256 x 64 and kept as PNG in the
// thumbnails folder inside the list's panoramas folder.
#include <algorithm>
#include <string>

#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/VRect.h"
#include "foundation/strings/LStringBytes.h"
#include "horizon/TPanorama.h"
#include "horizon/TPanoramaList.h"
#include "render/TTexture.h"
#include "render/TUITexture.h"

namespace {

constexpr const char* kThumbnailFileNameExtension = ".png";
constexpr OSErr kFileNotFound = -43;

// Every index other than the cloud list's becomes the horizon list, so a caller that must refuse
// unknown indexes has to check before calling this.
TPanoramaList::ePanoramaListIndex ListIndex(SInt32 index) {
  return index == TPanoramaList::kCloudPanoramas ? TPanoramaList::kCloudPanoramas : TPanoramaList::kHorizonPanoramas;
}

// The list's thumbnails folder (inside its panoramas folder); with create it is made.
bool ThumbnailsFolder(SInt32 listIndex, bool create, LFile& outFolder) {
  LStr255 panoramas, thumbnails;
  TPanoramaList::GetPanoramasFolderName(ListIndex(listIndex), panoramas);
  TPanoramaList::GetThumbnailsFolderName(ListIndex(listIndex), thumbnails);
  LFile folder;
  if (!UOptions::GetNamedFolder(TFolderModel::kDataLocation, panoramas, false, folder)) return false;
  std::string path;
  folder.GetFileSystemPath(path);
  path += "/";
  path.append(ToStdString(thumbnails));
  outFolder = LFile(path);
  if (outFolder.RepresentsFolder()) return true;
  // Reached only when the folder is absent; the second check confirms that a folder really stands
  // at the path after it was made.
  return create && outFolder.CreateFolder() && outFolder.RepresentsFolder();
}

}  // namespace

// Swaps the last extension for .png: "Alps.v2.jpg" becomes "Alps.v2.png", and a name without a dot
// just gains it. Images that differ only in extension therefore share one thumbnail name. A stem
// of 260 bytes gives 264 with the extension; 9 bytes are erased from position 251, leaving 251 of
// the stem plus the 4 of ".png".
void TPanorama::MakeThumbnailFileName(const LStr255& imageFileName, LStr255& outThumbnailName) {
  std::string name = ToStdString(imageFileName);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  name += kThumbnailFileNameExtension;
  // A Pascal string holds 255 bytes: a long name loses the end of its stem, never the
  // extension.
  if (name.size() > 255) name.erase(255 - 4, name.size() - 255);
  outThumbnailName = LStr255(name.c_str());
}

// Loads the full image, scales it and saves it under its thumbnail name. A result of 0 means the
// image was read and scaled, not that a file was written: the folder may be absent, and the
// outcome of Save is not reported. Callers that need the file must look for it, as
// FindThumbnailFile does.
OSErr TPanorama::CreateThumbnail(SInt32 listIndex, const LStr255& imageFileName) {
  if (!IsPlainFileName(imageFileName)) return kFileNotFound;
  LStr255 panoramas;
  TPanoramaList::GetPanoramasFolderName(ListIndex(listIndex), panoramas);
  LFile image;
  const OSErr found = UOptions::CreateLFile(TFolderModel::kDataLocation, panoramas, imageFileName, image, false);
  if (found != 0) return found;
  TTexture texture;
  if (!texture.Load(image, false) || texture.fImageBuffer == nullptr) return -1;
  VPoint size(kThumbnailHeight, kThumbnailWidth);
  texture.ScaleDown(size);
  LFile folder;
  // Never makes the folder here. Its existence tells the idle job that the thumbnails were made
  // earlier, so creating it for a single image would make that job skip all the others.
  if (!ThumbnailsFolder(listIndex, false, folder)) return 0;  // nowhere to keep it
  LStr255 name;
  MakeThumbnailFileName(imageFileName, name);
  std::string path;
  folder.GetFileSystemPath(path);
  path += "/";
  path.append(ToStdString(name));
  LFile thumbnail(path);
  texture.Save(thumbnail);
  return 0;
}

OSErr TPanorama::CreateThumbnailForReference(SInt32 listIndex, long reference) {
  // Checked before ListIndex, which would otherwise turn an unknown index into the horizon list.
  if (listIndex != TPanoramaList::kHorizonPanoramas && listIndex != TPanoramaList::kCloudPanoramas)
    return kFileNotFound;
  TPanoramaList* list = TPanoramaList::GetPanoramaListFromIndex(ListIndex(listIndex));
  if (list == nullptr) return kFileNotFound;
  LStr255 image;
  list->GetPanoramaFileNameFromReference(reference, image);
  return CreateThumbnail(listIndex, image);
}

// Looks for the file, makes it if it is missing and looks once more. The second look decides the
// result, so a failure anywhere in the making simply ends as false.
bool TPanorama::FindThumbnailFile(SInt32 listIndex, const LStr255& imageFileName, LFile& outThumbnail) {
  if (!IsPlainFileName(imageFileName)) return false;
  LStr255 name;
  MakeThumbnailFileName(imageFileName, name);
  LFile folder;
  const auto find = [&] {
    return ThumbnailsFolder(listIndex, false, folder) && UOptions::GetLFileUnderFolder(folder, name, outThumbnail) == 0;
  };
  if (find()) return true;
  CreateThumbnail(listIndex, imageFileName);
  return find();
}

bool TPanorama::GetPanoramaThumbnailForFileName(SInt32 listIndex, const LStr255& imageFileName, TTexture* texture) {
  LFile thumbnail;
  // The null check comes first, so no thumbnail is made when there is no texture to receive it.
  if (texture == nullptr || !FindThumbnailFile(listIndex, imageFileName, thumbnail)) return false;
  return texture->Load(thumbnail, false);
}

bool TPanorama::GetPanoramaThumbnailForFileName(SInt32 listIndex, const LStr255& imageFileName, TUITexture* texture) {
  LFile thumbnail;
  if (texture == nullptr || !FindThumbnailFile(listIndex, imageFileName, thumbnail)) return false;
  std::string path;
  thumbnail.GetFileSystemPath(path);
  return texture->LoadFile(path);
}
