#pragma once
// The data interface of a custom catalogue file (type 11; the deep-sky catalogue is one): the
// meta-chunked records, and what the header, the data folder and the auxiliary block add to
// them: per-type names, codes, colours, textures and descriptions, the catalogue prefixes,
// the names of the auxiliary columns, the default magnitude and size.
//
// The file is outside input. The meta-chunked base checks the grid and the chunks against
// the file; the header's texts are read within their slots; the auxiliary block must lie
// within the file (else the file is refused), and an object's text is read only when its
// locator and the record it points at lie within that block.

#include <array>
#include <memory>
#include <vector>

#include "foundation/strings/LString.h"
#include "layers/TMetaChunkedDI.h"
#include "selection/TSelection.h"

class CustomHeader;
class LFile;
class TAuxillaryData;
class TCustomLH;
class TCustomObject;
class TObjectOutlinesCache;
class TOpenGLTexture;
class TChunkerBase;
class TSearchQuery;
class TSituation;

class TCustomDI : public TMetaChunkedDI {
 public:
  static constexpr int kTypes = 50;
  static constexpr int kCatalogues = 8;
  static constexpr int kFields = 8;
  static constexpr short kAuxillaryVersion = 2;
  // Sizes below 0.1 arcminute stand for none: the default size is then 1 arcminute.
  static constexpr double kSmallestDefaultSize = 2.908882086657216e-05;  // radians
  static constexpr double kDefaultDefaultSize = 2.908882086657216e-04;   // radians
  // String list 10054: 1 the column name of web addresses, 4 the marker before a type
  // picture's number; list 10264 item 1 the name of a catalogue without one ("*" its file).
  static constexpr SInt16 kCustomStrings = 10054;
  static constexpr SInt16 kFileSuffixStrings = 10063;  // item 7: the outline file's suffix
  static constexpr SInt16 kOutlineFileItem = 7;
  static constexpr SInt16 kWebAddressFieldItem = 1;
  static constexpr SInt16 kTypeTextureMarkerItem = 4;
  static constexpr SInt16 kUnnamedCatalogueStrings = 10264;
  static constexpr SInt16 kUnnamedCatalogueItem = 1;

  // Over the open file (owned once this succeeds) and its header. `handler` may be null (a
  // catalogue read outside the registry), `file` names the file for a default name.
  TCustomDI(TCustomLH* handler, LStream* stream, CustomHeader* header, LFile const* file = nullptr,
            bool allowMapping = true);
  ~TCustomDI() override;

  // Reads the auxiliary block into memory (once).
  void CacheData() override;
  void UnCacheData() override;

  // The searches (TCustomDISearch.cpp), each adding selections owned by the caller until the
  // query's number of results is reached. By name: the first field of every object's text,
  // translated and upper-cased, matched as the query says. By designation: the objects of
  // the catalogue whose prefix begins the query text and whose number begins with the
  // query's digits ("NGC 22" finds NGC 22, 220 to 229, 2200 to 2299 ...), each named by its
  // designation; an empty text gives every object, as AddAllItems does.
  virtual void SearchFor(TSearchQuery const& query, std::vector<TSelection*>* results, TSituation* situation);
  virtual void SearchForCatalogue(TSearchQuery const& query, std::vector<TSelection*>* results,
                                  TSituation* situation);
  // A new selection of the 36-byte record, owned by the caller.
  virtual TSelection* CreateSelection(void const* record);
  void AddAllItems(TSearchQuery const& query, std::vector<TSelection*>* results, TSituation* situation);
  // The chunk visitor of the designation search and AddAllItems.
  void FindCatalogNumberInChunk(void* records, long length, TChunkedLayer* layer);

  // The object's text (its name, then columns 0 to 7, tab-delimited): false, with an empty
  // text, when it has none or its locator does not lie within the auxiliary block.
  bool GetObjectText(TCustomObject const& object, LStr255& text);
  // The first field of the object's text; false when it is empty or there is none.
  bool GetObjectFirstField(TCustomObject const& object, LStr255& field);

