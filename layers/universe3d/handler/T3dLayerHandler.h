#pragma once
// The layer handler of the 3D galaxy layer; there is at most one. It owns what the layer
// shows that does not depend on a situation: the galaxy records in their cube-chunk store,
// the names stream, the attribute arrays of filaments, groups, families and types, the
// galaxy drawing data and the Hubble constant.
//
// It comes from the catalogue text ("<name>_3D.txt" in the data folder, with its side files
// "<name>_3D_Names.txt", "<name>_3D_Filaments.txt" and the folder "<name>_3D_Families"), or
// from the cache file the handler writes beside it ("<name>_3D.cvdata", first byte 12) when a
// handler read from the text is destroyed. The cache is used while it is at least as new as
// the text and reads back whole; otherwise the text is read and the cache written anew
// (to a temporary file that then takes the cache's name).
//
// Cache file (big-endian): 12; handler id (int32, 2500); Hubble constant (double); names
// length L (int32) and the L bytes of the names stream; filaments, groups and types, each a
// uint32 count and the attributes' stream forms; then the store (T3dDataInterface.h).

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "foundation/files/LFile.h"
#include "layers/TLayerHandler.h"
#include "layers/universe3d/catalogue/TTullyAttributeArray.h"
#include "layers/universe3d/cubes/T3dChunkActionMixin.h"
#include "platform/MacTypes.h"

class LFileStream;
class LHandleStream;
class LStream;
class TGalacticDrawingData;
class TLHList;
class T3dDataInterface;
class TLanguageTranslator;
class TTullyAttribute;
class TValueList;

// String lists of the 3D universe's texts (10131): the ending a catalogue text's name must
// have (1), the first-line mark of a file that holds no galaxies (2), the template of a
// combined set name (5), what "_3D" becomes in the layer name (7).
constexpr SInt16 kUniverseStrings = 10131;
enum : SInt16 { kCatalogueEndingItem = 1, kNoGalaxiesMarkItem = 2, kCombinedSetNameItem = 5, kLayerNameItem3d = 7 };
// The cache suffix and the text suffix (string list 10063 items 4 and 5).
constexpr SInt16 kDataFileSuffixStrings = 10063;
constexpr SInt16 kCacheSuffixItem = 4;
constexpr SInt16 kTextSuffixItem = 5;

class T3dLayerHandler : public T3dChunkActionMixin, public TLayerHandler {
 public:
  static constexpr SInt32 k3dLayerID = 2500;
  static constexpr SInt32 kFirstDrawingOrder = 7300;
  static constexpr SInt32 kRecordSize = 52;
  static constexpr UInt8 kCacheFileKind = 12;
  static constexpr std::size_t kAxisRatioBins = 51;

  // A handler read from the cache file on the stream (null: a handler without a file, id
  // 2500). Takes the stream and destroys it after reading. Throws 'asrt' for a stream that
  // is not a whole cache file, having kept nothing of it.
  explicit T3dLayerHandler(LFileStream* stream);
  // Writes the cache when the handler was read from the text.
  ~T3dLayerHandler() override;

  // The registry's offer of a catalogue text: a new handler (which keeps the stream) or null.
  static TLayerHandler* NewLayerHandlerFromTextFile(LFileStream* stream, LWindow* window);
  // The registry's reader of cache files (first byte 12): registers the handler and answers
  // true when the cache made one; false (the stream left to the registry) for a second
  // handler, a cache older than its text, or a cache that does not read back whole.
  static bool ReadCacheFile(TLHList& registry, LFileStream* stream, LWindow* window);

  // Reads the catalogue text (and its side files); true.
  bool LoadFromTextFile(LFileStream* stream);
  // The filaments side file as a value list of proper names keyed by filament name, or null.
  static TValueList* LoadFilamentProperNames(LStream* stream);
  // The families of the families folder named after the display name.
  static void LoadFamilies(const LStr255& displayName);
  static void PopulateGalacticTypeArray();
  static void AddItemToGalacticTypeArray(SInt8 type);

  // The situation's 3D layer (T3dLayer), owned by the caller.
  TLayer* CreateNewLayer(TSituation* situation) override;
  void AddAvailableTypes() override;
  // The find panel's database of the galaxies: its command is the next of the find panel's
  // searchable-kind counter (installed at start-up; none without it).
  void AddSearchableDatabases(std::vector<TDatabaseMenuItem*>& databases) override;
  static SInt32* sSearchableKindCounter;

  void WriteToStream(LStream* stream) const;
  // The store takes the translator (which may be null); attribute proper names pass through it.
  void ReadFromStream(LStream* stream, TLanguageTranslator* translator = nullptr);
  // Records of a chunk into the cache's big-endian order (command 1) and back (command 0).
  static void EndianOrderChunk(void* records, SInt32 count, SInt32 command);
  // The chunk order of the galaxy records: increasing absolute magnitude, brightest first.
  static void SortChunk(void* records, SInt32 count);

  T3dDataInterface* GetDataInterface() const { return fStore.get(); }
  LHandleStream* GetNamesStream() const { return fNames.get(); }
  double GetHubbleConstant() const { return fHubbleConstant; }
  TGalacticDrawingData* GetDrawingData() const { return fDrawingData.get(); }
  const LFile& GetTextFile() const { return fTextFile; }
  SInt32 GetSearchCommand() const { return fSearchCommand; }

  // The cache file of a catalogue text (its display name + the cache suffix, in the data folder).
  static LFile CacheFileFor(const LStr255& displayName);
  // A file's name as the user sees it (without a short extension).
  static LStr255 DisplayNameOf(const LFile& file);
  // The data folder's file of that name (Mac Roman).
  static LFile DataFile(const LStr255& name);

  // Keeps an attribute for the run; the arrays refer to it.
  static TTullyAttribute* KeepAttribute(std::unique_ptr<TTullyAttribute> attribute);
  // Forgets every attribute and the handler's counters (tests start from nothing).
  static void ResetForTesting();

  static T3dLayerHandler* s3dLayerH;
  static SInt32 sDepth;  // the next drawing order
  static TTullyAttributeArray sFamilyInfo;
  static TTullyAttributeArray sFilamentInfo;
  static TTullyAttributeArray sFilamentByNameInfo;
  static TTullyAttributeArray sGroupInfo;
  static TTullyAttributeArray sTypeInfo;
  static std::array<SInt32, kAxisRatioBins> sApparentAxisStats;
  static SInt16 sLastFilamentIndex;
  static SInt16 sLastGroupIndex;
  static SInt16 sLastFamilyIndex;

 private:
  void NameAfter(const LStr255& displayName);
  void WriteCache();

  std::unique_ptr<T3dDataInterface> fStore;
  std::unique_ptr<TGalacticDrawingData> fDrawingData;
  std::unique_ptr<LHandleStream> fNames;
  SInt32 fSearchCommand = 0;
  LFile fTextFile;  // the catalogue text when the handler was read from it
  double fHubbleConstant;
};
