/*
 * Loads the panorama descriptions of one data folder and finds panoramas by reference or by name
 * for drawing, menus and brightness. The constructor fills the list once, in sorted order, and the
 * reference-based calls go through GetPanoramaFromReference, so they share its handling of -1 and
 * of references out of range. Two lists for the horizon are held in static pointers, made by
 * MakeHorizonLists and dropped by DisposeHorizonLists.
 */
#include "horizon/TPanoramaList.h"

#include <algorithm>
#include <string>

#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/valuelists/TValueList.h"
#include "horizon/TAnimatedPanorama.h"
#include "horizon/TPanorama.h"

namespace {

constexpr SInt16 kHorizonFolderItem = 37;
constexpr SInt16 kCloudFolderItem = 39;
constexpr SInt16 kHorizonThumbnailsItem = 48;
constexpr SInt16 kCloudThumbnailsItem = 49;

// Plain pointers: the lists (and the textures of their panoramas) last until the process
// ends, after the GL contexts; DisposeHorizonLists drops them while a context is current.
TPanoramaList* sHorizonLists[2] = {nullptr, nullptr};

bool SameBytes(const LStr255& a, const LStr255& b) {
  // The lengths are compared first, so std::equal does not read past the end of the shorter text.
  // Upper and lower case count as different.
  return a.Length() == b.Length() && std::equal(a.ConstTextPtr(), a.ConstTextPtr() + a.Length(), b.ConstTextPtr());
}

}  // namespace

TPanoramaList::TPanoramaList(const LStr255& folderName) : fListName(folderName) {
  LFile folder;
  // A missing or unreadable folder leaves an empty list that still has its name; its lookups then
  // answer null, false or 0.
  if (!UOptions::GetNamedFolder(TFolderModel::kDataLocation, folderName, false, folder)) return;
  std::vector<LFile> children;
  if (!folder.GetChildren(children)) return;
  // The folder's listing in name order, so that references do not change between runs.
  std::sort(children.begin(), children.end(), [](const LFile& a, const LFile& b) {
    // The comparison is by the bytes of the path, so "Zebra" sorts before "apple". Adding or
    // renaming a file can shift the references, which is a reason to store names rather than
    // numbers.
    std::string pa, pb;
    a.GetFileSystemPath(pa);
    b.GetFileSystemPath(pb);
    return pa < pb;
  });
  for (LFile& child : children) {
    if (child.GetFileType() != 'TEXT') continue;
    // The description is destroyed at the end of each pass, so a panorama must take what it needs
    // in its constructor and not keep the pointer.
    std::unique_ptr<TValueList> description(TValueList::File2ValueList(child, false));
    if (description == nullptr) continue;
    LStr255 image;
    // Text files without an image name are passed over and take up no reference.
    if (!description->Get(LStr255(kPanoramaDescriptionStrings, kPanoramaImageKey), image)) continue;
    // Preset to false, so a plain TPanorama is made unless the description sets the flag.
    unsigned char animated = false;
    description->GetBoolean(LStr255(kPanoramaDescriptionStrings, kPanoramaAnimatedKey), animated);
    if (animated)
      fPanoramas.push_back(std::make_unique<TAnimatedPanorama>(description.get(), folderName));
    else
      fPanoramas.push_back(std::make_unique<TPanorama>(description.get(), folderName));
  }
}

// The explicit loop fixes the order, which the vector's own destructor does not promise.
TPanoramaList::~TPanoramaList() {
  while (!fPanoramas.empty()) fPanoramas.pop_back();  // last first
}

// The index is checked before it is used as an array subscript. The list stays owned here, and a
// pointer kept by a caller dangles once the lists are made again or disposed of.
TPanoramaList* TPanoramaList::GetPanoramaListFromIndex(ePanoramaListIndex index) {
  if (index != kHorizonPanoramas && index != kCloudPanoramas) return nullptr;
  return sHorizonLists[index];
}

// The old list is deleted before its successor reads the folder, so both sets of panoramas are not
// held at once. On the first call the slot is null and the delete does nothing.
void TPanoramaList::MakeHorizonLists() {
  for (ePanoramaListIndex index : {kHorizonPanoramas, kCloudPanoramas}) {
    LStr255 folder;
    GetPanoramasFolderName(index, folder);
    delete sHorizonLists[index];
    sHorizonLists[index] = new TPanoramaList(folder);
  }
}

