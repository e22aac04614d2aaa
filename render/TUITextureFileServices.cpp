#include "render/TUITextureFileServices.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "foundation/files/LFile.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/files/UPicture.h"
#include "foundation/system/UPasteboard.h"
#include "platform/Image.h"
#include "platform/LException.h"
#include "render/TUITexture.h"

namespace fs = std::filesystem;

namespace {

constexpr OSType kPictureType = 'PICT';

// The freedesktop icon names of a file's kind, the specific one first.
std::vector<std::string> IconNames(const std::string& path) {
  std::error_code error;
  if (fs::is_directory(path, error)) return {"folder", "inode-directory"};
  std::string extension = fs::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  for (const char* e : {".png", ".jpg", ".jpeg", ".gif", ".tif", ".tiff", ".bmp", ".pict", ".pct"})
    if (extension == e) return {"image-x-generic"};
  for (const char* e : {".mov", ".mp4", ".m4v", ".avi", ".mkv", ".mpg", ".mpeg", ".webm"})
    if (extension == e) return {"video-x-generic"};
  for (const char* e : {".aif", ".aiff", ".wav", ".mp3", ".m4a", ".ogg", ".flac"})
    if (extension == e) return {"audio-x-generic"};
  for (const char* e : {".txt", ".htm", ".html", ".csv"})
    if (extension == e) return {"text-x-generic"};
  return {"text-x-generic", "application-x-generic"};
}

std::vector<fs::path> IconFolders() {
  std::vector<fs::path> folders;
  if (const char* home = std::getenv("XDG_DATA_HOME"); home != nullptr && *home != '\0') {
    folders.push_back(fs::path(home) / "icons");
  } else if (const char* user = std::getenv("HOME"); user != nullptr && *user != '\0') {
    folders.push_back(fs::path(user) / ".local/share/icons");
  }
  std::string dirs = std::getenv("XDG_DATA_DIRS") != nullptr ? std::getenv("XDG_DATA_DIRS") : "";
  if (dirs.empty()) dirs = "/usr/local/share:/usr/share";
  for (std::size_t at = 0; at <= dirs.size();) {
    const std::size_t end = std::min(dirs.find(':', at), dirs.size());
    if (end > at) folders.push_back(fs::path(dirs.substr(at, end - at)) / "icons");
    at = end + 1;
  }
  return folders;
}

}  // namespace

std::string TUITextureFileServices::FindIconFile(const std::string& path) {
  static const char* const kThemes[] = {"hicolor", "Adwaita", "gnome", "breeze"};
  static const char* const kSizes[] = {"16x16", "22x22", "24x24", "32x32", "48x48"};
  static const char* const kContexts[] = {"mimetypes", "places"};
  const std::vector<std::string> names = IconNames(path);
  std::error_code error;
  for (const fs::path& folder : IconFolders())
    for (const char* theme : kThemes)
      for (const std::string& name : names)
        for (const char* size : kSizes)
          for (const char* context : kContexts) {
            const fs::path icon = folder / theme / size / context / (name + ".png");
            if (fs::is_regular_file(icon, error)) return icon.string();
          }
  return std::string();
}

TUITexture* TUITextureFileServices::CreateFileIcon(LFile& file) {
  std::string path;
  if (!file.GetFileSystemPath(path)) return nullptr;
  const std::string icon = FindIconFile(path);
  if (icon.empty()) return nullptr;
  auto texture = std::make_unique<TUITexture>();
  if (!texture->LoadFile(icon)) return nullptr;
  return texture.release();
}

bool TUITextureFileServices::PutImageFileOnClipboard(LFile& file) {
  Picture** picture = nullptr;
  try {
    picture = UFileUtilities::MakePictHandleFromFile(file);
  } catch (const LException&) {
    return false;  // not an image file this program reads
  }
  if (picture == nullptr) return false;
  RGBAImage image;
  const bool decoded = UPicture::PictureToImage(picture, image);
  // The pasteboard offers the picture to other programs as PNG as well.
  const OSStatus placed = UPasteboard::SetData(kPictureType, reinterpret_cast<Handle>(picture));
  UPicture::DisposePicture(picture);
  return placed == noErr && decoded;
}
