#pragma once
// The data interface of one Hipparcos/Tycho catalogue file inside the star layer. The layer
// walks the chunks in view and calls this interface's per-chunk actions (draw, print,
// closest-object search); besides the chunks the interface keeps two star sets of its own:
// the high-proper-motion block (stars that may have left their chunk far from J2000), read
// at construction, and the 3D block (stars placed in three dimensions when the observer is
// away from the Sun), read on first need.
//
// Every walk relies on the records of a chunk or block being ordered brightest first: it
// stops before the first record fainter than its limit.
//
// Units: magnitudes in hundredths; raw proper motion in 0.4 mas a year (the sum |mu-alpha
// cos delta| + |mu-delta| is what thresholds compare with); raw parallax in 0.05 mas;
// observer positions in parsecs, heliocentric J2000 equatorial.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "foundation/geometry/TCartesian.h"
#include "layers/TMetaChunkedDI.h"
#include "layers/stars/TStellarDIMixIn.h"
#include "plugins/api/CorvantisPlugin.h"

class LStr255;
class TAuxillaryData;
struct FPoint;
class TChunkerBase;
struct AuxillaryRecord2;
class THTHeader;
class THTStar;
class TStarOptions;
class TStarLayer;

class THTStarsDI : public TMetaChunkedDI, public TStellarDIMixIn {
 public:
  static constexpr long kRecordLength = 28;

  // Over the open catalogue file (owned from here on when the constructor succeeds) and its
  // header; reads the high-proper-motion block. A block that does not lie inside the file
  // refuses the file (kDamagedFileErr), leaving the stream to the caller.
  THTStarsDI(LStream* stream, THTHeader* header, bool allowMapping = true);
  ~THTStarsDI() override;

  // Loads the auxiliary names, which the labels need.
  void CacheData() override;
  void UnCacheData() override;
  void ExpandChunkPickingArea(TViewScene* scene, VRect& area) override;
  ChunkAction GetSearchChunk() override;
  ChunkAction GetPrintChunk() override;
  ChunkAction GetDrawChunk() override;
  ChunkAction GetDrawChunkAA() override;

  double GetMaximumProperMotion() override;
  TSelection* ReturnClosestSingleObject() override;
  void TraverseNonChunkedData(TStarLayer* layer, TChunkerBase* chunker, ChunkAction action,
                              TChunkActionMixin* target) override;

  // A new selection of the record, with its auxiliary text.
  TSelection* CreateSelection(THTStar const& record);
  // Reads the 3D block once; whether it is present.
  bool LoadAll3DStars();
  // Rebuilds the 3D selection when the 3D magnitude limit or the distance cut changed.
  void LoadCloseStars(TStarLayer* layer);

  // The per-chunk actions: (records, length in bytes, layer).
  void DrawChunkAA(void* records, long length, TChunkedLayer* layer);
  void DrawChunk(void* records, long length, TChunkedLayer* layer);
  void PrintChunk(void* records, long length, TChunkedLayer* layer);
  void SearchChunk(void* records, long length, TChunkedLayer* layer);

  // What a walk of the layer's frame reads: the magnitude limit and the brightness boost
  // of the set being walked (chunks, high-proper-motion block or 3D selection).
  struct PassLimits {
    long limit = 0;     // hundredths; records fainter are not looked at
    SInt32 boost = 0;   // hundredths added to drawn magnitudes
    bool nothing = false;
  };
  PassLimits GetPassLimits(TStarLayer const& layer) const;
  // Whether the record passes the filters of the set being walked (distance cut, bright
  // cut, the 3D selection's stars, the high-proper-motion split).
  bool PassesFilter(THTStar const& star, TStarLayer const& layer) const;

  // ---- catalogue searches (THTStarsDISearch.cpp)
  // The named stars whose proper name matches the query and that pass its object types and
  // criteria.
  void SearchFor(TStarLayer* layer, TSearchQuery const& query, std::vector<TSelection*>* results,
                 TSituation* situation) override;
  // Stars by catalogue name: Hipparcos and Tycho numbers, the J2000 position that designates
  // a star with neither number, then Bayer and Flamsteed designations.
  void SearchForCatalogue(TStarLayer* layer, TSearchQuery const& query, std::vector<TSelection*>* results,
                          TSituation* situation) override;
  void SearchForHipTyc(TSearchQuery const& query, std::vector<TSelection*>* results, TSituation* situation);
  void SearchForBayerFlamsteed(TSearchQuery const& query, std::vector<TSelection*>* results, TSituation* situation);
  // Chunk actions that look for the number being searched; the first match is kept and ends
  // the walk.
  void FindHTInChunk(void* records, long length, TChunkedLayer* layer);
  void FindTYCInChunk(void* records, long length, TChunkedLayer* layer);
  void FindPositionInChunk(void* records, long length, TChunkedLayer* layer);

