/*
 * Collects a start folder, instructions and a file type, then runs one of the MacFileDialog panels
 * with the folder and, except for media, the instructions. Each panel call hands over fLastError
 * for its status, so a second panel replaces the status of the first. The recorded type and filter
 * are not passed to any panel here; they are only kept for the getters. SetDefaultDirectory must
 * come before SetTypeToFilter, because it clears the type.
 */
#include "foundation/files/TFileDialog.h"

#include <cctype>
#include <string>

#include "foundation/files/MacFileDialog.h"
#include "foundation/system/LTimerTask.h"

namespace {

// Folders pass whatever the type, so that a list filtered this way can still lead into them.
bool IsFileOfType(const LFile& file, OSType type) { return file.RepresentsFolder() || file.GetFileType() == type; }

bool IsDocument(const LFile& file) { return IsFileOfType(file, 'xDOC'); }

bool IsText(const LFile& file) { return IsFileOfType(file, 'TEXT'); }

// 3DS models have no kind of their own among the program's file types: known by the ending.
bool Is3DSModel(const LFile& file) {
  if (file.RepresentsFolder()) return true;
  std::string extension;
  if (!file.GetFileExtension(extension)) return false;
  // The cast keeps bytes above 127 from reaching tolower as negative values, which is undefined
  // behaviour.
  for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".3ds";
}

}  // namespace

TFileDialog::TFileDialog() = default;

bool TFileDialog::SetDefaultDirectory(LFile& folder) {
  if (!folder.RepresentsFolder()) return false;
  fDefaultDirectory = folder;
  fUseDefaultDirectory = true;
  fTypeFilter = 0;
  fHasTypeFilter = false;
  fFileFilter = nullptr;
  return true;
}

void TFileDialog::SetDialogInstructions(const LStr255& instructions) { fInstructions = instructions; }

void TFileDialog::SetTypeToFilter(unsigned long type) {
  fTypeFilter = OSType(type);
  fHasTypeFilter = true;
  switch (fTypeFilter) {
    case 'xDOC': fFileFilter = &IsDocument; break;
    case 'x3DS': fFileFilter = &Is3DSModel; break;
    case 'TEXT': fFileFilter = &IsText; break;
    // Another type is still recorded, but the null drops a filter left by an earlier call.
    default: fFileFilter = nullptr; break;
  }
}

bool TFileDialog::GetFileToOpen(LFile& outFile, LStr255& outName) {
  // Lives until the return, so it spans the whole panel run.
  LTimerSuspender suspender;
  return MacFileDialog::GetFileToOpen(outFile, outName, fDefaultDirectory, Instructions(), &fLastError);
}

bool TFileDialog::GetMediaFileToOpen(LFile& outFile, unsigned char movies, unsigned char images, unsigned char sounds,
                                     LStr255& outName) {
  outFile.ClearPath();
  return MacFileDialog::GetMediaFileToOpen(outFile, outName, fDefaultDirectory, movies, images, sounds, &fLastError);
}

bool TFileDialog::GetFileToSave(LFile& outFile, LStr255& outName, const LStr255& defaultName, long* outType) {
  if (outType != nullptr) *outType = 0;
  LTimerSuspender suspender;
  return MacFileDialog::GetFileToSave(outFile, outName, defaultName, outType, fDefaultDirectory, Instructions(),
                                      &fLastError);
}

bool TFileDialog::ChooseFolder(LFile& outFolder) {
  LTimerSuspender suspender;
  return MacFileDialog::ChooseFolder(outFolder, fDefaultDirectory, Instructions(), &fLastError);
}
