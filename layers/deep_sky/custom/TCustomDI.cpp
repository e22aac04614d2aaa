/*
 * Holds what a custom deep-sky catalogue says about itself and its object types, and supplies
 * texts and selections for its records. The constructor copies the header's names, codes, colours
 * and limits into members, sets up the auxiliary text data and then looks in the data folder for
 * type pictures and outlines, both of which are optional. After that the getters answer from the
 * members by index, with an empty or neutral value for an index out of range. Record texts take
 * another path: the object gives an offset, and the auxiliary data gives the text at it.
 */
#include "layers/deep_sky/custom/TCustomDI.h"

#include <cstdio>
#include "layers/deep_sky/custom/TObjectOutline.h"
#include "foundation/valuelists/TValueList.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/files/LFile.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/CustomHeader.h"
#include "layers/deep_sky/custom/TCustomObject.h"
#include "layers/deep_sky/custom/TCustomSelection.h"
#include "layers/deep_sky/custom/TObjectOutline.h"
#include "layers/stars/TAuxillaryData.h"
#include "platform/Folders.h"
#include "platform/TextUtils.h"
#include "projection/TChunkerBase.h"
#include "render/TOpenGLTexture.h"

namespace {

// The data folder: the program's folder model's, else the platform's lookup.
LFile DataFolder() {
  LFile folder;
  if (TFolderModel::Get().GetLocationFolder(TFolderModel::kDataLocation, folder) && !folder.IsPathEmpty())
    return folder;
  const std::string path = GetDataFolderPath();
  // An empty result means that neither source knows the folder; both loaders below test for it and
  // then load nothing.
  return path.empty() ? LFile() : LFile(path);
}

}  // namespace

// The header is read without a test and must not be null, whereas the file may be: it serves only
// to name a catalogue whose header has no description.
TCustomDI::TCustomDI(TCustomLH* handler, LStream* stream, CustomHeader* header, LFile const* file, bool allowMapping)
    : TMetaChunkedDI(stream, header, allowMapping), fHandler(handler) {
  fHandlerID = header->fLayerID;
  fDrawingOrder = header->fDrawingOrder;
  fOptionGroup = static_cast<SInt32>(header->fOptionGroup);
  fDefaultMagnitude = header->fMagnitudeLimit;
  // A size below the minimum is replaced by the default, not raised to the minimum.
  fDefaultSize = header->fDefaultSize < kSmallestDefaultSize ? kDefaultDefaultSize : header->fDefaultSize;
  fLargestSize = header->fLargestSize;

  header->GetDescription(fDatabaseName);
  if (fDatabaseName.Length() == 0) {
    fDatabaseName.Assign(kUnnamedCatalogueStrings, kUnnamedCatalogueItem);
    LStr255 name;
    if (file != nullptr) file->GetFileName(name, true);
    // Positions in these strings count from 1, and 0 means not found. The star is a placeholder:
    // "Data *" with the name "Stars" would become "Data Stars". Without a file the name is empty
    // and the star just disappears.
    if (const UInt8 at = fDatabaseName.Find('*'); at != 0) fDatabaseName.Replace(at, 1, name.ConstTextPtr(), name.Length());
  }

  const LStr255 webAddressName(kCustomStrings, kWebAddressFieldItem);
  for (int k = 0; k < kCatalogues; ++k) {
    header->GetFieldPrefix(k, fPrefixes[static_cast<std::size_t>(k)]);
    LStr255& field = fFieldNames[static_cast<std::size_t>(k)];
    header->GetFieldLabel(k, field);
    if (field.Length() == 0) continue;
    // Ends up as the highest index with a label, not as a count: with fields 0, 1 and 4 named it
    // is 4. Unnamed fields in between are passed over but keep their index.
    fLastNamedField = k;
    if (webAddressName.Length() > 0 && field == webAddressName) fWebAddressField = k;
  }

  for (int k = 0; k < kTypes; ++k) {
    const auto at = static_cast<std::size_t>(k);
    header->GetTypeName(k, fTypeNames[at]);
    // A recognised type name is turned into its code and then written back in the form belonging
    // to that code. An unrecognised one gets kAnyObjectType and keeps the header's own text.
    fTypeCodes[at] = TSelection::String2ObjectType(fTypeNames[at]);
    if (fTypeCodes[at] != kAnyObjectType) TSelection::ObjectType2String(fTypeCodes[at], fTypeNames[at]);
    fTypeColours[at] = header->fTypeColours[k];
  }

  fAuxillaryData = std::make_unique<TAuxillaryData>(header->fAuxSize, header->fAuxOffset, stream, kAuxillaryVersion);
  LStr255 layerName;
  header->GetName(layerName);
  LoadTypeTextures(layerName);
  LoadOutlines(layerName);
}

