/*
 * Keeps the star catalogues the program has read and answers for them as a group.
 * ReadStarCatalogueFile finds or registers the handler, turns away a file it already holds, and
 * wraps the stream in a data interface that AddDataInterface takes over. That list then feeds the
 * star layers, the name searches and the clearing of local chunk files. The extrasolar planet data
 * looks its stars up through FindStarByName, so it depends on the same list.
 */
#include "layers/stars/TStarLH.h"

#include "foundation/files/LFileStream.h"
#include "foundation/strings/LString.h"
#include "layers/TChunkedDI.h"
#include "layers/TLHList.h"
#include "layers/TMetaChunkedDI.h"
#include "layers/stars/THTHeader.h"
#include "layers/stars/TFileChunkedDI.h"
#include "layers/stars/THTStarsDI.h"
#include "layers/stars/TStellarDIMixIn.h"
#include "layers/stars/TStarLayer.h"
#include "layers/stars/TStarOptions.h"
#include "selection/TDatabaseMenuItem.h"
#include "selection/TSearchQuery.h"

// The lambda keeps this handler's address, so the planet data may look names up only while the
// handler lives there.
TStarLH::TStarLH()
    : TLayerHandler(kStarHandlerID, kStarDrawingOrder),
      fExtraSolarPlanets([this](const LStr255& name) { return FindStarByName(name); }) {
  fName = LStr255(kHandlerNameStrings, kHandlerNameItem);
  fScrapOptions = new TStarOptions();
  fDefaultOptions = new TStarOptions();
}

// Defined here because deleting the interfaces needs the full TChunkedDI type, which the header
// only declares.
TStarLH::~TStarLH() = default;

void TStarLH::AddDataInterface(TChunkedDI* dataInterface) {
  if (dataInterface == nullptr) return;
  fDataInterfaces.emplace_back(dataInterface);
}

bool TStarLH::IsFileAlreadyLoaded(LStream* stream) const {
  for (auto const& di : fDataInterfaces) {
    // Only an interface that is a TMetaChunkedDI can recognise its file; others never count as a
    // match.
    auto* meta = dynamic_cast<TMetaChunkedDI*>(di.get());
    if (meta != nullptr && meta->IsSameFile(stream)) return true;
  }
  return false;
}

// The pointers are borrowed: the handler still owns the interfaces.
std::vector<TChunkedDI*> TStarLH::GetDataInterfaces() const {
  std::vector<TChunkedDI*> out;
  out.reserve(fDataInterfaces.size());
  for (auto const& di : fDataInterfaces) out.push_back(di.get());
  return out;
}

TSelection* TStarLH::FindStarByName(const LStr255& name) {
  TSearchQuery query(name, kSearchEquals, kSearchStarDatabase);
  query.fMaxResults = 1;
  std::vector<TSelection*> found;
  for (auto const& di : fDataInterfaces) {
    auto* stellar = dynamic_cast<TStellarDIMixIn*>(di.get());
    if (stellar == nullptr) continue;
    stellar->SearchFor(nullptr, query, &found, nullptr);
    // Designations are tried per interface, so one in an earlier catalogue is taken before a
    // proper name in a later one.
    if (found.empty()) stellar->SearchForCatalogue(nullptr, query, &found, nullptr);
    if (!found.empty()) break;
  }
  TSelection* first = found.empty() ? nullptr : found.front();
  // The caller receives one selection, so surplus ones are freed here.
  for (std::size_t i = 1; i < found.size(); ++i) delete found[i];
  return first;
}

void TStarLH::DeletePurgeableLocalFiles() {
  for (auto const& di : fDataInterfaces)
    if (auto* chunked = dynamic_cast<TFileChunkedDI*>(di.get())) chunked->DeletePurgeableLocalFiles();
}

TLayer* TStarLH::CreateNewLayer(TSituation* situation) { return new TStarLayer(situation, this); }

// The stars as a database of the find panel (1008, listed under the stars; string list 10004
// item 4 names it).
void TStarLH::AddSearchableDatabases(std::vector<TDatabaseMenuItem*>& databases) {
  TLayerHandler::AddSearchableDatabases(databases);
  databases.push_back(new TDatabaseMenuItem(LStr255(10004, 4), kSearchStarDatabase, kDatabaseGroupStars, this));
}

// The kinds of star the catalogues hold: single, multiple, close multiple, variable,
// variable multiple, and a star with planets.
void TStarLH::AddAvailableTypes() {
  TLayerHandler::AddAvailableTypes();
  if (sTurnKindOn == nullptr) return;
  for (OSType kind : {'Sxxx', 'SMxx', 'SM2x', 'SxxV', 'SMxV', 'SxEV'}) sTurnKindOn(kind);
}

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
  // The header is read from byte 0, wherever earlier reading left the marker.
  stream->SetMarker(0, streamFrom_Start);
  THTHeader header(stream);
  handler->AddDataInterface(new THTStarsDI(stream, &header));
  return true;
}
