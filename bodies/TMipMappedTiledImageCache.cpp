/*
 * Keeps the images in a vector sorted by key, so that lookups are binary searches and Add can
 * insert each new image at its place. A folder scan builds an image from each candidate item and
 * keeps it only if it has levels and its key is not yet held. The import methods first delete the
 * image of the given name, then write a file into fFolder and register it. That folder comes from
 * the first AddImages call, so a scan has to precede any import.
 */
#include "bodies/TMipMappedTiledImageCache.h"

#include <algorithm>

#include "bodies/PlanetFolders.h"
#include "bodies/TMipMappedTiledImage.h"
#include "bodies/TSegmentedImage.h"
#include "foundation/files/UFileUtilities.h"

namespace {

constexpr float kFileScale = 700.0f;

// Sorting, insertion and lookup all use this one comparison. A different order in one of them
// would make the binary searches miss images that are held.
bool KeyLess(const LStr255& a, const LStr255& b) {
  return LString::CompareBytes(a.ConstTextPtr(), b.ConstTextPtr(), a.Length(), b.Length()) < 0;
}

}  // namespace

TMipMappedTiledImageCache::TMipMappedTiledImageCache() = default;
TMipMappedTiledImageCache::~TMipMappedTiledImageCache() = default;

// The cache owns its images, so pointers obtained from GetImage are dead after this. Forgetting
// the folder lets the next AddImages call set a new one.
void TMipMappedTiledImageCache::RemoveAll() {
  fImages.clear();
  fFolder = LFile();
  fFolderSet = false;
}

void TMipMappedTiledImageCache::Sort() {
  std::stable_sort(fImages.begin(), fImages.end(),
                   [](auto const& a, auto const& b) { return KeyLess(a->GetKey(), b->GetKey()); });
}

void TMipMappedTiledImageCache::Add(std::unique_ptr<TMipMappedTiledImage> image) {
  const LStr255 key = image->GetKey();
  auto at = std::lower_bound(fImages.begin(), fImages.end(), key,
                             [](auto const& held, LStr255 const& k) { return KeyLess(held->GetKey(), k); });
  fImages.insert(at, std::move(image));
}

TMipMappedTiledImage* TMipMappedTiledImageCache::GetImage(const LStr255& key) const {
  auto at = std::lower_bound(fImages.begin(), fImages.end(), key,
                             [](auto const& held, LStr255 const& k) { return KeyLess(held->GetKey(), k); });
  // The search lands on the first key not less than the wanted one, which may be a different key.
  // With Io and Mars held, Luna lands on Mars; Luna is less than Mars, so the answer is null.
  if (at == fImages.end() || KeyLess(key, (*at)->GetKey())) return nullptr;
  return at->get();
}

TOpenGLTexture* TMipMappedTiledImageCache::LoadSingleTexture(const LStr255& key, double scale) {
  TMipMappedTiledImage* image = GetImage(key);
  if (image == nullptr) return nullptr;
  TSegmentedImage* level = image->GetSegmentedImage(static_cast<float>(scale), true);
  return level != nullptr ? level->LoadImage(1, 1, false) : nullptr;
}

void TMipMappedTiledImageCache::AddImages(const LFile& folder, bool loadAll, bool scanSubfolders) {
  if (!fFolderSet) {
    fFolder = folder;
    fFolderSet = true;
  }
  std::vector<LFile> items;
  folder.GetChildren(items);
  for (const LFile& item : items) {
    const bool isFolder = item.RepresentsFolder();
    // A true answer means the folder was handled as a group, even if nothing in it was added. On
    // false it has a level list of its own and goes on below as one image.
    if (isFolder && scanSubfolders && ScanForMultipleMipMapVersions(item, loadAll)) continue;
    if (item.IsHidden()) continue;
    auto image = std::make_unique<TMipMappedTiledImage>(item, isFolder, loadAll, nullptr);
    // The first image to claim a key stays; a later one with the same key is destroyed at the end
    // of its pass.
    if (image->CountLevels() > 0 && GetImage(image->GetKey()) == nullptr) Add(std::move(image));
  }
  Sort();
}

bool TMipMappedTiledImageCache::ScanForMultipleMipMapVersions(const LFile& folder, bool loadAll) {
  LStr255 group;
  folder.GetPrettyFileName(group);
  LFile list(folder);
  list.AppendRelativePath(PathComponent(TMipMappedTiledImage::LevelListName(group)));
  if (list.FileOrFolderExists()) return false;
  std::vector<LFile> items;
  folder.GetChildren(items);
  for (const LFile& item : items) {
    // Loose files in a group folder are passed over; only its sub-folders can become images.
    if (!item.RepresentsFolder()) continue;
    auto image = std::make_unique<TMipMappedTiledImage>(item, true, loadAll, &group);
    if (image->CountLevels() > 0 && GetImage(image->GetKey()) == nullptr) Add(std::move(image));
  }
  return true;
}

void TMipMappedTiledImageCache::DeleteImageGetFile(const LStr255& name, LFile& out) {
  DeleteImage(name);
  // The path is set whether or not an image was deleted. It ends in the bare name, and the import
  // methods append the extension.
  out = fFolder;
  out.AppendRelativePath(PathComponent(name));
}

bool TMipMappedTiledImageCache::AddImageFromFile(const LFile& source, const LStr255& name) {
  LFile destination;
  DeleteImageGetFile(name, destination);
  std::string extension;
  // The extension is carried over because the image constructor recognises a single file by it. It
  // includes its dot, and a dot alone is not appended.
  if (source.GetFileExtension(extension) && extension != "." && destination.GetPathPtr() != nullptr)
    destination = LFile(*destination.GetPathPtr() + extension);
  LFile from(source);
  if (UFileUtilities::DuplicateFile(from, destination) != noErr) return false;
  auto image = std::make_unique<TMipMappedTiledImage>(destination, false, false, nullptr);
  // DeleteImage keeps images of several levels, so the name can still be taken here; the new image
  // is then not added.
  if (GetImage(image->GetKey()) != nullptr) return false;
  Add(std::move(image));
  return true;
}

bool TMipMappedTiledImageCache::AddImageFromClipboard(const LStr255& name) {
  LFile destination;
  DeleteImageGetFile(name, destination);
  if (destination.GetPathPtr() == nullptr) return false;
  destination = LFile(*destination.GetPathPtr() + ".png");  // the picture is written as PNG
  if (!UFileUtilities::MakePictureFileFromClipboard(destination, false)) return false;
  auto image = std::make_unique<TMipMappedTiledImage>(destination, false, false, nullptr);
  if (GetImage(image->GetKey()) != nullptr) return false;
  Add(std::move(image));
  return true;
}

void TMipMappedTiledImageCache::DeleteImage(const LStr255& key) {
  TMipMappedTiledImage* image = GetImage(key);
  if (image == nullptr || image->CountLevels() != 1) return;
  LFile file;
  // The file is asked for while the image is still in place, since the path comes from its level.
  const bool hasFile = image->GetFile(file) == noErr;
  auto at = std::find_if(fImages.begin(), fImages.end(), [&](auto const& held) { return held.get() == image; });
  // Moving the owner out keeps the image alive until the method returns, while erase closes the
  // gap and leaves the others in key order.
  std::unique_ptr<TMipMappedTiledImage> gone = std::move(*at);
  fImages.erase(at);
  if (hasFile) file.DeleteFile();
}
