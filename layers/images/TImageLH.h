#pragma once
// An image layer handler: a set of images placed on the sky. This is the least of the image
// subsystem's handler that the constellation illustrations need: made from a description
// value list and a folder of images (or the description file alone), it reads the folder's
// placement file and holds one image object per entry, found by a 1-based index. It makes
// no layer of its own yet; the image layer will.
//
// The placement file ("Placement.txt" in the image folder), a line an image, '#' starting a
// comment:
//   <index> <file name> <width> <height>  then three times  <x> <y> <RA> <Dec>
// index 1-based, the file a plain name in the folder, width and height in pixels, x and y
// image pixels from the top-left corner, RA and Dec J2000 degrees. A malformed line, an
// unsafe file name or anchors on one line leaves that index without an image.

#include <map>
#include <memory>
#include <string>

#include "foundation/strings/LString.h"
#include "layers/TLayerHandler.h"

class LFile;
class TImageObject;
class TValueList;

class TImageLH : public TLayerHandler {
 public:
  static constexpr SInt16 kDescriptionKeys = 10085;  // items 1 kind .. 6 image subfolder
  static constexpr const char* kPlacementFileName = "Placement.txt";

  // From the description and a folder of images with its display name.
  TImageLH(TValueList* description, const LFile& folder, const LStr255& name);
  // From the description alone: the images, if any, lie in the description file's folder
  // under the description's image subfolder.
  TImageLH(TValueList* description, const LFile& descriptionFile);
  ~TImageLH() override;

  TLayer* CreateNewLayer(TSituation*) override { return nullptr; }

  // The image object at a 1-based index, clamped to the indices the handler holds; null
  // when the nearest index has none.
  TImageObject* GetImageObject(long index) const;
  // The exact index's object, or null.
  TImageObject* FindImageObject(long index) const;
  long CountImageObjects() const { return long(fObjects.size()); }
  void GetImageSubfolderName(LStr255& outName) const { outName = fSubfolderName; }

  // Reads the handler's keys from a description (kind needed; id, order, name, subfolder).
  bool ReadFromValueList(TValueList* description);
  // Reads the placement file of a folder; the number of images placed.
  long ReadPlacement(const std::string& folder);

  // The picture of an image name in the handler's image folder: the name as it stands when
  // it has an extension, else the first file of the name with one of the picture
  // extensions. 0, or -43 when there is none or the name is not a plain file name of the
  // folder.
  OSErr GetPictureFile(const LStr255& name, LFile& out) const;
  // The name of an image that has none: the layer name followed by the number.
  void GetDefaultObjectName(LStr255& out, long number) const;
  const std::string& GetImageFolderPath() const { return fFolder; }
  void SetImageFolderPath(const std::string& folder) { fFolder = folder; }

 private:
  std::map<long, std::unique_ptr<TImageObject>> fObjects;
  LStr255 fSubfolderName;
  std::string fFolder;  // the folder of the pictures; empty: none
};
