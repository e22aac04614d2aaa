#pragma once
// The panoramas described in one folder of the data folder: one TPanorama per description
// file (a value-list text file with an image name), in the order the folder lists them. A
// panorama's reference is its place in the list from 1; reference -1 stands for the first.
// Names are compared byte by byte.
//
// The horizon keeps two lists (the horizon panoramas, list 0, and the cloud panoramas,
// list 1) for as long as the program runs; GetPanoramaListFromIndex answers them.

#include <memory>
#include <vector>

#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"

class CRGBColor;
class TCartesian;
class TPanorama;
class TScene;

// Folder names (string list 10122): 37 horizon panoramas, 39 cloud panoramas, 48 and 49
// their thumbnails.
constexpr SInt16 kPanoramaFolderStrings = 10122;

class TPanoramaList {
 public:
  enum ePanoramaListIndex : SInt32 { kHorizonPanoramas = 0, kCloudPanoramas = 1 };

  // Reads every description of the folder of that name in the data folder (none when the
  // folder cannot be found).
  explicit TPanoramaList(const LStr255& folderName);
  virtual ~TPanoramaList();
  TPanoramaList(const TPanoramaList&) = delete;
  TPanoramaList& operator=(const TPanoramaList&) = delete;

  // The horizon's two lists (null for any other index or before they are made).
  static TPanoramaList* GetPanoramaListFromIndex(ePanoramaListIndex index);
  // Makes the two lists from their folders (again: the old ones are dropped), or drops them.
  static void MakeHorizonLists();
  static void DisposeHorizonLists();
  static void GetPanoramasFolderName(ePanoramaListIndex index, LStr255& outName);
  static void GetThumbnailsFolderName(ePanoramaListIndex index, LStr255& outName);

  TPanorama* GetPanoramaFromReference(long reference) const;
  TPanorama* GetPanoramaFromName(const LStr255& name) const;
  bool GetPanoramaReferenceFromName(const LStr255& name, long& outReference) const;
  bool GetPanoramaNameFromReference(long reference, LStr255& outName) const;
  bool GetPanoramaFileNameFromReference(long reference, LStr255& outName) const;
  double GetPanoramaPlottingBrightness(long reference) const;
  void RecalculatePanoramas();
  bool PlotImage(long reference, TScene* scene, const FRect& clip, double brightnessOffset, double brightnessFactor,
                 const TCartesian* offset, const CRGBColor* tint, bool forceBlend, bool skirt,
                 bool opaqueGround = false);

  long GetCount() const { return long(fPanoramas.size()); }
  const LStr255& GetListName() const { return fListName; }

 private:
  LStr255 fListName;
  std::vector<std::unique_ptr<TPanorama>> fPanoramas;
};
