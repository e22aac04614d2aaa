// A panorama's image as textures: found in its list's folder, cut into square power-of-two
// tiles once and cached as RAW files beside the image (a cached tile read when it first
// shows), or read from a pre-cut tile folder.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include "document/UOptions.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "foundation/geometry/VPoint.h"
#include "horizon/TPanorama.h"
#include "horizon/TPanoramaChunk.h"
#include "render/TOpenGLTexture.h"
#include "render/TOpenGLTextureBuilder.h"
#include "render/TOstrelGDI.h"
#include "render/TTexture.h"

namespace fs = std::filesystem;

namespace {

// The Mac OS file-not-found error, fnfErr.
constexpr OSErr kNotFound = -43;

// Ends a load from any depth. ConfirmTextureMap catches it, like every other exception, and marks
// this panorama as failed.
struct LoadFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string Text(const LStr255& s) { return ToStdString(s); }
std::string Extension(SInt16 index) { return Text(LStr255(TTexture::kExtensionListID, index)); }
constexpr SInt16 kDDSExtension = 1;
constexpr SInt16 kPNGExtension = 2;
constexpr SInt16 kRAWExtension = 3;

// The error_code form keeps an unreadable path from throwing: it simply counts as absent. Folders
// pass here, but not in IsFile.
bool Exists(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::exists(path, error);
}

bool IsFile(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::is_regular_file(path, error);
}

std::string WithoutExtension(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  // A dot before the last slash belongs to a folder's name: "/a.b/alps" stays whole, while
  // "/a.b/alps.jpg" loses ".jpg".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
  return path.substr(0, dot);
}

std::string TileName(const std::string& folder, long index, SInt16 extension) {
  // Tiles are numbered from 1. No dot is inserted, so the extension string has to bring its own.
  return folder + "/" + std::to_string(index) + Extension(extension);
}

// The count of regular files in a folder (0 when it cannot be listed).
long FilesIn(const std::string& folder) {
  std::error_code error;
  long count = 0;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (it->is_regular_file(error)) ++count;
  return count;
}

// Reads the tile at once and gives null when that fails. A side of 0 means that the file states
// its own dimensions.
std::unique_ptr<TOpenGLTexture> LoadTile(const std::string& path, SInt32 side) {
  auto texture = std::make_unique<TOpenGLTexture>();
  LFile file(path);
  texture->SetImageFile(file);
  // RAW tiles carry no dimensions: a tile of any other length is refused by the reader.
  if (side > 0) texture->SetDimensions(VPoint(side, side));
  if (!texture->Load(false)) return nullptr;
  return texture;
}

// A cached RAW tile, its pixels left in the file until the tile shows (see
// TPanoramaChunk::fReadWhenShown); null for a file that is not a tile of side x side pixels,
// which the reader would refuse.
std::unique_ptr<TOpenGLTexture> TileToReadWhenShown(const std::string& path, SInt32 side) {
  std::error_code error;
  const auto bytes = fs::file_size(path, error);
  // Widened before multiplying, so that a large side cannot overflow 32 bits. At 4 bytes a pixel,
  // a tile of side 512 must be exactly 1,048,576 bytes long.
  if (error || !IsFile(path) || bytes != std::uintmax_t(side) * std::uintmax_t(side) * TTexture::sBytesPerPixel)
    return nullptr;
  auto texture = std::make_unique<TOpenGLTexture>();
  LFile file(path);
  texture->SetImageFile(file);
  texture->SetDimensions(VPoint(side, side));
  return texture;
}

}  // namespace

bool TPanorama::IsPlainFileName(const LStr255& name) {
  const std::string text = Text(name);
  if (text.empty() || text == "." || text == "..") return false;
  // Slash, backslash and colon all count as folder separators. Two dots are refused anywhere, so
  // "a..b.jpg" fails too, while "alps.jpg" passes.
  return text.find_first_of("/:\\") == std::string::npos && text.find("..") == std::string::npos;
}

