#pragma once
// The handler of one custom catalogue file (type 11), the deep-sky catalogue among them: the
// catalogue's identity among the layers (identifier, drawing order and name from its
// header, three menu commands taken at run time), its option sets, and its data interface.
// The handler of the catalogue whose name holds string list 10054 item 2 is the built-in
// deep-sky catalogue's (sNGCLayerHandler).

#include <array>
#include <memory>

#include "layers/TLayerHandler.h"

class CustomHeader;
class TCustomObject;
class TObjectPictureCache;
class LFile;
class LStream;
class TCustomDI;
class TLHList;

class TCustomLH : public TLayerHandler {
 public:
  static constexpr SInt16 kCustomStrings = 10054;
  static constexpr SInt16 kNGCNameItem = 2;
  static constexpr SInt16 kIconFolderItem = 5;     // the folder of the predefined icons
  static constexpr SInt16 kIconExtensionItem = 6;  // their files' extension

  // Over the open file (owned once this succeeds; the caller keeps it when this throws) and
  // the header read from it. `file` names the file for a catalogue without a name.
  TCustomLH(LStream* stream, CustomHeader* header, LFile const* file = nullptr);
  ~TCustomLH() override;

  // The catalogue's layer in the situation (TCustomLayer).
  TLayer* CreateNewLayer(TSituation* situation) override;
  // The wildcard kind, then each of the catalogue's types that names a known kind.
  void AddAvailableTypes() override;
  // The catalogue as a database of the find panel, under the next number of the panel's
  // counter (which the application lends: none, no database).
  void AddSearchableDatabases(std::vector<TDatabaseMenuItem*>& databases) override;
  // The find panel's number of this catalogue; 0 until it was offered.
  SInt32 GetSearchableKind() const { return fSearchableKind; }
  // The find panel's counter of database numbers (not owned).
  static SInt32* sSearchableKindCounter;

  TCustomDI* GetDataInterface() const { return fData.get(); }

  // Whether the catalogue's images folder (string list 10124 item 3 with the layer's name,
  // in the data folder) exists; with `create` a missing one is made. The answer is kept, and
  // looked for again only when a later call asks to create it and the earlier look failed.
  bool HasImagesFolder(bool create);
  LFile const& GetImagesFolder() const { return *fImagesFolder; }

  // The picture of an object (data: its TCustomObject): in the images folder, sub-folder of
  // its catalogue number's thousands, under its designation with a picture extension. 0 and
  // the file set, or -43 when the folder, the sub-folder or the file is missing. With
  // `create` missing folders are made.
  SInt32 BuildLFileFromKey(UInt32 key, LFile& file, UInt8 create, void* data, UInt8 flag);
  // The picture caches, flag 1 first and flag 0 second (made on first asking); null when the
  // application installed no maker.
  TObjectPictureCache* GetPictureCache(UInt8 flag);

  // The nine predefined icons (folder string list 10054 item 5 in the data folder, files
  // named by the icon's number and item 6), loaded on the first call with a GL drawer.
  struct PredefinedIcon {
    UInt32 texture = 0;  // GL texture name, 0: none
    float height = 0, width = 0;
  };
  static constexpr int kPredefinedIcons = 9;
  void LoadPredefinedOpenGLTextures();
  bool PredefinedTexturesLoaded() const { return fPredefinedLoaded; }
  PredefinedIcon const& GetPredefinedIcon(int index) const { return fPredefined[std::size_t(index)]; }

  // The registry's reader of custom catalogue files (first byte 11): reads and checks the
  // header, then registers a new handler over the stream. An edition without custom
  // databases leaves a file to the registry (which closes it) unless its header marks it to
  // be loaded always. A file shorter than its header,
  // whose auxiliary block lies outside it, or whose identifier another handler holds, is
  // refused with its reason on the standard error stream (TChunkedDI::kDamagedFileErr).
  static bool ReadCustomCatalogueFile(TLHList& registry, LFileStream* stream, LWindow* window);

  static TCustomLH* sNGCLayerHandler;

 private:
  std::unique_ptr<TCustomDI> fData;
  SInt32 fSearchableKind = 0;
  bool fImagesFolderLookedFor = false;
  bool fImagesFolderExists = false;
  std::unique_ptr<LFile> fImagesFolder;
  std::array<std::unique_ptr<TObjectPictureCache>, 2> fPictureCaches;  // flags 0 and 1
  bool fPictureCachesMade = false;
  std::array<PredefinedIcon, kPredefinedIcons> fPredefined{};
  bool fPredefinedLoaded = false;
};