  SInt32 GetHandlerID() const { return fHandlerID; }
  SInt32 GetDrawingOrder() const { return fDrawingOrder; }
  SInt32 GetOptionGroup() const { return fOptionGroup; }
  SInt16 GetDefaultMagnitude() const { return fDefaultMagnitude; }
  double GetDefaultSize() const { return fDefaultSize; }
  double GetLargestSize() const { return fLargestSize; }
  void GetDatabaseName(LStr255& out) const { out = fDatabaseName; }
  // Empty for an index outside 0 to 7.
  void GetCataloguePrefix(long index, LStr255& out) const;
  void GetFieldName(long index, LStr255& out) const;
  long GetLastNamedField() const { return fLastNamedField; }
  long GetWebAddressField() const { return fWebAddressField; }
  // Empty, 'xxxx' and black for an index outside 0 to 49.
  void GetTypeName(long index, LStr255& out) const;
  ObjectType GetTypeCode(long index) const;
  RGBColor GetTypeColour(long index) const;
  TOpenGLTexture* GetTypeTexture(long index) const;

  // The description of a type (UTF-16, malloc'd, owned here): length -1 until loaded.
  struct TypeDescription {
    UInt16* fText = nullptr;
    long fLength = -1;
  };
  // Null for an index outside 0 to 49.
  TypeDescription* GetTypeDescription(long index);

  TCustomLH* GetHandler() const { return fHandler; }
  // The outlines of the catalogue's objects; null when it has no readable outline file.
  TObjectOutlinesCache* GetOutlinesCache() const { return fOutlines.get(); }
  // Reads the outline file of the layer name (string list 10063 item 7 after it) in the data
  // folder; a file that does not read leaves the catalogue without outlines, the reason on
  // the standard error stream.
  void LoadOutlines(LStr255 const& layerName);
  TAuxillaryData* GetAuxillaryData() const { return fAuxillaryData.get(); }

 private:
  void LoadTypeTextures(LStr255 const& layerName);
  ObjectType TypeCodeOf(TCustomObject const& object) const;
  void WalkAllChunks(TSearchQuery const& query, std::vector<TSelection*>* results, TSituation* situation);

  static constexpr long kAnyCatalogue = -999;

  TCustomLH* fHandler;  // not owned
  SInt32 fHandlerID = 0;
  SInt32 fDrawingOrder = 0;
  SInt32 fOptionGroup = 0;
  SInt16 fDefaultMagnitude = 0;  // hundredths
  double fDefaultSize = 0.0;     // radians
  double fLargestSize = 0.0;     // radians
  LStr255 fDatabaseName;
  std::array<LStr255, kCatalogues> fPrefixes;
  std::array<LStr255, kFields> fFieldNames;
  long fLastNamedField = 0;
  long fWebAddressField = -1;
  std::array<LStr255, kTypes> fTypeNames;
  std::array<ObjectType, kTypes> fTypeCodes{};
  std::array<RGBColor, kTypes> fTypeColours{};
  std::array<std::unique_ptr<TOpenGLTexture>, kTypes> fTypeTextures;
  std::array<TypeDescription, kTypes> fTypeDescriptions;
  std::unique_ptr<TAuxillaryData> fAuxillaryData;
  std::unique_ptr<TObjectOutlinesCache> fOutlines;
  // The search under way (set while it runs), and the chunker of every chunk it walks.
  TSearchQuery const* fSearchQuery = nullptr;
  std::vector<TSelection*>* fSearchResults = nullptr;
  TSituation* fSearchSituation = nullptr;
  long fSearchNumber = 0;
  LStr255 fSearchNumberText;
  long fSearchCatalogue = kAnyCatalogue;
  std::unique_ptr<TChunkerBase> fSearchChunker;
};