bool TPanorama::ConfirmTextureMap(TScreenEnvironment*, const LStr255& folderName) {
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  // Comes before any state is touched, so a call made without a drawer does not use up the single
  // attempt.
  if (drawer == nullptr) return false;
  if (fLoadAttempted) return fLoaded;
  try {
    // Looked up once: a failure stays in fImageStatus, and later plots return false without
    // searching the disk again until ValuesChanged resets it.
    if (fImageStatus == kNotLookedUp) {
      // Only a file of the list's own folder is read.
      fImageStatus = IsPlainFileName(fImageFileName)
                         ? UOptions::CreateLFile(TFolderModel::kDataLocation, folderName, fImageFileName, fImageFile, false)
                         : kNotFound;
      // Without the image, a pre-cut tile folder named after it will do. fImageFile then points to
      // the folder's tile description, which DiceAndLoadPanorama recognises by its name.
      if (fImageStatus != 0 && IsPlainFileName(fImageFileName)) {
        const std::string tileFolderName =
            WithoutExtension(Text(fImageFileName)) + Text(LStr255(kPanoramaDescriptionStrings, kPanoramaTileFolderSuffixItem));
        LFile folder;
        // The folder also counts as found when the look-up reports an error but its path exists on
        // disk.
        if (UOptions::CreateLFile(TFolderModel::kDataLocation, folderName, LStr255(tileFolderName.c_str()), folder,
                                  false) == 0 ||
            [&] {
              std::string p;
              return folder.GetFileSystemPath(p) && Exists(p);
            }()) {
          std::string path;
          folder.GetFileSystemPath(path);
          path += "/" + Text(LStr255(kPanoramaDescriptionStrings, kPanoramaTileDescriptionItem));
          fImageFile = LFile(path);
          fImageStatus = IsFile(path) ? 0 : kNotFound;
        }
      }
    }
  } catch (...) {
    fImageStatus = kNotFound;
    return false;
  }
  if (fImageStatus != 0) return false;
  // Set before loading, so that a damaged image is tried once and not again at every plot.
  fLoadAttempted = true;
  try {
    DiceAndLoadPanorama(drawer);
  } catch (...) {
    fImageStatus = kNotFound;
    fLoaded = false;
  }
  return fLoaded;
}

void TPanorama::DiceAndLoadPanorama(TOpenGLDrawer* drawer) {
  // Assumed until something throws; the catch below takes it back before passing the exception on.
  fLoaded = true;
  if (drawer == nullptr) return;
  try {
    std::string imagePath;
    if (!fImageFile.GetFileSystemPath(imagePath) || imagePath.empty()) throw LoadFailure("no image");
    const std::string descriptionName = Text(LStr255(kPanoramaDescriptionStrings, kPanoramaTileDescriptionItem));
    const std::string suffix = Text(LStr255(kPanoramaDescriptionStrings, kPanoramaTileFolderSuffixItem));
    std::string tileFolder, tileDescription;
    const size_t at = imagePath.rfind("/" + descriptionName);
    // True only when the description's name ends the path. With a description called "info.txt",
    // "/h/alps_T/info.txt" has its last match at 9, and 9 + 1 + 8 is the full length of 18.
    const bool onlyTiles = at != std::string::npos && at + 1 + descriptionName.size() == imagePath.size();
    if (onlyTiles) {
      tileFolder = imagePath.substr(0, at);
      tileDescription = imagePath;
    } else {
      tileFolder = WithoutExtension(imagePath) + suffix;
      tileDescription = tileFolder + "/" + descriptionName;
    }
    // A tile folder is preferred even when the image is there. A false answer falls through to the
    // image, but an exception ends the load.
    if (IsFile(tileDescription) && LoadTileFolder(tileFolder, tileDescription)) {
      fLoadedFrom = Source::kTileFolder;
    } else {
      // Here fImageFile is the tile description itself, so there is no picture to cut instead.
      if (onlyTiles) throw LoadFailure("a tile of the tile folder is missing");
      LoadFromImage(drawer, imagePath, tileFolder, tileDescription);
    }
    // Needs the finished list of chunks, which come from either loader without sky positions.
    CalculateChunkPoints();
  } catch (...) {
    fLoaded = false;
    throw;
  }
}

