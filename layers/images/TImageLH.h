#pragma once
// An image layer handler: a list of images placed on the sky (TImageObject), numbered 1 to
// count, with the list file they came from and the folder of their picture files. It makes
// one image layer (TImageLayer) in every situation, saves the list when it changed, adds and
// deletes images, and offers its images to the selection and find menus.
//
// Several exist at once: the built-in Messier images (layer id 7500, a binary list file of
// the data folder); any other image list of the data folder, binary (first byte 6) or a value
// list; the user's own images (a value list named by string list 10010 item 13, made empty
// when none was loaded); and the constellation illustration sets, one a sub-folder of their
// folder, read from the folder's placement file.
//
// The binary list, big-endian: type byte 6, a 32-byte Pascal name, two reserved blocks of
// 256 bytes, image count, layer id, two further int32 words (0 and 1), then for each image an
// int32 record length (counting itself) and the image's stream record, and the end marker
// 1823456789. A reader skips to the stated end of each record, so that longer records of
// later writers read. A list is outside input: counts and lengths are checked against the
// bytes the file holds, and a list that lies about them is refused with its reason.
//
// The value list: the handler keys of string list 10085 (1 kind: string list 10123 item 1, 2
// id, 3 drawing order, 4 count, 5 name, 6 the name prefix of images without a name of their
// own), then every image's keys (TImageObject::CreateLabel).
//
// The placement file of an illustration folder ("Placement.txt"), a line an image, '#'
// starting a comment:
//   <index> <file name> <width> <height>  then three times  <x> <y> <RA> <Dec>
// index 1-based, the file a plain name in the folder, width and height in pixels, x and y
// image pixels from the top-left corner, RA and Dec J2000 degrees. A malformed line, an
// unsafe file name or anchors on one line leaves that index without an image.
//
// Picture files are found by an image's catalogue name in the image folder: a name is a file
// name of that folder, never a path out of it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "layers/TLayerHandler.h"

class LFileStream;
class LStream;
class LWindow;
class TImageObject;
class TImageSelection;
class TLHList;
class TScene;
class TSelection;
class TValueList;

class TImageLH : public TLayerHandler {
 public:
  static constexpr SInt16 kDescriptionKeys = 10085;  // items 1 kind .. 6 default-name prefix
  static constexpr const char* kPlacementFileName = "Placement.txt";
  static constexpr UInt8 kImageListFileKind = 6;
  static constexpr SInt32 kMessierLayerID = 7500;
  static constexpr SInt32 kInitialLayerID = 12345678;
  static constexpr SInt32 kListDrawingOrder = 7600;
  static constexpr SInt32 kCustomImagesDrawingOrder = 7650;
  static constexpr SInt32 kEndMarker = 1823456789;
  static constexpr SInt16 kPNGImageType = 2;
  static constexpr SInt16 kLayerNameStrings = 10010;
  static constexpr SInt16 kCustomImagesNameItem = 13;

  // The user-images handler's layer id; 0 until one is loaded or made, and again once it goes.
  static SInt32 sCustomImagesLayerID;

  // A binary list: the stream stands after the type byte; the handler deletes it. Throws
  // (with the reason logged, the stream left to the caller) when the list is damaged or lies
  // about its contents.
  explicit TImageLH(LFileStream* stream);
  // A value-list image list; the file becomes the list file.
  TImageLH(TValueList* list, const LFile& listFile);
  // An illustration set: the description's keys, the folder of the set (its placement file
  // and pictures) and the set's name (its sub-folder name).
  TImageLH(TValueList* description, const LFile& folder, const LStr255& subfolder);
  // Saves the list when it changed (see Save).
  ~TImageLH() override;

  // ---- the registry's entries
  // A data file whose first byte is 6: registers its handler; throws when it is refused.
  static bool ReadImageListFile(TLHList& registry, LFileStream* stream, LWindow* window);
  // A value-list layer file of the image kind: its handler, or null for the constellation
  // illustrations' own description (the constellation layer reads that one).
  static TLayerHandler* CreateFromLayerFile(TValueList* list, const LFile& file);
  // An empty user-images handler, saved under the user-images name in the data folder.
  static TImageLH* CreateCustomImagesLH();
  static TLayerHandler* CreateCustomImagesHandler() { return CreateCustomImagesLH(); }
  static bool HasCustomImagesHandler() { return sCustomImagesLayerID != 0; }
  // The registered handler of that id when it is an image handler.
  static TImageLH* FindImageHandler(SInt32 layerID);

