/*
 * Turns one image file or one tiled folder into a list of levels and picks among them by on-screen
 * size. The constructor settles the names, fills fLevels directly or through ReadLevels, then
 * sorts by scale limit; GetSegmentedImage depends on that order. A file of another kind, or a
 * missing or unreadable level list, leaves the image without levels, and lookups then answer null
 * or fnfErr. Whoever creates an image can tell this from CountLevels.
 */
#include "bodies/TMipMappedTiledImage.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "bodies/PlanetFolders.h"
#include "bodies/TPlanetServices.h"
#include "bodies/TSegmentedImage.h"
#include "foundation/valuelists/TValueList.h"
#include "platform/LException.h"
#include "platform/Resources.h"

namespace {

constexpr SInt16 kLevelListSuffixItem = 1;  // of the surface-name list
// The largest number of levels read from one list: a bound on what an outside file can
// make the program hold, far above any real map (each level halves the texel size).
constexpr long kMostLevels = 64;
constexpr float kFileScale = 700.0f;

std::string Utf8(const LStr255& name) { return PathComponent(name); }

// The extensions of the image files the drawing side reads.
constexpr SInt16 kImageExtensionStrings = 14000;

// Whether the file is an image the drawing side reads, by its extension.
bool IsImageFile(const LFile& file) {
  if (file.RepresentsFolder()) return false;
  std::string extension;
  if (!file.GetFileExtension(extension)) return false;
  // Both the file's extension and the known ones are lowered, so case does not matter. The lambda
  // takes unsigned char because tolower is undefined for negative char values.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  const SInt16 count = CountIndStrings(kImageExtensionStrings);
  for (SInt16 item = 1; item <= count; ++item) {
    const LStr255 known(kImageExtensionStrings, item);
    // An empty entry in the list would otherwise match a file whose extension came back empty.
    if (known.Length() == 0) continue;
    std::string text(reinterpret_cast<const char*>(known.ConstTextPtr()), known.Length());
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (text == extension) return true;
  }
  return false;
}

LStr255 DisplayName(const LFile& file) {
  LStr255 name;
  file.GetPrettyFileName(name);
  return name;
}

}  // namespace

TMipMappedTiledImage::HighestLevelSource TMipMappedTiledImage::sHighestAllowedLevel = nullptr;

LStr255 TMipMappedTiledImage::LevelListName(const LStr255& baseName) {
  LStr255 name(baseName);
  name += LStr255(kSurfaceNameStrings, kLevelListSuffixItem);
  return name;
}

TMipMappedTiledImage::TMipMappedTiledImage(const LFile& file, bool isFolder, bool loadAll, const LStr255* groupName) {
  LStr255 baseName;
  if (groupName != nullptr) {
    fName = *groupName;
    fSubName = DisplayName(file);
    baseName = *groupName;
  } else {
    fName = DisplayName(file);
    baseName = fName;
  }
  if (!isFolder) {
    if (IsImageFile(file)) fLevels.push_back(std::make_unique<TSegmentedImage>(file, LStr255(), loadAll));
  } else {
    ReadLevels(file, baseName, loadAll);
  }
  // The sort is stable, so levels with equal limits keep the order in which the list named them.
  std::stable_sort(fLevels.begin(), fLevels.end(),
                   [](auto const& a, auto const& b) { return a->GetScaleLimit() < b->GetScaleLimit(); });
}

TMipMappedTiledImage::~TMipMappedTiledImage() = default;

