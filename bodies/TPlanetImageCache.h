#pragma once
// The index of the body images found in a folder: each image is known by a name, the
// file's name without its extension, or for an image inside a sub-folder the sub-folder's
// name, "/" and that name (a body keeps its surfaces in a folder named like the body).
// The images' pixels are read by the drawing side from the files.

#include <map>
#include <string>

#include "foundation/files/LFile.h"

class LStr255;

struct TPlanetImage {
  std::string fName;  // Mac Roman bytes, as the bodies' names are
  LFile fFile;
};

class TPlanetImageCache {
 public:
  // Adds every image file of the folder, and with includeSubFolders those of its
  // immediate sub-folders under "sub-folder/name". An image already known keeps its file.
  void AddImages(const LFile& folder, bool includeSubFolders);
  // The image of that name (bytes compared exactly), or null.
  const TPlanetImage* GetImage(const LStr255& name) const;
  void RemoveAll() { fImages.clear(); }
  std::size_t CountImages() const { return fImages.size(); }

  // Whether a file's extension is that of a picture file the drawing side reads.
  static bool IsImageFile(const LFile& file);

 private:
  std::map<std::string, TPlanetImage> fImages;
};