  // ---- list input and output
  bool ReadFromValueList(TValueList* list);
  void WriteToValueList(TValueList* list) const;
  // Writes the binary list to the file (created or replaced); false when it cannot.
  bool WriteMessierToDisk(const LFile& file) const;
  // The binary list of these images into the stream, after the type byte.
  void WriteBinaryList(LStream& stream) const;
  static void WriteBinaryList(LStream& stream, const LStr255& name, SInt32 layerID,
                              const std::vector<const TImageObject*>& images);
  // Writes the list when it changed: a value list into a temporary file, exchanged with the
  // list file (a binary list's changes go to a ".txt" list beside it). False when nothing
  // was written.
  bool Save();
  void SetNeedsSaving() { fNeedsSaving = true; }
  bool NeedsSaving() const { return fNeedsSaving; }
  const LFile& GetListFile() const { return fListFile; }
  // Reads the placement file of a folder; the number of images placed.
  long ReadPlacement(const std::string& folder);

  // ---- images
  long GetNumberOfObjects() const { return CountImageObjects(); }
  // The image at an index clamped to the indices the handler holds; null when the nearest
  // index has none.
  TImageObject* GetImageObject(long index) const;
  // The exact index's image, or null.
  TImageObject* FindImageObject(long index) const;
  long CountImageObjects() const { return long(fObjects.size()); }
  // The last index (images are numbered 1..count in lists; illustrations by their index).
  long GetLastIndex() const { return fObjects.empty() ? 0 : fObjects.rbegin()->first; }
  // Appends a copy of the image (numbered count + 1); a given picture file's contents move
  // into the image folder as the image's PNG picture.
  void AddObject(const TImageObject* image, LFile* picture);
  // Removes the image of that number and its picture file; a number outside 1..count alerts
  // and changes nothing (false).
  bool DeleteObject(const TImageObject* image);

  // ---- files and names
  // The picture of a name in the image folder: the name as it stands when it has an
  // extension, else the first file of the name with a picture extension. 0, or -43 when
  // there is none or the name is not a plain file name of the folder.
  OSErr GetPictureFile(const LStr255& name, LFile& out) const;
  // The name followed by the extension of the texture file type (string list 14000: 1 DDS,
  // 2 PNG, 3 RAW, 4 JPEG, 5 the first of the others); no extension outside 1 to 5.
  static void GetImageFileName(const LStr255& name, LStr255& out, SInt16 type);
  OSErr GetPictureFileForImageType(const LStr255& name, LFile& out, SInt16 type) const;
  // The name of an image that has none: the prefix followed by the number.
  void GetDefaultObjectName(LStr255& out, long number) const;
  // True when no image bears the name (letter case ignored).
  bool CheckNameText(const LStr255& name) const;
  // The lowest index whose catalogue name is the name (letter case ignored), else 0.
  long GetImageNumberForNameText(const LStr255& name) const;
  void GetImageFolderInfo();
  void GetImageSubfolderName(LStr255& outName) const { outName = fSubfolderName; }
  bool IsCustomImagesLayer() const;
  const std::string& GetImageFolderPath() const { return fFolder; }
  void SetImageFolderPath(const std::string& folder) { fFolder = folder; }

  // ---- the image editor: whether it is open on this handler (and on which image), and the
  // commands that open it.
  bool EditingDialogUp(long& outNumber) const;
  void DoAddImageDialog(TScene* scene, TSelection* selection);
  void DoEditImageDialog(TScene* scene, TImageSelection* selection);
  // An image a plug-in has just added, finished in the editor with the plug-in's picture.
  void DoAddImageFromPluginDialog(TScene* scene, TImageSelection* selection);
  // Hooks the editor fills in (null until it exists).
  static void (*sOpenEditorForNew)(TImageLH* handler, TScene* scene, TSelection* selection);
  static void (*sOpenEditorForEdit)(TImageLH* handler, TScene* scene, TImageSelection* selection);
  static void (*sOpenEditorForPlugin)(TImageLH* handler, TScene* scene, TImageSelection* selection);
  // A null handler asks whether an editor is open on any handler.
  static bool (*sEditorOpenOn)(const TImageLH* handler, long& outNumber);

  // ---- layer handler
  TLayer* CreateNewLayer(TSituation* situation) override;
  void AddSelectableObjects(std::vector<TSelection*>* objects) override;
  void AddSearchableDatabases(std::vector<TDatabaseMenuItem*>& databases) override;
  void AddAvailableTypes() override;
  SInt32 GetSearchableKind() const { return fSearchableKind; }
  // The find panel's counter of database commands (installed at start-up).
  static SInt32* sSearchableKindCounter;

 private:
  void InitLH();
  void ReadBinaryList(LFileStream& stream);

  std::map<long, std::unique_ptr<TImageObject>> fObjects;
  bool fNeedsSaving = false;
  LFile fListFile;
  LStr255 fDefaultNamePrefix;
  LStr255 fSubfolderName;
  std::string fFolder;  // the folder of the pictures; empty: none
  SInt32 fSearchableKind = 0;
};