// Outlines are dropped first, so every early return leaves none. Once this method is done, a
// non-null fOutlines means at least one outline was read.
void TCustomDI::LoadOutlines(LStr255 const& layerName) {
  fOutlines.reset();
  const LFile data = DataFolder();
  const LStr255 suffix(kFileSuffixStrings, kOutlineFileItem);
  // A name is a file inside the data folder, never a path out of it.
  if (data.IsPathEmpty() || suffix.Length() == 0 || layerName.Length() == 0 || layerName.Find('/') != 0 ||
      layerName[1] == '.')
    return;
  std::string folderPath;
  data.GetFileSystemPath(folderPath);
  LStr255 name(layerName);
  name.Append(suffix);
  // The strings are in Mac Roman while the path is built in UTF-8, hence the conversion; without
  // it a name with an accented letter would not match its file.
  LFile file(folderPath + "/" + MacRomanToUTF8(name.ConstTextPtr(), name.Length()));
  // Having no outline file is an ordinary case and is passed over silently; the failures after
  // this point are reported.
  if (!file.FileOrFolderExists()) return;
  std::unique_ptr<TValueList> list;
  // The exception must not leave this method, because it is called from the constructor and would
  // take the whole catalogue down with an optional file.
  try {
    // Sorted: every point is looked up by name, thousands of them (equal names keep their
    // order, so a lookup finds the same entry as in the file's order).
    list.reset(TValueList::File2ValueList(file, true));
  } catch (...) {
    std::fprintf(stderr, "Deep-sky outlines not read: %s is damaged\n", MacRomanToUTF8(name.ConstTextPtr(), name.Length()).c_str());
    return;
  }
  if (list == nullptr) {
    std::fprintf(stderr, "Deep-sky outlines not read: %s cannot be opened\n", MacRomanToUTF8(name.ConstTextPtr(), name.Length()).c_str());
    return;
  }
  fOutlines = std::make_unique<TObjectOutlinesCache>();
  fOutlines->ReadFromValueList(list.get());
  if (fOutlines->CountOutlines() == 0) {
    std::fprintf(stderr, "Deep-sky outlines not read: %s holds no outline of three points or more\n",
                 MacRomanToUTF8(name.ConstTextPtr(), name.Length()).c_str());
    fOutlines.reset();
  }
}

// The texts are released with std::free, so whoever fills a description obtained from
// GetTypeDescription has to allocate its text with malloc or a relative of it.
TCustomDI::~TCustomDI() {
  for (TypeDescription& description : fTypeDescriptions) {
    std::free(description.fText);
    description.fText = nullptr;
    description.fLength = -1;
  }
}

// The type pictures lie in the folder named after the catalogue inside the data folder, each
// named with the marker and the type's number before its extension ("Type 7.png"). Only
// the file is noted; the layer loads the picture when it first draws it.
void TCustomDI::LoadTypeTextures(LStr255 const& layerName) {
  const LFile data = DataFolder();
  // A name is a folder inside the data folder, never a path out of it.
  if (data.IsPathEmpty() || layerName.Length() == 0 || layerName.Find('/') != 0 || layerName[1] == '.') return;
  std::string folderPath;
  data.GetFileSystemPath(folderPath);
  const LFile folder(folderPath + "/" + MacRomanToUTF8(layerName.ConstTextPtr(), layerName.Length()));
  std::vector<LFile> children;
  if (!folder.RepresentsFolder() || !folder.GetChildren(children)) return;
  const LStr255 marker(kCustomStrings, kTypeTextureMarkerItem);
  if (marker.Length() == 0) return;
  for (LFile& child : children) {
    if (child.RepresentsFolder()) continue;
    LStr255 name;
    if (!child.GetFileName(name, false)) continue;
    // Searching from the end finds the last marker and the last dot. For "Type 7.png" and a marker
    // "Type " of five characters, the marker is at 1, the dot at 7 and the number starts at 1 + 5
    // = 6.
    const UInt8 found = name.ReverseFind(marker);
    const UInt8 dot = name.ReverseFind('.');
    if (found == 0 || dot == 0) continue;
    const UInt8 first = static_cast<UInt8>(found + marker.Length());
    // Nothing stands between marker and dot, as in "Type .png", or the marker comes after the dot.
    if (first >= dot) continue;
    long number = 0;
    bool digits = true;
    for (UInt8 k = first; k < dot; ++k) {
      const unsigned char c = name[k];
      // Testing the number before each further digit keeps it small however long the digit string
      // is, so the multiplication cannot overflow. The exact range is tested after the loop.
      if (c < '0' || c > '9' || number > kTypes) {
        digits = false;
        break;
      }
      number = number * 10 + (c - '0');
    }
    if (!digits || number < 0 || number >= kTypes) continue;
    auto texture = std::make_unique<TOpenGLTexture>();
    texture->SetImageFile(child);
    // If two files give the same number, such as "7" and "07", the later one in the folder's
    // listing replaces the earlier.
    fTypeTextures[static_cast<std::size_t>(number)] = std::move(texture);
  }
}

