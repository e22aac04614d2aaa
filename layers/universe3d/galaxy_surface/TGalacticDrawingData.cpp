/*
 * Loads the parameter sets of a data set from its value list file at construction and, when
 * fModified is set, merges them back into that file at destruction. Both constructors end in Read,
 * which fills every slot even without a file, so a lookup by type finds a set in each case.
 * Changes to a set are not noticed here: whoever makes them must raise fModified, or they are not
 * written.
 */
#include "layers/universe3d/galaxy_surface/TGalacticDrawingData.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/MacFileHelper.h"
#include "foundation/valuelists/TValueList.h"

namespace {

constexpr SInt16 kFileStrings = 10131;
constexpr SInt16 kDataSetFileSuffix = 3;

}  // namespace

TGalacticDrawingData::TGalacticDrawingData(LStr255 const& dataSetName) : fName(dataSetName) {
  LStr255 fileName(dataSetName);
  fileName += LStr255(kFileStrings, kDataSetFileSuffix);
  LFile file;
  UOptions::CreateLFile(TFolderModel::kDataLocation, dataSetName, fileName, file, false);
  file.GetFileSystemPath(fFilePath);
  Read();
}

TGalacticDrawingData::TGalacticDrawingData(LStr255 const& dataSetName, std::string const& filePath)
    : fName(dataSetName), fFilePath(filePath) {
  Read();
}

void TGalacticDrawingData::Read() {
  std::unique_ptr<TValueList> list;
  if (!fFilePath.empty()) {
    LFile file(fFilePath);
    if (file.FileOrFolderExists()) list.reset(TValueList::File2ValueList(file, false));
  }
  for (int slot = 0; slot < kSlots; ++slot)
    fSets[slot] = std::make_unique<TGalacticParameterSet>(list.get(), slot - 10, fName);
}

TGalacticDrawingData::~TGalacticDrawingData() {
  if (fModified) WriteBack();
}

void TGalacticDrawingData::WriteBack() {
  if (fFilePath.empty()) return;
  LFile file(fFilePath);
  if (!file.FileOrFolderExists()) return;
  // The file is read afresh and the sets are written into that list, so entries they do not touch
  // stay in the file.
  std::unique_ptr<TValueList> list(TValueList::File2ValueList(file, false));
  if (list == nullptr) return;
  for (auto& set : fSets) set->WriteToValueList(list.get());
  // Written beside the file, then exchanged: a failed write leaves the data set as it was.
  const std::string temporary = MacFileHelper::UniqueSiblingPath(fFilePath, "new");
  std::error_code error;
  list->WriteToFile(LFile(temporary));
  // Success is judged by the result on disk: a missing or empty temporary file counts as a failed
  // write.
  if (!std::filesystem::exists(temporary) || std::filesystem::file_size(temporary, error) == 0) {
    std::filesystem::remove(temporary, error);
    std::fprintf(stderr, "Galaxy data set %s could not be written\n", fFilePath.c_str());
    return;
  }
  // As a sibling, the temporary file is in the same folder, so the rename need not cross volumes.
  std::filesystem::rename(temporary, fFilePath, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    std::fprintf(stderr, "Galaxy data set %s could not be replaced\n", fFilePath.c_str());
  }
}

int TGalacticDrawingData::SlotOf(int type) {
  // Type 99 must be caught first, or the clamp below would put it in slot 39. The cast wraps other
  // values to eight bits: 250 becomes -6 and lands in slot 4.
  if (type == 99) return 15;
  return std::clamp(static_cast<int>(static_cast<signed char>(type)) + 10, 0, kSlots - 1);
}

TGalacticParameterSet* TGalacticDrawingData::GetParameterSet(signed char type) { return fSets[SlotOf(type)].get(); }