  // ---- plug-ins
  // The draw-time record of a drawn star: direction, Tycho running number, catalogue code
  // "  HT", object type, apparent magnitude, B-V, raw parallax with its flag, window point.
  static void FillDrawTimeObject(THTStar const& star, TCartesian const& direction, FPoint const& where,
                                 PDrawTimeObject& record);
  // The star's text line for plug-ins: name, right ascension and declination (degrees, J2000),
  // magnitude, catalogue designation, B-V and parallax (milliarcseconds), joined by the
  // separator of string list 10081, item 8; cut to 255 characters.
  void GetMoreInfo(THTStar const& star, TStarLayer const* layer, LStr255& text);

  long GetHighProperMotionCount() const { return static_cast<long>(fHighProperMotion.size()) / kRecordLength; }
  long Get3DSelectionCount() const { return static_cast<long>(f3DSelection.size()) / kRecordLength; }
  SInt32 GetProperMotionSplit() const { return fProperMotionSplit; }
  TAuxillaryData* GetAuxillaryData() const { return fAuxillaryData.get(); }

 private:
  // The star's name into the layer's label list, when the catalogue gives it one.
  void AddStarName(TStarLayer& layer, THTStar const& star, TCartesian const& direction, SInt32 magnitude,
                   TStarOptions const& options);
  // The direction of the record for this walk (3D, proper motion or J2000) and the display
  // magnitude, adjusted in 3D; in 3D also the star's place from the Sun and its distance from
  // the observer (parsecs).
  void PlaceStar(THTStar const& star, TStarLayer const& layer, long threshold, double centuries,
                 TCartesian& direction, SInt32& magnitude, TCartesian& position, double& distance) const;
  // A star drawn in 3D offered to the scene's search for the object nearest the pointer and
  // the dashboard (distance from the observer in parsecs).
  void OfferCloseSelection(TStarLayer& layer, THTStar const& star, FPoint const& where, double parsecs);
  // The plug-ins' draw-time functions run on a star drawn (or printed) at `where`.
  void RunDrawTimeFunctions(TStarLayer& layer, THTStar const& star, TCartesian const& direction,
                            FPoint const& where, bool onlyFlagged);
  // The proper-motion threshold of a walk (raw units: the motion that moves a star by half a
  // pixel since J2000) and the dynamical centuries since J2000.
  void MotionThreshold(TStarLayer const& layer, long& threshold, double& centuries) const;
  std::vector<unsigned char> ReadBlock(SInt32 offset, SInt32 size, char const* what);

  // The star record that an auxiliary record's head points to, copied into `out`; false when
  // the head names no chunk of the file, or an offset that is not a whole record inside it.
  bool RecordOfAuxHead(AuxillaryRecord2 const& head, THTStar& out);
  // Appends the found record's selection when it passes the query; false when the results
  // are full.
  bool AppendFound(TSearchQuery const& query, std::vector<TSelection*>* results, TSituation* situation);
  TChunkerBase* FinderChunker();

  std::unique_ptr<TChunkerBase> fFinderChunker;
  long fSearchHIP = 0;
  long fSearchTYC1 = 0;
  long fSearchTYC2 = 0;
  long fSearchTYC3 = 1;
  std::string fSearchDesignation;  // a position designation, upper case, without blanks
  bool fFound = false;
  std::array<unsigned char, 28> fFoundRecord{};

  std::unique_ptr<TAuxillaryData> fAuxillaryData;
  std::vector<unsigned char> f3DBlock;
  bool f3DBlockLoaded = false;
  SInt32 f3DSize = 0;
  SInt32 f3DOffset = 0;
  std::vector<unsigned char> fHighProperMotion;
  SInt32 fProperMotionSplit = 0;    // raw
  SInt32 fMaximumProperMotion = 0;  // raw
  SInt32 fMagnitudeValue = 0;       // hundredths, carried only
  SInt32 fParallaxValue = 0;        // raw, carried only
  std::vector<unsigned char> f3DSelection;
  SInt32 f3DKeyMagnitude = 0;
  SInt32 f3DKeyLower = 0;
  SInt32 f3DKeyUpper = 2147483647;
  bool fTraversingHighProperMotion = false;
  bool fTraversing3D = false;
  TCartesian fObserverPosition;  // parsecs
  double fObserverDistance = 0.0;
  std::array<unsigned char, 28> fBestRecord{};
};