// Returns false while fChunks is still untouched, which lets the caller turn to the image. Once
// all tiles are known to exist, one that cannot be loaded throws instead.
bool TPanorama::LoadTileFolder(const std::string& tileFolder, const std::string& tileDescription) {
  LFile file(tileDescription);
  std::unique_ptr<TValueList> list(TValueList::File2ValueList(file, false));
  if (list == nullptr) return false;  // unreadable: cut the image again
  SInt32 width = 0, height = 0;
  // In a tile description the two extent keys hold the pixel size of the whole picture, not
  // degrees, as LoadFromImage writes them.
  if (!list->GetInt32(LStr255(kPanoramaDescriptionStrings, kPanoramaHorizontalExtentKey), width) ||
      !list->GetInt32(LStr255(kPanoramaDescriptionStrings, kPanoramaVerticalExtentKey), height) || width < 1 || height < 1)
    return false;
  // Tiles are square with the shorter side as their edge: 4096 x 512 makes 8.
  const long count = std::max(width, height) / std::min(width, height);
  // The description's count is believed only as far as the folder holds tiles.
  if (count < 1 || count > FilesIn(tileFolder)) return false;
  for (long i = 1; i <= count; ++i)
    if (!IsFile(TileName(tileFolder, i, kDDSExtension))) return false;
  fChunks.clear();
  for (long i = 1; i <= count; ++i) {
    std::unique_ptr<TOpenGLTexture> tile = LoadTile(TileName(tileFolder, i, kDDSExtension), 0);
    if (tile == nullptr) throw LoadFailure("unreadable tile");
    // The chunk takes over the texture and deletes it, since it is not marked as shared.
    fChunks.push_back(std::make_unique<TPanoramaChunk>(tile.release(), fNearDistance, fFarDistance));
  }
  return true;
}

