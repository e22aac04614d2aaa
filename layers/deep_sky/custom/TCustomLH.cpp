#include "layers/deep_sky/custom/TCustomLH.h"

#include <cstdio>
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
#include "layers/deep_sky/custom/TCustomOptions.h"
#include "platform/LException.h"
#include "selection/TDatabaseMenuItem.h"

TCustomLH* TCustomLH::sNGCLayerHandler = nullptr;
SInt32* TCustomLH::sSearchableKindCounter = nullptr;

namespace {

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
  if (ngc.Length() > 0 && fName.Find(ngc) != 0) sNGCLayerHandler = this;
  fScrapOptions = new TCustomOptions(fHandlerID, fData->GetOptionGroup());
  fDefaultOptions = new TCustomOptions(fHandlerID, fData->GetOptionGroup());
}

TCustomLH::~TCustomLH() {
  if (sNGCLayerHandler == this) sNGCLayerHandler = nullptr;
}

bool TCustomLH::HasImagesFolder(bool create) {
  if (fImagesFolderLookedFor && (!create || fImagesFolderExists)) return fImagesFolderExists;
  LStr255 name;
  GetImageFolderName(name);
  LFile folder;
  fImagesFolderExists = name.Length() > 0 && UOptions::GetNamedFolder(TFolderModel::kDataLocation, name, create, folder);
  fImagesFolderLookedFor = true;
  *fImagesFolder = fImagesFolderExists ? folder : LFile();
  return fImagesFolderExists;
}

TLayer* TCustomLH::CreateNewLayer(TSituation* situation) { return new TCustomLayer(situation, this, fData.get()); }

void TCustomLH::AddSearchableDatabases(std::vector<TDatabaseMenuItem*>& databases) {
  TLayerHandler::AddSearchableDatabases(databases);
  if (sSearchableKindCounter == nullptr) return;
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
    if (code != kAnyObjectType) sTurnKindOn(code);
  }
}

bool TCustomLH::ReadCustomCatalogueFile(TLHList& registry, LFileStream* stream, LWindow*) {
  if (stream == nullptr) return false;
  const SInt64 length = stream->GetLength();
  if (length < CustomHeader::kLength)
    Refuse("the file of " + std::to_string(length) + " bytes is shorter than its header");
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
  if (registry.FindLayerHandler(header.fLayerID) != nullptr)
    Refuse("layer identifier " + std::to_string(header.fLayerID) + " is another layer's");
  auto* handler = new TCustomLH(stream, &header, stream);
  registry.AddLayerHandler(handler);
  return true;
}
