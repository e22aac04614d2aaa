/*
 * Loads the tiles of one map level on demand and remembers the outcome for each. The constructor
 * reads the descriptor, settles the file and sizes the table; LoadImage then fills an entry the
 * first time it is asked for, using MakeFile for the path and TPlanetServices for the texture. An
 * entry is null before the first request, then either a texture or kNoTextureAvailPtr. The level
 * owns its textures and hands them back to TPlanetServices when destroyed.
 */
#include "bodies/TSegmentedImage.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "bodies/PlanetFolders.h"
#include "bodies/TPlanetServices.h"
#include "foundation/strings/UStrings.h"

namespace {

constexpr SInt16 kImageExtensionStrings = 14000;
constexpr SInt16 kDefaultTileExtensionItem = 2;

// The first file "<file><extension>" of a recognised image extension beside `file`.
bool FindWithImageExtension(const LFile& file, LFile& found) {
  if (file.GetPathPtr() == nullptr) return false;
  const std::string path = *file.GetPathPtr();
  // The first empty string ends the list, and 32 items is the upper limit.
  for (SInt16 item = 1; item <= 32; ++item) {
    const LStr255 extension(kImageExtensionStrings, item);
    if (extension.Length() == 0) break;
    LFile probe(path + PathComponent(extension));
    if (probe.FileOrFolderExists() && !probe.RepresentsFolder()) {
      found = probe;
      return true;
    }
  }
  return false;
}

}  // namespace

TOpenGLTexture* const kNoTextureAvailPtr = reinterpret_cast<TOpenGLTexture*>(std::uintptr_t{0xDEADBEEF});

TSegmentedImage::TSegmentedImage(const LFile& file, const LStr255& descriptor, bool loadAll)
    : fFile(file), fTileExtension(kImageExtensionStrings, kDefaultTileExtensionItem) {
  ParseDescriptor(descriptor);
  // The table stays empty here, which is why LoadImage tests IsUsable before it indexes.
  if (!IsUsable()) return;  // no tiles: the image refuses the level
  // If no extension fits, fFile keeps the given name and LoadImage later records the tile as
  // missing.
  if (IsSingleTile() && !fFile.FileOrFolderExists()) {
    LFile found;
    if (FindWithImageExtension(fFile, found)) fFile = found;
  }
  fTiles.assign(static_cast<std::size_t>(fColumns) * static_cast<std::size_t>(fRows), nullptr);
  if (loadAll) {
    for (long r = 1; r <= fRows; ++r)
      for (long c = 1; c <= fColumns; ++c) LoadImage(c, r, false);
  }
}

TSegmentedImage::~TSegmentedImage() {
  // The marker is not a texture and must not reach DeleteTileTexture.
  for (TOpenGLTexture* tile : fTiles)
    if (tile != nullptr && tile != kNoTextureAvailPtr) TPlanetServices::Get().DeleteTileTexture(tile);
}

// All fields share `position`, so the order of the calls below is the order of the fields in the
// descriptor.
void TSegmentedImage::ParseDescriptor(const LStr255& descriptor) {
  if (descriptor.Length() <= 3) return;
  long position = 1;
  LStr255 field;
  // A field that is not a number keeps its default, so that the levels stay ordered.
  auto number = [&](double& value) {
    UStrings::ExtractCommaDelimitedField(descriptor, position, field, true);
    if (field.Length() == 0) return;
    const double parsed = static_cast<double>(field);
    if (std::isfinite(parsed)) value = parsed;
  };
  auto integer = [&](SInt32& value) {
    double parsed = value;
    number(parsed);
    // The range is tested first because converting a double that does not fit an SInt32 is
    // undefined. Fractions are cut off, so 3.7 gives 3.
    if (parsed >= -2147483648.0 && parsed <= 2147483647.0) value = static_cast<SInt32>(parsed);
  };
  number(fFirstScale);
  number(fScaleLimit);
  SInt32 mipmaps = fMipmaps;
  integer(mipmaps);
  fMipmaps = static_cast<UInt8>(mipmaps & 0xFF);
  integer(fColumns);
  integer(fRows);
  UStrings::ExtractCommaDelimitedField(descriptor, position, field, true);
  if (field.Length() > 0) fTileExtension = field;
}

