#pragma once
// The layer handler of the star catalogues: it owns every stellar data interface of the
// program (one per catalogue file, in the order they were found) and gives every situation
// one star layer over them. The registry makes it when it meets the first star catalogue
// file (ReadStarCatalogueFile, the data-file reader of type 10).

#include <memory>
#include <vector>

#include "layers/TLayerHandler.h"
#include "layers/stars/TExtraSolarPlanetsData.h"

class LFileStream;
class LStream;
class LWindow;
class TChunkedDI;
class TLHList;

class TStarLH : public TLayerHandler {
 public:
  static constexpr SInt32 kStarHandlerID = 9000;
  static constexpr SInt32 kStarDrawingOrder = 9000;
  static constexpr short kHandlerNameStrings = 10010;
  static constexpr short kHandlerNameItem = 8;
  static constexpr short kDatabaseNameStrings = 10004;
  static constexpr short kDatabaseNameItem = 4;
  static constexpr SInt32 kStarDatabaseID = 1008;
  static constexpr UInt8 kHipparcosTychoFileKind = 10;

  // No data interfaces yet; the name of string list 10010 item 8; star option sets as the
  // scrap and default sets.
  TStarLH();
  // Deletes every data interface.
  ~TStarLH() override;

  // Appends the interface (taking it over); null is ignored.
  void AddDataInterface(TChunkedDI* dataInterface);
  // One of the interfaces reads a file of the same length (the same catalogue seen twice).
  bool IsFileAlreadyLoaded(LStream* stream) const;
  std::vector<TChunkedDI*> GetDataInterfaces() const;
  // The known planets of other stars, read on first use.
  TExtraSolarPlanetsData& GetExtraSolarPlanets() { return fExtraSolarPlanets; }
  // The star of a name among the catalogues' stars (proper name, then catalogue
  // designation), owned by the caller; null when none has it.
  TSelection* FindStarByName(const LStr255& name);
  // Wipes the local chunk files of every purgeable catalogue kept as chunk files (the star
  // cache's clearing).
  void DeletePurgeableLocalFiles();

  TLayer* CreateNewLayer(TSituation* situation) override;
  void AddSearchableDatabases(std::vector<TDatabaseMenuItem*>& databases) override;
  void AddAvailableTypes() override;

  // The registry's star handler: the handler of identifier 9000 when it is a star handler,
  // else a new one, registered.
  static TStarLH* FindOrMake(TLHList& registry);
  // The registry's reader of the Hipparcos/Tycho catalogue files (first byte 10): reads the
  // header from the file's start and adds a new data interface over the stream to the star
  // handler. A file already loaded is left to the registry. Throws what the header and the
  // interface throw for a damaged file, having kept nothing.
  static bool ReadStarCatalogueFile(TLHList& registry, LFileStream* stream, LWindow* window);

 private:
  std::vector<std::unique_ptr<TChunkedDI>> fDataInterfaces;
  TExtraSolarPlanetsData fExtraSolarPlanets;
};
