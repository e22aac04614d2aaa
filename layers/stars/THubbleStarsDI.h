#pragma once
// The data interface of a guide-star catalogue file (file type 7): the faint stars of the
// 16-byte records (THubbleStar), drawn, printed and picked chunk by chunk for the star
// layer, and found by their guide-star name ("GSC region-number").
//
// Every walk visits a chunk's records brightest first and stops before the first one
// fainter than the layer's limiting magnitude. A record is looked at only when its object
// class is shown in the star options, its suppressed bit is clear and it is not brighter
// than the bright cut. The records carry no distance: nothing is done while the distance
// cut is on, nor in the 3D star domain unless catalogue stars are shown there.

#include <array>
#include <memory>

#include "layers/TMetaChunkedDI.h"
#include "layers/stars/THubbleStar.h"
#include "layers/stars/TStellarDIMixIn.h"

class HubbleHeader;
class LFileStream;
class LWindow;
class TLHList;
class TStarLayer;

class THubbleStarsDI : public TMetaChunkedDI, public TStellarDIMixIn {
 public:
  static constexpr long kRecordLength = THubbleStar::kLength;
  static constexpr short kSecondNamePrefixStrings = 10065;
  static constexpr short kSecondNamePrefixItem = 2;
  static constexpr short kInfoSeparatorStrings = 10081;
  static constexpr short kInfoSeparatorItem = 8;

  THubbleStarsDI(LStream* stream, HubbleHeader* header, bool allowMapping = true);
  ~THubbleStarsDI() override;

  ChunkAction GetSearchChunk() override;
  ChunkAction GetPrintChunk() override;
  ChunkAction GetDrawChunk() override;
  ChunkAction GetDrawChunkAA() override;

  TSelection* ReturnClosestSingleObject() override;
  void SearchForCatalogue(TStarLayer* layer, TSearchQuery const& query, std::vector<TSelection*>* results,
                          TSituation* situation) override;

  // A new selection of the record, owned by the caller.
  virtual TSelection* CreateSelection(THubbleStar const* record);

  // The per-chunk actions: (records, length in bytes, layer).
  void DrawChunkAA(void* records, long length, TChunkedLayer* layer);
  void DrawChunk(void* records, long length, TChunkedLayer* layer);
  void PrintChunk(void* records, long length, TChunkedLayer* layer);
  void SearchChunk(void* records, long length, TChunkedLayer* layer);
  // The name search's action: the first record of the searched region and number.
  void FindHubbleInChunk(void* records, long length, TChunkedLayer* layer);

  // The information line for plug-ins: twelve fields joined by the separator of string list
  // 10081 item 8 (name, RA and declination in degrees, magnitude, catalogue name, then the
  // fixed values of a star without distance, colour or motion), at most 255 bytes.
  static void GetMoreInfo(THubbleStar const& record, TStarLayer const* layer, LStr255& text);

  // Whether the record's object class is switched on in the options (classes without a
  // switch are not shown).
  static bool IsClassShown(THubbleStar const& record, TStarOptions const& options);

  // The registry's reader of guide-star catalogue files (first byte 7): reads the header
  // from the file's start and adds a new data interface over the stream to the star
  // handler. A file already loaded is left to the registry.
  static bool ReadHubbleCatalogueFile(TLHList& registry, LFileStream* stream, LWindow* window);

  bool WasFound() const { return fFound; }

 private:
  // Whether the walks of this layer's frame look at chunks at all, and the bright limit.
  bool ChunkGate(TStarLayer const& layer, long& brightLimit) const;
  bool Processed(THubbleStar const& star, TStarOptions const& options, long brightLimit) const;
  TChunkerBase* FinderChunker();

  TStarLayer* fSearchLayer = nullptr;  // not owned; the layer of the running name search
  long fSearchRegion = 0;
  long fSearchNumber = 0;
  long fSearchThird = 0;
  std::unique_ptr<TChunkerBase> fFinderChunker;
  bool fFound = false;
  std::array<unsigned char, kRecordLength> fFoundRecord{};
  std::array<unsigned char, kRecordLength> fBestRecord{};
};