// `out` is filled even when fnfErr is returned for a missing tile. A single-tile level returns
// noErr without looking at the disk, so LoadImage checks for the file itself.
OSErr TSegmentedImage::MakeFile(long column, long row, LFile& out) const {
  out = fFile;
  if (IsSingleTile()) return noErr;
  if (!IsUsable() || column < 1 || column > fColumns || row < 1 || row > fRows) return fnfErr;
  LStr255 name;
  fFile.GetFileName(name, false);
  name += '_';
  // With 4 columns, column 3 of row 2 is (2 - 1) x 4 + 3 = 7, so the name ends in _7 and the
  // extension.
  name.Append((row - 1) * static_cast<long>(fColumns) + column);
  name += fTileExtension;
  LFile tile(fFile);
  tile.AppendRelativePath(PathComponent(name));
  out = tile;
  if (!tile.FileOrFolderExists() || tile.RepresentsFolder()) return fnfErr;
  return noErr;
}

TOpenGLTexture* TSegmentedImage::LoadImage(long column, long row, bool async) {
  if (!IsUsable() || column < 1 || column > fColumns || row < 1 || row > fRows) return nullptr;
  // A reference, so the assignment at the end writes into the table. The index counts from 0:
  // column 3 of row 2 in 4 columns is entry 6.
  TOpenGLTexture*& entry = fTiles[static_cast<std::size_t>((row - 1) * fColumns + (column - 1))];
  if (entry == nullptr) {
    LFile file;
    TOpenGLTexture* texture = nullptr;
    TPlanetServices& services = TPlanetServices::Get();
    if (MakeFile(column, row, file) == noErr && file.FileOrFolderExists())
      texture = services.NewTileTexture(file, fMipmaps != 0, async);
    SInt32 width = 0, height = 0;
    if (texture != nullptr && services.GetTileTextureSize(texture, width, height)) {
      // The first tile whose size can be read sets the size for the level, so the order of
      // requests decides which one counts. A texture whose size cannot be read is kept unchecked.
      if (fTileWidth == 0) {
        fTileWidth = width;
        fTileHeight = height;
      } else if (width != fTileWidth || height != fTileHeight) {
        // A tile of another size would be stretched over its share of the map: left out
        // like a missing one.
        std::fprintf(stderr, "Surface map tile %s is %d x %d pixels, not %d x %d like its level; not used\n",
                     file.GetPathPtr() != nullptr ? file.GetPathPtr()->c_str() : "", int(width), int(height),
                     int(fTileWidth), int(fTileHeight));
        services.DeleteTileTexture(texture);
        texture = nullptr;
      }
    }
    // A failure is stored as well, so later calls do not touch the disk again; callers see it as
    // null.
    entry = texture != nullptr ? texture : kNoTextureAvailPtr;
  }
  return entry == kNoTextureAvailPtr ? nullptr : entry;
}

void TSegmentedImage::SetChunkerSize(long chunksAcross, long chunksDown) {
  if (!IsUsable()) return;
  // Whole division: 64 chunks over 4 columns give 16 per tile and a step of 0.0625. With fewer
  // chunks than tiles it gives 0, which is raised to 1 so that the steps below never divide by
  // zero.
  fChunksPerTileAcross = static_cast<SInt32>(chunksAcross / fColumns);
  fChunksPerTileDown = static_cast<SInt32>(chunksDown / fRows);
  if (fChunksPerTileAcross < 1) fChunksPerTileAcross = 1;
  if (fChunksPerTileDown < 1) fChunksPerTileDown = 1;
  fTextureStepAcross = 1.0 / fChunksPerTileAcross;
  fTextureStepDown = 1.0 / fChunksPerTileDown;
}
