/*
 * Turns custom catalogue files into registered layer handlers and serves what belongs to a
 * catalogue as a whole: its data interface, images folder, picture caches, predefined icons and
 * entries in the find panel. ReadCustomCatalogueFile checks the header against the file's length,
 * then constructs the handler, which builds the data interface, and registers it last. Layers made
 * by the handler borrow its data interface, so the handler has to outlive them. Folder look-ups
 * and picture caches are made on demand and their outcome is kept in the handler.
 */
#include "layers/deep_sky/custom/TCustomLH.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "document/UOptions.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/TFolderModel.h"
#include "layers/CustomHeader.h"
#include "layers/TChunkedDI.h"
#include "layers/TLHList.h"
#include "layers/TLayerServices.h"
#include "layers/deep_sky/custom/TCustomDI.h"
#include "layers/deep_sky/custom/TCustomLayer.h"
#include "layers/deep_sky/custom/TCustomObject.h"
#include "layers/deep_sky/custom/TCustomOptions.h"
#include "layers/deep_sky/custom/TObjectPictureCache.h"
#include "render/TOpenGLTexture.h"
#include "render/TOstrelGDI.h"
#include "platform/LException.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/geometry/FRect.h"
#include "selection/TDatabaseMenuItem.h"

TCustomLH* TCustomLH::sNGCLayerHandler = nullptr;
std::unique_ptr<TObjectPictureCache> (*TObjectPictureCache::sMake)(TCustomLH*, UInt8) = nullptr;

TObjectPictureCache::~TObjectPictureCache() = default;
SInt32* TCustomLH::sSearchableKindCounter = nullptr;

namespace {

// Prints the reason before throwing, as the exception carries only the error code. It does not
// return, so the checks that call it need no return of their own.
[[noreturn]] void Refuse(std::string const& why) {
  std::fprintf(stderr, "Catalogue file refused: %s\n", why.c_str());
  Throw_(TChunkedDI::kDamagedFileErr);
}

}  // namespace

TCustomLH::TCustomLH(LStream* stream, CustomHeader* header, LFile const* file)
    : TLayerHandler(header->fLayerID, 0), fImagesFolder(std::make_unique<LFile>()) {
  fDrawingOrder = header->fDrawingOrder;
  header->GetName(fName);
  // The data interface first: a file it refuses takes no menu commands.
  fData = std::make_unique<TCustomDI>(this, stream, header, file);
  TakeCustomMenuCommands();
  const LStr255 ngc(kCustomStrings, kNGCNameItem);
  // The name only has to contain the string. If several catalogues do, the one constructed last
  // holds the pointer.
  if (ngc.Length() > 0 && fName.Find(ngc) != 0) sNGCLayerHandler = this;
  fScrapOptions = new TCustomOptions(fHandlerID, fData->GetOptionGroup());
  fDefaultOptions = new TCustomOptions(fHandlerID, fData->GetOptionGroup());
}

TCustomLH::~TCustomLH() {
  // Another handler may have taken the pointer over, so only its present holder clears it.
  if (sNGCLayerHandler == this) sNGCLayerHandler = nullptr;
}

bool TCustomLH::HasImagesFolder(bool create) {
  // After a failed look, a call without create gets the kept "no" even if the folder has appeared
  // since; a call with create looks again.
  if (fImagesFolderLookedFor && (!create || fImagesFolderExists)) return fImagesFolderExists;
  LStr255 name;
  GetImageFolderName(name);
  LFile folder;
  // An empty folder name counts as no folder and is not looked up.
  fImagesFolderExists = name.Length() > 0 && UOptions::GetNamedFolder(TFolderModel::kDataLocation, name, create, folder);
  fImagesFolderLookedFor = true;
  *fImagesFolder = fImagesFolderExists ? folder : LFile();
  return fImagesFolderExists;
}

// The object comes from data; the key and the last flag are not used. The caller's file is set
// only on success and keeps its value on each failing path.
SInt32 TCustomLH::BuildLFileFromKey(UInt32, LFile& file, UInt8 create, void* data, UInt8) {
  constexpr SInt32 kNotFound = -43;
  auto const* object = static_cast<TCustomObject const*>(data);
  if (object == nullptr || !HasImagesFolder(create != 0)) return kNotFound;
  // This shared folder has to be set before the kCustomLocation look-up below, so that the
  // sub-folder is sought within this catalogue's images folder.
  UOptions::sCustomFolder = *fImagesFolder;
  const SInt32 number = object->GetCatalogNumber();
  // Integer division picks the sub-folder: 7331 gives 7000, 224 gives 0, and an object without a
  // number also goes to 0.
  const long thousands = number == TCustomObject::kNoNumber ? 0 : long(number / 1000) * 1000;
  LFile folder;
  if (!UOptions::GetNamedFolder(TFolderModel::kCustomLocation, LStr255(thousands), create, folder)) return kNotFound;
  LStr255 name;
  object->GetNameFromCatalogNumber(name, fData.get(), nullptr, true);
  const std::string text = ToStdString(name);
  // A designation is a plain name of the folder, never a way out of it.
  if (text.empty() || text == "." || text == ".." || text.find('/') != std::string::npos) return kNotFound;
  std::string path;
  folder.GetFileSystemPath(path);
  LFile picture(path + "/" + text), resolved;
  // The path so far has no extension; the detection finds the actual file and puts it in resolved.
  if (TTexture::DetectFileType(picture, &resolved, nullptr) == TTexture::kTextureFileNone) return kNotFound;
  std::string found;
  std::error_code error;
  // The error_code form reports a failure as false instead of throwing, so an unreadable path ends
  // as "not found".
  if (!resolved.GetFileSystemPath(found) || !std::filesystem::is_regular_file(found, error)) return kNotFound;
  file.SetPath(found);
  return 0;
}

