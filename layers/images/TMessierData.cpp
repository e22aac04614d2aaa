/*
 * Turns the compiled table into a binary image list on disk. WriteMessierData makes an image from
 * each row, writes them all to a temporary file, then swaps that file with the target, so a write
 * that fails part way leaves the target's contents alone.
 */
#include "layers/images/TMessierData.h"

#include <memory>
#include <vector>

#include "foundation/files/LFile.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/TFileDialog.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/strings/LString.h"
#include "layers/images/TImageLH.h"
#include "layers/images/TImageObject.h"

const std::array<MessierRow, TMessierData::kObjects> TMessierData::kTable = {{
#include "layers/images/MessierTable.inc"
}};

void TMessierData::TurnTextFileIntoMessierData() {
  TFileDialog dialog;
  LFile file;
  LStr255 name;
  if (!dialog.GetFileToSave(file, name, LStr255("Messier"), nullptr)) return;
  WriteMessierData(file);
}

bool TMessierData::WriteMessierData(const LFile& file) {
  // The first vector owns the images, the second borrows them for WriteBinaryList. Moving a
  // unique_ptr does not move its object, so the borrowed pointers hold as long as images lives.
  std::vector<std::unique_ptr<TImageObject>> images;
  std::vector<const TImageObject*> records;
  for (const MessierRow& row : kTable) {
    auto image = std::make_unique<TImageObject>();
    image->SetAngle(0.0);
    image->SetBestFieldOfView(TImageObject::kAutomaticFieldOfView);
    image->WriteToStream(row.number, row.otherName, row.constellation, row.raHours, row.raMinutes, row.decDegrees,
                         row.decMinutes, row.magnitude, row.sizeA, row.sizeB, row.type, row.distance, row.unused1,
                         row.unused2, nullptr);
    records.push_back(image.get());
    images.push_back(std::move(image));
  }
  LFile target(file);
  // The exchange needs a file on both sides, so a missing target is created first.
  if (!target.FileOrFolderExists() && !target.CreateFile()) return false;
  LFile temporary;
  if (!target.CreateTempFile(temporary)) return false;
  try {
    LFileStream stream(temporary);
    stream.OpenDataFork(fsRdWrPerm);
    stream.SetLength(0);
    stream.WriteUInt8(TImageLH::kImageListFileKind);
    TImageLH::WriteBinaryList(stream, LStr255("Messier"), TImageLH::kMessierLayerID, records);
    stream.CloseDataFork();
  } catch (...) {
    temporary.DeleteFile();
    return false;
  }
  const bool exchanged = UFileUtilities::ExchangeFiles(target, temporary) == 0;
  // After a successful exchange this file holds the target's old contents.
  temporary.DeleteFile();
  return exchanged;
}
