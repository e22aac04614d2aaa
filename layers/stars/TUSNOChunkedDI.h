#pragma once
// The USNO star catalogue: a catalogue of chunk files (TFileChunkedDI) whose files hold the
// raw 12-byte records of each chunk's stars, brightest first, and whose loaded chunks hold
// 16-byte memory records (TUSNOStar). It draws, prints and picks the stars of the visible
// chunks for the star layer, finds a star by its name (made from its position), and builds
// the chunk files from the raw catalogue's 24 declination zones (TUSNOChunkedDIBuild.cpp).
//
// The records carry no distance: nothing is done while the star options' distance cut is
// on, nor in the 3D star domain unless catalogue stars are shown there.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/geometry/FPoint.h"
#include "layers/stars/TFileChunkedDI.h"
#include "layers/stars/TStellarDIMixIn.h"
#include "layers/stars/TUSNOAccelerator.h"
#include "layers/stars/TUSNOStar.h"

class TStarLayer;
class TStarOptions;

class TUSNOChunkedDI : public TFileChunkedDI, public TStellarDIMixIn {
 public:
  static constexpr long kZones = 24;
  static constexpr long kBinsPerZone = 96;
  static constexpr long kZoneStep = 75;  // tenths of a degree of south polar distance
  static constexpr long sNumberAcceleratorEntries = kZones * kBinsPerZone;
  static constexpr std::size_t kWorkRecords = 1000000;
  // A name within this angle (radians, 110 arcseconds) of the position it encodes.
  static constexpr double kNameSearchRadius = 0.0005332950492204896;
  static constexpr short kDatabaseNameStrings = 10178;
  static constexpr short kDatabaseNameItem = 3;

  TUSNOChunkedDI(const std::filesystem::path& catalogueFolder, const std::string& baseName, ChunkedHeader* header,
                 bool purgeable);
  ~TUSNOChunkedDI() override;

  ChunkAction GetSearchChunk() override;
  ChunkAction GetPrintChunk() override;
  ChunkAction GetDrawChunk() override;
  ChunkAction GetDrawChunkAA() override;

  // ---- building (TUSNOChunkedDIBuild.cpp)
  void MakeDataFile(long ra, long strip, const std::string& path, const std::filesystem::path& rawFolder) override;
  // The raw records into memory records; false for a size that is not whole records.
  bool ConvertFromFileRepresentation(std::vector<unsigned char>& buffer) override;
  // Reads the 24 zones' accelerator files of the raw folder into the table (2304 entries in
  // zone order; a missing zone leaves its entries empty, lines past 96 a zone are ignored).
  static void LoadRawAcceleratorTables(const std::filesystem::path& rawFolder);
  static const std::vector<TUSNOAccelerator>& GetRawAcceleratorTable() { return sRawAccelleratorTable; }
  // Shell sort of raw records by magnitude, brightest first; equal magnitudes keep order.
  static void SortStars(unsigned char* records, std::size_t count);
  // For every USNO catalogue of the star handler: builds its missing chunk files from the
  // raw folder (a path relative to the data folder).
  static void MakeUSNODataFiles(const LStr255& rawFolder);

  // ---- the actions
  void DrawChunkAA(void* records, long length, TChunkedLayer* layer);
  void PrintChunk(void* records, long length, TChunkedLayer* layer);
  void SearchChunk(void* records, long length, TChunkedLayer* layer);
  void FindStarFromPositionInChunk(void* records, long length, TChunkedLayer* layer);
  // Draws one star: its colour from the colour index when both colours were measured.
  void PlotAAStar(TUSNOStar const& star, FPoint where, TStarLayer& layer, TCartesian const& direction);

  TSelection* ReturnClosestSingleObject() override;
  void SearchForCatalogue(TStarLayer* layer, TSearchQuery const& query, std::vector<TSelection*>* results,
                          TSituation* situation) override;
  // The plug-in information line: the twelve fields of the guide stars' line.
  static void GetMoreInfo(TUSNOStar const& star, TStarLayer const* layer, LStr255& text);

 private:
  bool ChunkGate(TStarLayer const& layer, long& brightLimit) const;

  static std::vector<TUSNOAccelerator> sRawAccelleratorTable;
  static std::filesystem::path sRawAcceleratorFolder;  // the folder the table was read from

  std::unique_ptr<TChunkerBase> fFinderChunker;
  TUSNOStar fCandidate;
  bool fFound = false;
  std::string fSearchedName;  // without blanks
};