void TMipMappedTiledImage::ReadLevels(const LFile& folder, const LStr255& baseName, bool loadAll) {
  LFile listFile(folder);
  listFile.AppendRelativePath(Utf8(LevelListName(baseName)));
  if (!listFile.FileOrFolderExists() || listFile.RepresentsFolder()) return;
  std::unique_ptr<TValueList> list;
  try {
    // The unique_ptr owns the list from here, so each return below frees it.
    list.reset(TValueList::File2ValueList(listFile, true));
  } catch (const LException& e) {
    // A damaged level list leaves the image without levels, like a missing one.
    const std::string path = listFile.GetPathPtr() ? *listFile.GetPathPtr() : std::string();
    std::fprintf(stderr, "Surface map %s: the level list cannot be read (error %d); the map is not used\n",
                 path.c_str(), int(e.GetErrorCode()));
    return;
  }
  if (!list) return;
  for (long k = 0; k < kMostLevels; ++k) {
    LStr255 key(baseName);
    key.Append(k);
    LStr255 descriptor;
    // The first absent key ends the reading: with N0, N1 and N3 in the list, N3 is not reached.
    if (!list->Get(key, descriptor)) break;
    LFile item(folder);
    item.AppendRelativePath(Utf8(key));
    auto level = std::make_unique<TSegmentedImage>(item, descriptor, loadAll);
    if (!level->IsUsable()) {
      // A level of no tiles would divide every tile lookup by zero: the whole map is
      // refused rather than drawn from a wrong subset of its levels.
      const std::string path = listFile.GetPathPtr() ? *listFile.GetPathPtr() : std::string();
      std::fprintf(stderr, "Surface map %s: level %ld has %d columns and %d rows; the map is not used\n",
                   path.c_str(), k, int(level->GetColumns()), int(level->GetRows()));
      // This also drops the usable levels read in earlier passes, so the image ends up with none.
      fLevels.clear();
      return;
    }
    fLevels.push_back(std::move(level));
  }
}

LStr255 TMipMappedTiledImage::GetKey() const {
  if (fSubName.Length() == 0) return fName;
  LStr255 key(fName);
  key += '/';
  key += fSubName;
  return key;
}

TSegmentedImage* TMipMappedTiledImage::GetSegmentedImage(float scale, bool singleTileOnly) const {
  const long count = static_cast<long>(fLevels.size());
  if (count == 0) return nullptr;
  long position = 0;  // 1-based
  if (TPlanetServices::Get().OpenGLAvailableOnMachine() && !singleTileOnly) {
    // One past the end stands for "no limit is above the scale", and the clamp below turns it into
    // the last level. With limits 100, 400 and 1600, scale 400 gives position 3, since the limit
    // must be strictly above it; scale 5000 gives 4, clamped to 3.
    position = count + 1;
    for (long i = 0; i < count; ++i)
      if (fLevels[i]->GetScaleLimit() > scale) {
        position = i + 1;
        break;
      }
  } else {
    position = count;
    for (long i = 0; i < count; ++i) {
      TSegmentedImage* level = fLevels[i].get();
      // The tile test comes before the scale test, so the walk ends at the first tiled level even
      // if its limit would fit. With two single-tile levels followed by a tiled one, i is 2 here,
      // and position 2 names the second level. A tiled first level has nothing before it to fall
      // back on.
      if (!level->IsSingleTile()) {
        if (i == 0) return nullptr;
        position = i;  // the level before it
        break;
      }
      if (level->GetScaleLimit() > scale) {
        position = i + 1;
        break;
      }
    }
  }
  position = std::clamp(position, 1L, count);
  const long allowed = sHighestAllowedLevel != nullptr ? sHighestAllowedLevel() : 8;
  // The lower bound of 1 means that an allowed value of 0 or less still leaves the first level.
  // The cap can only lower the position: with 5 levels and 3 allowed, 4 becomes 3. A single-tile
  // choice therefore stays single-tile, as the levels before it have passed that test.
  const long highest = std::clamp(allowed, 1L, count);
  if (position > highest) position = highest;
  return fLevels[position - 1].get();
}

TSegmentedImage* TMipMappedTiledImage::GetLikeSegmentedImage(const TSegmentedImage* level) const {
  if (level == nullptr) return nullptr;
  // Grid and scale values must be equal without tolerance, so a companion map has to give the very
  // same numbers for its level to be found.
  for (auto const& mine : fLevels)
    if (mine->GetColumns() == level->GetColumns() && mine->GetRows() == level->GetRows() &&
        mine->GetFirstScale() == level->GetFirstScale() && mine->GetScaleLimit() == level->GetScaleLimit())
      return mine.get();
  return nullptr;
}

OSErr TMipMappedTiledImage::GetFile(LFile& out) const {
  // Only single-tile levels are asked for, so that tile (1, 1) is the whole picture and one file
  // can stand for the image.
  TSegmentedImage* level = GetSegmentedImage(kFileScale, true);
  if (level == nullptr) return fnfErr;
  return level->MakeFile(1, 1, out);
}