void TCustomDI::CacheData() { fAuxillaryData->LoadAuxillaryData(); }
void TCustomDI::UnCacheData() {}

// The caller receives a new selection, or null for a null record.
TSelection* TCustomDI::CreateSelection(void const* record) {
  if (record == nullptr) return nullptr;
  return new TCustomSelection(this, TCustomObject(record), fHandlerID, fDrawingOrder);
}

// The text is emptied first, so it does not keep an old value when there is no locator.
bool TCustomDI::GetObjectText(TCustomObject const& object, LStr255& text) {
  text = "";
  const SInt32 offset = object.GetTextOffset();
  // A locator is a byte index into the block; -999 (or any other negative) is none.
  if (offset < 0) return false;
  return fAuxillaryData->GetAuxillaryRecordFromIndex(offset, text) == noErr;
}

// The first field runs up to the first tab: in "M31", a tab and "Andromeda" the tab is at 4 and
// three characters are taken. Without a tab the whole text is the field. A tab in first place
// gives an empty field and false.
bool TCustomDI::GetObjectFirstField(TCustomObject const& object, LStr255& field) {
  field = "";
  LStr255 text;
  if (!GetObjectText(object, text) || text.Length() == 0) return false;
  const UInt8 tab = text.Find('\t');
  field.Assign(text, 1, tab == 0 ? text.Length() : static_cast<UInt8>(tab - 1));
  return field.Length() > 0;
}

void TCustomDI::GetCataloguePrefix(long index, LStr255& out) const {
  out = "";
  if (index >= 0 && index < kCatalogues) out = fPrefixes[static_cast<std::size_t>(index)];
}

void TCustomDI::GetFieldName(long index, LStr255& out) const {
  out = "";
  if (index >= 0 && index < kFields) out = fFieldNames[static_cast<std::size_t>(index)];
}

void TCustomDI::GetTypeName(long index, LStr255& out) const {
  out = "";
  if (index >= 0 && index < kTypes) out = fTypeNames[static_cast<std::size_t>(index)];
}

// An index out of range gives the same code as an unrecognised type name, so a caller cannot tell
// the two apart from the result.
ObjectType TCustomDI::GetTypeCode(long index) const {
  return index >= 0 && index < kTypes ? fTypeCodes[static_cast<std::size_t>(index)] : kAnyObjectType;
}

RGBColor TCustomDI::GetTypeColour(long index) const {
  return index >= 0 && index < kTypes ? fTypeColours[static_cast<std::size_t>(index)] : RGBColor{0, 0, 0};
}

// Null also means that no picture was found for the type. The texture remains owned by this
// object.
TOpenGLTexture* TCustomDI::GetTypeTexture(long index) const {
  return index >= 0 && index < kTypes ? fTypeTextures[static_cast<std::size_t>(index)].get() : nullptr;
}

// Points into this object's own array so that the caller can fill in the description; it is valid
// only as long as the object.
TCustomDI::TypeDescription* TCustomDI::GetTypeDescription(long index) {
  return index >= 0 && index < kTypes ? &fTypeDescriptions[static_cast<std::size_t>(index)] : nullptr;
}
