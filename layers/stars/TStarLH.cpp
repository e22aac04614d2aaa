#include "layers/stars/TStarLH.h"

#include "foundation/files/LFileStream.h"
#include "foundation/strings/LString.h"
#include "layers/TChunkedDI.h"
#include "layers/TLHList.h"
#include "layers/TMetaChunkedDI.h"
#include "layers/stars/THTHeader.h"
#include "layers/stars/THTStarsDI.h"
#include "layers/stars/TStarLayer.h"
#include "layers/stars/TStarOptions.h"
#include "selection/TDatabaseMenuItem.h"
#include "selection/TSearchQuery.h"

TStarLH::TStarLH() : TLayerHandler(kStarHandlerID, kStarDrawingOrder) {
  fName = LStr255(kHandlerNameStrings, kHandlerNameItem);
  fScrapOptions = new TStarOptions();
  fDefaultOptions = new TStarOptions();
}

TStarLH::~TStarLH() = default;

void TStarLH::AddDataInterface(TChunkedDI* dataInterface) {
  if (dataInterface == nullptr) return;
  fDataInterfaces.emplace_back(dataInterface);
}

bool TStarLH::IsFileAlreadyLoaded(LStream* stream) const {
  for (auto const& di : fDataInterfaces) {
    auto* meta = dynamic_cast<TMetaChunkedDI*>(di.get());
    if (meta != nullptr && meta->IsSameFile(stream)) return true;
  }
  return false;
}

std::vector<TChunkedDI*> TStarLH::GetDataInterfaces() const {
  std::vector<TChunkedDI*> out;
  out.reserve(fDataInterfaces.size());
  for (auto const& di : fDataInterfaces) out.push_back(di.get());
  return out;
}

TLayer* TStarLH::CreateNewLayer(TSituation* situation) { return new TStarLayer(situation, this); }

// The stars as a database of the find panel (1008, listed under the stars; string list 10004
// item 4 names it).
void TStarLH::AddSearchableDatabases(std::vector<TDatabaseMenuItem*>& databases) {
  TLayerHandler::AddSearchableDatabases(databases);
  databases.push_back(new TDatabaseMenuItem(LStr255(10004, 4), kSearchStarDatabase, kDatabaseGroupStars, this));
}

void TStarLH::AddAvailableTypes() { TLayerHandler::AddAvailableTypes(); }

TStarLH* TStarLH::FindOrMake(TLHList& registry) {
  if (auto* handler = dynamic_cast<TStarLH*>(registry.FindLayerHandler(kStarHandlerID))) return handler;
  auto* handler = new TStarLH();
  registry.AddLayerHandler(handler);
  return handler;
}

bool TStarLH::ReadStarCatalogueFile(TLHList& registry, LFileStream* stream, LWindow*) {
  if (stream == nullptr) return false;
  TStarLH* handler = FindOrMake(registry);
  if (handler->IsFileAlreadyLoaded(stream)) return false;
  stream->SetMarker(0, streamFrom_Start);
  THTHeader header(stream);
  handler->AddDataInterface(new THTStarsDI(stream, &header));
  return true;
}