void TPanoramaList::DisposeHorizonLists() {
  // Taken by reference so that the array slots themselves become null; MakeHorizonLists can then
  // run again without deleting a list twice.
  for (TPanoramaList*& list : sHorizonLists) {
    delete list;
    list = nullptr;
  }
}

// An index other than the cloud one gets the horizon folder, whereas GetPanoramaListFromIndex
// answers null for an unknown index.
void TPanoramaList::GetPanoramasFolderName(ePanoramaListIndex index, LStr255& outName) {
  outName = LStr255(kPanoramaFolderStrings, index == kCloudPanoramas ? kCloudFolderItem : kHorizonFolderItem);
}

void TPanoramaList::GetThumbnailsFolderName(ePanoramaListIndex index, LStr255& outName) {
  outName = LStr255(kPanoramaFolderStrings, index == kCloudPanoramas ? kCloudThumbnailsItem : kHorizonThumbnailsItem);
}

// With three panoramas, references 1 to 3 give entries 0 to 2, -1 gives entry 0, and 0 or 4 gives
// null. In an empty list -1 becomes 1, which is above the count, so it gives null as well.
TPanorama* TPanoramaList::GetPanoramaFromReference(long reference) const {
  if (reference == -1) reference = 1;
  if (reference < 1 || reference > GetCount()) return nullptr;
  return fPanoramas[size_t(reference - 1)].get();
}

// Compares lookup names alone; names for display are not tried here.
TPanorama* TPanoramaList::GetPanoramaFromName(const LStr255& name) const {
  for (const auto& panorama : fPanoramas)
    if (SameBytes(panorama->GetLookupName(), name)) return panorama.get();
  return nullptr;
}

// Accepts either the lookup name or the name for display, and the first match in list order wins
// when names repeat. On failure the reference is set to -1, which callers can pass on to get the
// first panorama.
bool TPanoramaList::GetPanoramaReferenceFromName(const LStr255& name, long& outReference) const {
  for (long index = 1; index <= GetCount(); ++index) {
    const TPanorama& panorama = *fPanoramas[size_t(index - 1)];
    LStr255 shown;
    panorama.GetNameForDisplay(shown);
    if (SameBytes(panorama.GetLookupName(), name) || SameBytes(shown, name)) {
      outReference = index;
      return true;
    }
  }
  outReference = -1;
  return false;
}

// The output is cleared first, so a failed call leaves an empty name. The false answer just past
// the last reference is what ends the loop that fills the settings pop-up.
bool TPanoramaList::GetPanoramaNameFromReference(long reference, LStr255& outName) const {
  outName = LStr255();
  TPanorama* panorama = GetPanoramaFromReference(reference);
  if (panorama == nullptr) return false;
  panorama->GetNameForDisplay(outName);
  return true;
}

bool TPanoramaList::GetPanoramaFileNameFromReference(long reference, LStr255& outName) const {
  outName = LStr255();
  TPanorama* panorama = GetPanoramaFromReference(reference);
  if (panorama == nullptr) return false;
  outName = panorama->fImageFileName;
  return true;
}

double TPanoramaList::GetPanoramaPlottingBrightness(long reference) const {
  TPanorama* panorama = GetPanoramaFromReference(reference);
  return panorama != nullptr ? panorama->fBrightness : 0.0;
}

// Only marks the panoramas; nothing is recomputed in this call.
void TPanoramaList::RecalculatePanoramas() {
  for (auto& panorama : fPanoramas) panorama->fRecalculate = true;
}

bool TPanoramaList::PlotImage(long reference, TScene* scene, const FRect& clip, double brightnessOffset,
                              double brightnessFactor, const TCartesian* offset, const CRGBColor* tint,
                              bool forceBlend, bool skirt, bool opaqueGround) {
  // False means the reference leads to no panorama; otherwise the panorama's own result is
  // returned.
  TPanorama* panorama = GetPanoramaFromReference(reference);
  if (panorama == nullptr) return false;
  return panorama->PlotImage(scene, clip, brightnessOffset, brightnessFactor, fListName, offset, tint, forceBlend,
                             skirt, opaqueGround);
}