void TPanorama::LoadFromImage(TOpenGLDrawer*, const std::string& imagePath, const std::string& tileFolder,
                              const std::string& tileDescription) {
  TTexture image;
  LFile file(imagePath);
  image.SetImageFile(file);
  // The header is enough to work out the tiles, so a start from the cache need not read the
  // picture's pixels when no scaling is needed.
  image.fFlags |= TTexture::kTextureHeaderOnly;
  if (!image.Load(false)) throw LoadFailure("unreadable image header");
  SInt32 width = image.fWidth, height = image.fHeight;
  if (width < 1 || height < 1) throw LoadFailure("empty image");
  bool whole = false;
  const auto powerOfTwo = [](SInt32 n) { return n > 0 && (n & (n - 1)) == 0; };
  // Only the shorter side has to fit the hardware, as it becomes the tile's edge. With a limit of
  // 4096, 8192 x 1024 is cut unscaled, while 6000 x 1000 is first reduced to 4096 x 512.
  if (!powerOfTwo(width) || !powerOfTwo(height) || std::min(width, height) > TOpenGLTexture::sMaxOpenGLTextureDimension) {
    // Whole: scaled down to powers of two no larger than the hardware's largest side.
    image.UnLoad();
    // The flag must go before the second load, which has to bring in the pixels as well.
    image.fFlags &= ~UInt32(TTexture::kTextureHeaderOnly);
    if (!image.Load(false)) throw LoadFailure("unreadable image");
    whole = true;
    const unsigned long limit = static_cast<unsigned long>(TOpenGLTexture::sMaxOpenGLTextureDimension);
    width = SInt32(TOpenGLTextureBuilder::GetTextureDimFromImageDim(
        static_cast<unsigned long>(width), TOpenGLTextureBuilder::kImageSizePowerOf2Down, limit));
    height = SInt32(TOpenGLTextureBuilder::GetTextureDimFromImageDim(
        static_cast<unsigned long>(height), TOpenGLTextureBuilder::kImageSizePowerOf2Down, limit));
    // VPoint takes the vertical value first, hence height before width.
    VPoint target(height, width);
    if (target.v != image.fHeight || target.h != image.fWidth) image.ScaleDown(target);
    if (image.fWidth != width || image.fHeight != height) throw LoadFailure("image could not be scaled");
  }
  // Both sides are powers of two by now, so the shorter divides the longer without remainder.
  const SInt32 side = std::min(width, height);
  const long count = std::max(width, height) / side;
  fDicedSide = side;
  // Added to the full name, extension included, so "alps.jpg" and "alps.png" keep separate caches.
  const std::string cache = imagePath + "_Cache";

  fChunks.clear();
  if (fs::is_directory(cache)) {
    bool complete = true;
    for (long i = 1; i <= count && complete; ++i) {
      // A cached tile is accepted by its presence and length alone; its pixels stay in the file.
      // One unfit tile rejects the whole cache.
      std::unique_ptr<TOpenGLTexture> tile = TileToReadWhenShown(TileName(cache, i, kRAWExtension), side);
      if (tile == nullptr) {
        complete = false;
        break;
      }
      fChunks.push_back(std::make_unique<TPanoramaChunk>(tile.release(), fNearDistance, fFarDistance));
      fChunks.back()->fReadWhenShown = true;
    }
    if (complete) {
      fLoadedFrom = Source::kCache;
      return;
    }
    // A damaged or foreign cache is never uploaded: it is cut again from the image.
    fChunks.clear();
    std::error_code error;
    // A failed removal is ignored, as the tiles cut below are saved under the same names.
    fs::remove_all(cache, error);
  }

  // After scaling, the pixels are already in memory; otherwise only the header has been read so
  // far.
  if (!whole) {
    image.UnLoad();
    image.fFlags &= ~UInt32(TTexture::kTextureHeaderOnly);
    if (!image.Load(false)) throw LoadFailure("unreadable image");
  }
  std::error_code error;
  // Errors are ignored here and the results of Save are not examined: the tiles are uploaded from
  // memory, so the panorama does not depend on a cache having been written.
  fs::create_directories(cache, error);
  const bool dome = TProduct::GetProduct(true)->GetIsADomeProduct();
  if (dome) fs::create_directories(tileFolder, error);
  for (long i = 1; i <= count; ++i) {
    auto tile = std::make_unique<TOpenGLTexture>();
    if (!image.CreateTile(i, tile.get())) continue;
    LFile raw(TileName(cache, i, kRAWExtension));
    tile->Save(raw);
    // Dome products also get PNG copies in the tile folder. LoadTileFolder asks for DDS names, so
    // these copies alone do not satisfy it.
    if (dome) {
      LFile png(TileName(tileFolder, i, kPNGExtension));
      tile->Save(png);
    }
    // Throwing midway leaves a cache without the later tiles, which the completeness test above
    // turns down at the next load.
    if (!tile->SendImageBufferToGPU()) throw LoadFailure("upload failed");
    fChunks.push_back(std::make_unique<TPanoramaChunk>(tile.release(), fNearDistance, fFarDistance));
  }
  if (dome) {
    // Written after the last tile, so an interrupted cut leaves no new description. Width and
    // height are those after scaling, from which LoadTileFolder derives the same count.
    TValueList description(static_cast<unsigned char>(0), 1L);
    description.SetInt32(LStr255(kPanoramaDescriptionStrings, kPanoramaHorizontalExtentKey), width, true);
    description.SetInt32(LStr255(kPanoramaDescriptionStrings, kPanoramaVerticalExtentKey), height, true);
    LFile out(tileDescription);
    description.WriteToFile(out);
  }
  fLoadedFrom = Source::kCut;
}
