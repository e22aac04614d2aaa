/*
 * Measures the log's real size on each append, and remembers by path the one log it has cut, so
 * that further text for it is refused without touching the file.
 */
#include "render/TBoundedLog.h"

std::string TBoundedLog::CutLine() const {
  return "(The log was cut here, at its bound of " + std::to_string(fMaxBytes) +
         " bytes; the lines after this one were dropped.)\n";
}

bool TBoundedLog::Append(std::FILE* file, const std::string& path, std::string_view text) {
  if (!fCutPath.empty()) {
    if (fCutPath == path) return false;
    fCutPath.clear();
  }
  if (std::fseek(file, 0, SEEK_END) != 0) return false;
  const long size = std::ftell(file);
  if (size < 0) return false;
  const std::string cut = CutLine();
  // Room is always kept for the cut line, so that a cut log says so.
  if (size + long(text.size()) + long(cut.size()) <= fMaxBytes) {
    // A short write answers false but does not mark the log as cut.
    return std::fwrite(text.data(), 1, text.size(), file) == text.size();
  }
  // A file already too full even for the cut line is left as it is.
  if (size + long(cut.size()) <= fMaxBytes) std::fwrite(cut.data(), 1, cut.size(), file);
  fCutPath = path;
  return false;
}
