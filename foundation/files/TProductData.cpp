// TProduct's data-presence checks: whether the data folder holds what a feature needs. They
// stand with the files, which the edition profile's other answers do not need.
#include "foundation/files/LFile.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"

namespace {

// String-list items of the data files and folders looked for.
constexpr SInt16 kGlimmerfeedStrings = 10000, kGlimmerfeedNameItem = 15;
constexpr SInt16 kFolderStrings = 5001, kTextExtensionItem = 2, kGlimmerfeedFolderItem = 22, kFactoryFolderItem = 7;
constexpr SInt16 kEventStrings = 10118, kEventsFolderItem = 1;
constexpr SInt16 kCalendarStrings = 10220, kCalendarsFolderItem = 1;
constexpr SInt16 kPreferenceFileStrings = 5000, kSeedFileItem = 5;

TProduct::DataCheck sAllSkyImageDataCheck = nullptr;

// A file (or folder, when name is empty) under a folder of the data folder; both names come
// from string lists, and a missing name finds nothing.
bool DataItemExists(const LStr255& folder, const LStr255& name) {
  if (folder.Length() == 0) return false;
  TFolderModel& model = TFolderModel::Get();
  LFile item;
  if (name.Length() == 0) return model.GetNamedFolder(TFolderModel::kDataLocation, folder, false, item);
  return model.CreateLocalizedLFile(TFolderModel::kDataLocation, folder, name, LStr255(), item, false, false) ==
             noErr &&
         !item.RepresentsFolder();
}

}  // namespace

void TProduct::SetAllSkyImageDataCheck(DataCheck check) { sAllSkyImageDataCheck = check; }

bool TProduct::HasAllSkyImageData() const { return sAllSkyImageDataCheck != nullptr && sAllSkyImageDataCheck(); }

bool TProduct::HasGlimmerfeedImages() const {
  LStr255 name(kGlimmerfeedStrings, kGlimmerfeedNameItem);
  if (name.Length() == 0) return false;
  name.Append(LStr255(kFolderStrings, kTextExtensionItem));
  return DataItemExists(LStr255(kFolderStrings, kGlimmerfeedFolderItem), name);
}

bool TProduct::HasEventsData() const { return DataItemExists(LStr255(kEventStrings, kEventsFolderItem), LStr255()); }

bool TProduct::HasCalendarsData() const {
  return DataItemExists(LStr255(kCalendarStrings, kCalendarsFolderItem), LStr255());
}

bool TProduct::HasDefaultFOVData() const {
  const LStr255 name(kPreferenceFileStrings, kSeedFileItem);
  if (name.Length() == 0) return false;
  return DataItemExists(LStr255(kFolderStrings, kFactoryFolderItem), name);
}

