/*
 * Indexes picture files by name, so that later lookups need no folder listing. AddImages lists a
 * folder, filters by extension and fills a sorted map, which GetImage then searches. Repeated
 * calls add to the same map and the first file under a name wins, so the order of calls decides
 * which folder has priority.
 */
#include "bodies/TPlanetImageCache.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"

namespace {

std::string NameWithoutExtension(const LFile& file) {
  LStr255 name;
  file.GetFileName(name, true);
  return ToStdString(name);
}

}  // namespace

bool TPlanetImageCache::IsImageFile(const LFile& file) {
  if (file.RepresentsFolder() || file.IsHidden()) return false;
  std::string extension;
  if (!file.GetFileExtension(extension)) return false;
  // Makes "MARS.JPG" match too. The unsigned parameter matters: tolower is undefined for negative
  // values other than EOF, which a signed char can hold.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  static const char* const kExtensions[] = {".jpg", ".jpeg", ".png", ".tif", ".tiff",
                                            ".gif", ".bmp",  ".tga", ".pict", ".pct"};
  return std::any_of(std::begin(kExtensions), std::end(kExtensions),
                     [&](const char* e) { return extension == e; });
}

void TPlanetImageCache::AddImages(const LFile& folder, bool includeSubFolders) {
  std::vector<LFile> children;
  folder.GetChildren(children);
  for (const LFile& child : children) {
    if (child.RepresentsFolder()) {
      if (!includeSubFolders || child.IsHidden()) continue;
      LStr255 folderName;
      child.GetFileName(folderName, false);
      const std::string prefix(reinterpret_cast<const char*>(folderName.ConstTextPtr()),
                               folderName.Length());
      // One level only: a folder found in here fails IsImageFile and is skipped.
      std::vector<LFile> images;
      child.GetChildren(images);
      for (const LFile& image : images) {
        if (!IsImageFile(image)) continue;
        std::string name = prefix + "/" + NameWithoutExtension(image);
        fImages.try_emplace(name, TPlanetImage{name, image});
      }
    } else if (IsImageFile(child)) {
      std::string name = NameWithoutExtension(child);
      // With "Io.jpg" and "Io.png" in one folder, both are named "Io" and the one listed first
      // stays.
      fImages.try_emplace(name, TPlanetImage{name, child});
    }
  }
}

// The pointer stays valid through later AddImages calls, since map nodes don't move, but not past
// RemoveAll.
const TPlanetImage* TPlanetImageCache::GetImage(const LStr255& name) const {
  auto it = fImages.find(std::string(reinterpret_cast<const char*>(name.ConstTextPtr()),
                                     name.Length()));
  return it == fImages.end() ? nullptr : &it->second;
}
