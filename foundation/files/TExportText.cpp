/*
 * Collects text as UTF-8 with LF line ends and writes it to disk in one go. Both Mac Roman
 * variants convert first and then pass through AppendUTF8, the one place that normalizes line
 * breaks.
 */
#include "foundation/files/TExportText.h"

#include <filesystem>

#include "foundation/files/LFile.h"
#include "foundation/files/LFileStream.h"
#include "foundation/strings/LString.h"
#include "platform/TextUtils.h"

void TExportText::AppendMacRoman(const LStr255& text) {
  AppendUTF8(MacRomanToUTF8(text.ConstTextPtr(), text.Length()));
}

void TExportText::AppendMacRoman(std::string_view macRoman) { AppendUTF8(MacRomanToUTF8(macRoman)); }

void TExportText::AppendUTF8(std::string_view utf8) {
  // Line breaks inside the text (a paragraph's returns) become LF as well.
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (utf8[i] != '\r') {
      fText += utf8[i];
    } else {
      fText += '\n';
      // The pair is recognized only within one call: a CR ending one piece and an LF starting the
      // next give two breaks.
      if (i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
    }
  }
}

void TExportText::EndLine() { fText += '\n'; }

bool TExportText::WriteToFile(const LFile& file) const {
  std::string path;
  if (!file.GetFileSystemPath(path) || path.empty()) return false;
  const std::string temporaryPath = path + LFile::GetTempExtension();
  std::error_code error;
  bool written = false;
  try {
    // A file left by an earlier failure goes; anything else there (a folder) stays and fails.
    if (std::filesystem::is_regular_file(temporaryPath, error)) std::filesystem::remove(temporaryPath, error);
    LFile temporary(temporaryPath, LFile::kCreateFile);
    if (temporary.FileOrFolderExists() && !std::filesystem::is_directory(temporaryPath, error)) {
      LFileStream stream(temporary);
      stream.OpenDataFork(fsRdWrPerm);  // throws when it cannot
      stream.SetLength(0);
      SInt32 count = SInt32(fText.size());
      // PutBytes reports back through count, so a short write fails even with a zero status.
      const bool whole = fText.empty() || (stream.PutBytes(fText.data(), count) == 0 && count == SInt32(fText.size()));
      stream.CloseDataFork();
      written = whole;
    }
  } catch (...) {
    written = false;
  }
  if (written) {
    // The temporary file lies in the target's own folder, so the rename replaces the old file
    // without copying.
    std::filesystem::rename(temporaryPath, path, error);
    written = !error;
  }
  // After a successful rename nothing is left here; this clears up failed attempts.
  if (std::filesystem::is_regular_file(temporaryPath, error)) std::filesystem::remove(temporaryPath, error);
  return written;
}