TObjectPictureCache* TCustomLH::GetPictureCache(UInt8 flag) {
  // The flag is set only once a maker is installed, so asking too early does not rule out the
  // caches for good. It is set before the maker runs, so a request made from within the maker does
  // not start a second pair.
  if (!fPictureCachesMade && TObjectPictureCache::sMake != nullptr) {
    fPictureCachesMade = true;
    fPictureCaches[0] = TObjectPictureCache::sMake(this, 0);
    fPictureCaches[1] = TObjectPictureCache::sMake(this, 1);
  }
  return fPictureCaches[flag != 0 ? 1 : 0].get();
}

void TCustomLH::LoadPredefinedOpenGLTextures() {
  // Without a drawer the loaded flag stays false, so a later call can still load the icons.
  if (gGDI.GetOpenGLDrawer() == nullptr) return;
  // Set before the folder is looked up, so a missing folder also counts as loaded and leaves the
  // icons at texture 0.
  fPredefinedLoaded = true;
  LFile folder;
  if (!UOptions::GetNamedFolder(TFolderModel::kDataLocation, kCustomStrings, kIconFolderItem, false, folder)) return;
  std::string path;
  folder.GetFileSystemPath(path);
  const std::string extension = ToStdString(LStr255(kCustomStrings, kIconExtensionItem));
  for (int i = 0; i < kPredefinedIcons; ++i) {
    try {
      const std::string name = path + "/" + std::to_string(i) + extension;
      std::error_code error;
      if (!std::filesystem::is_regular_file(name, error)) continue;
      TOpenGLTexture texture;
      texture.SetLoadMipmaps(false);
      LFile file(name);
      if (!texture.Load(file, false) || texture.GetTextureID() == 0) continue;
      FRect rect;
      texture.GetRect(rect);
      // The size is read before this line, while the texture still holds its image. Detach then
      // passes the GL name to the kept icon, so that it outlives the local texture.
      fPredefined[std::size_t(i)] = PredefinedIcon{texture.Detach(), rect.bottom - rect.top, rect.right - rect.left};
    } catch (...) {
      // This icon stays as it was; the next is tried.
    }
  }
}

TLayer* TCustomLH::CreateNewLayer(TSituation* situation) { return new TCustomLayer(situation, this, fData.get()); }

void TCustomLH::AddSearchableDatabases(std::vector<TDatabaseMenuItem*>& databases) {
  TLayerHandler::AddSearchableDatabases(databases);
  if (sSearchableKindCounter == nullptr) return;
  // With the counter at 5 this catalogue becomes 5 and the next one 6. Each call takes a fresh
  // number, and TCustomLayer::SearchesKind compares queries with the latest.
  fSearchableKind = (*sSearchableKindCounter)++;
  LStr255 name;
  GetLayerNameForDisplay(name);
  databases.push_back(new TDatabaseMenuItem(name, fSearchableKind, fData->GetOptionGroup(), this));
}

void TCustomLH::AddAvailableTypes() {
  TLayerHandler::AddAvailableTypes();
  if (sTurnKindOn == nullptr) return;
  for (long k = 0; k < TCustomDI::kTypes; ++k) {
    const ObjectType code = fData->GetTypeCode(k);
    // Type slots holding the wildcard code name no kind of their own and are left out.
    if (code != kAnyObjectType) sTurnKindOn(code);
  }
}

// Failure takes two forms: a damaged or foreign file throws through Refuse, while a sound file
// that is not wanted returns false. In both cases the stream stays the caller's.
bool TCustomLH::ReadCustomCatalogueFile(TLHList& registry, LFileStream* stream, LWindow*) {
  if (stream == nullptr) return false;
  const SInt64 length = stream->GetLength();
  if (length < CustomHeader::kLength)
    Refuse("the file of " + std::to_string(length) + " bytes is shorter than its header");
  // The header is read from byte 0, wherever earlier reading left the marker.
  stream->SetMarker(0, streamFrom_Start);
  CustomHeader header(stream);
  if (header.fFileType != CustomHeader::kFileType) Refuse("not a custom catalogue");
  if (!header.AuxBlockFits(length))
    Refuse("the auxiliary block (" + std::to_string(header.fAuxSize) + " bytes at " +
           std::to_string(header.fAuxOffset) + ") does not lie within the file of " + std::to_string(length) + " bytes");
  // Editions without custom databases load only the files marked to be loaded always.
  if (!TLayerServices::Get().AllowCustomDatabases() && header.fFlag == 0) {
    std::fprintf(stderr, "Custom catalogue not loaded: this edition loads no custom databases\n");
    return false;
  }
  // A second copy of a catalogue (or another file under its identifier) is passed over
  // quietly, as every start would otherwise stop on it.
  if (registry.FindLayerHandler(header.fLayerID) != nullptr) {
    std::fprintf(stderr, "Custom catalogue not loaded: layer identifier %ld is another layer's\n",
                 static_cast<long>(header.fLayerID));
    return false;
  }
  // The stream is passed twice, as the data to read and as the file that lends a default name. If
  // the constructor throws, the registry has not been touched.
  auto* handler = new TCustomLH(stream, &header, stream);
  registry.AddLayerHandler(handler);
  return true;
}
